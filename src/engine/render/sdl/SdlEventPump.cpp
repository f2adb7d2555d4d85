/*
 * Translates one SDL event at a time into calls on Input. Feed picks the case by event type and
 * hands mouse and touch events to two helpers, which convert positions to drawable pixels before
 * passing them on. Mouse handling keeps no state, while touch handling remembers which finger is
 * the pointer from its press until its release.
 */
#include "engine/render/sdl/SdlEventPump.h"

namespace engine {
namespace {

// Works only while the letters, digits and function keys each stand in unbroken order in Key:
// SDLK_c is 2 past SDLK_a, so it becomes Key::A + 2.
[[nodiscard]] Key Offset(Key first, int by) {
    return static_cast<Key>(static_cast<int>(first) + by);
}

}  // namespace

Key KeyFromSdl(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return Offset(Key::A, code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9) return Offset(Key::Digit0, code - SDLK_0);
    if (code >= SDLK_F1 && code <= SDLK_F12) return Offset(Key::F1, code - SDLK_F1);
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        // Android's back button acts as Escape.
        case SDLK_AC_BACK:
            return Key::Escape;
        default:
            return Key::Unknown;
    }
}

void SdlEventPump::Feed(const SDL_Event& event, Vector2 pixelScale, Vector2 pixelSize, Input& input) {
    switch (event.type) {
        case SDL_QUIT:
            input.RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            // The event's own size is in window coordinates, so the drawable size from the caller
            // is used.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) input.Resize(pixelSize);
            break;
        case SDL_KEYDOWN:
            // A held key counts as one press; the system's repeats are dropped.
            if (!event.key.repeat) input.KeyDown(KeyFromSdl(event.key.keysym.sym));
            break;
        case SDL_KEYUP:
            input.KeyUp(KeyFromSdl(event.key.keysym.sym));
            break;
        case SDL_MOUSEWHEEL: {
            const float notches = static_cast<float>(event.wheel.y);
            // A flipped wheel reports the opposite sign, so negating it gives both settings the
            // same meaning.
            input.Wheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            FeedMouse(event, pixelScale, input);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            FeedFinger(event, pixelSize, input);
            break;
        default:
            break;
    }
}

void SdlEventPump::FeedMouse(const SDL_Event& event, Vector2 pixelScale, Input& input) {
    // SDL also reports touches as mouse events; the finger events already cover those.
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        input.PointerMove({event.motion.x * pixelScale.x, event.motion.y * pixelScale.y});
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID) return;
    const Vector2 at{event.button.x * pixelScale.x, event.button.y * pixelScale.y};
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (event.button.button == SDL_BUTTON_LEFT) down ? input.PointerDown(at) : input.PointerUp(at);
    if (event.button.button == SDL_BUTTON_RIGHT) down ? input.SecondDown(at) : input.SecondUp(at);
}

void SdlEventPump::FeedFinger(const SDL_Event& event, Vector2 pixelSize, Input& input) {
    // Finger positions run from 0 to 1 across the window: 0.5 on a 1080 pixel side is 540.
    const Vector2 at{event.tfinger.x * pixelSize.x, event.tfinger.y * pixelSize.y};
    if (event.type == SDL_FINGERDOWN) {
        // A further finger is ignored while the first is down.
        if (fingerDown_) return;
        fingerDown_ = true;
        finger_ = event.tfinger.fingerId;
        input.PointerDown(at);
        return;
    }
    // Drops other fingers' events. A finger still resting when the first one lifts does not take
    // over; it has to press again.
    if (!fingerDown_ || event.tfinger.fingerId != finger_) return;
    if (event.type == SDL_FINGERMOTION) {
        input.PointerMove(at);
        return;
    }
    fingerDown_ = false;
    input.PointerUp(at);
}

}  // namespace engine
