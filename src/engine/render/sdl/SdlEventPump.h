#pragma once
#include <SDL.h>

#include "engine/input/Input.h"

namespace engine {

[[nodiscard]] Key KeyFromSdl(SDL_Keycode code);

// Turns SDL events into Input calls: the left mouse button or the first finger is the pointer,
// the right button the second one. Positions become drawable pixels.
class SdlEventPump {
public:
    // pixelScale: drawable pixels per window coordinate; pixelSize: the drawable size.
    void Feed(const SDL_Event& event, Vector2 pixelScale, Vector2 pixelSize, Input& input);

private:
    void FeedMouse(const SDL_Event& event, Vector2 pixelScale, Input& input);
    void FeedFinger(const SDL_Event& event, Vector2 pixelSize, Input& input);

    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace engine
