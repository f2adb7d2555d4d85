/*
 * Turns raw input events into button state that holds still for a frame. The event methods only
 * append to queue_; BeginFrame() clears the last frame's edges and then hands events to Apply() in
 * arrival order until the queue is empty or one is refused. A refused event stays at the front and
 * holds back everything behind it, so order is never lost. Key names come from a table indexed by
 * the value of Key.
 */
#include "engine/input/Input.h"

#include <cctype>
#include <string>

namespace engine {
namespace {

// The position is the key's number, so the order must follow the enum: "a" is 1, "z" is 26 and "0"
// is 27. Too many names will not compile, but too few leave empty entries at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames = {
    "unknown", "a",     "b",      "c",     "d",         "e",   "f",    "g",     "h",   "i",    "j",  "k",
    "l",       "m",     "n",      "o",     "p",         "q",   "r",    "s",     "t",   "u",    "v",  "w",
    "x",       "y",     "z",      "0",     "1",         "2",   "3",    "4",     "5",   "6",    "7",  "8",
    "9",       "space", "escape", "enter", "backspace", "tab", "left", "right", "up",  "down", "f1", "f2",
    "f3",      "f4",    "f5",     "f6",    "f7",        "f8",  "f9",   "f10",   "f11", "f12"};

}  // namespace

// Lower-cases a copy, folds the two aliases, then searches the table: "Return" becomes "return",
// then "enter", and gives Key::Enter. The search starts at 1, so "unknown" ends at the fallback
// like any unmatched name.
Key KeyFromName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "return") lower = "enter";
    if (lower == "esc") lower = "escape";
    for (std::size_t i = 1; i < kKeyNames.size(); ++i) {
        if (kKeyNames[i] == lower) return static_cast<Key>(i);
    }
    return Key::Unknown;
}

std::string_view KeyName(Key key) {
    auto i = static_cast<std::size_t>(key);
    return i < kKeyNames.size() ? kKeyNames[i] : kKeyNames[0];
}

void Input::BeginFrame() {
    pointer_.pressed = pointer_.released = false;
    second_.pressed = second_.released = false;
    // Only the edges are cleared; held lasts until an up event is applied.
    for (auto& k : keys_) k.pressed = k.released = false;
    resized_ = false;
    wheel_ = 0;
    while (!queue_.empty() && Apply(queue_.front())) queue_.pop_front();
}

bool Input::idle() const {
    if (!queue_.empty() || resized_ || wheel_ != 0) return false;
    for (const Button* b : {&pointer_, &second_})
        if (b->pressed || b->held || b->released) return false;
    for (const Button& k : keys_)
        if (k.pressed || k.held || k.released) return false;
    return true;
}

void Input::PointerDown(Vector2 screenPos) {
    queue_.push_back({EventKind::PointerDown, screenPos});
}
void Input::PointerMove(Vector2 screenPos) {
    queue_.push_back({EventKind::PointerMove, screenPos});
}
void Input::PointerUp(Vector2 screenPos) {
    queue_.push_back({EventKind::PointerUp, screenPos});
}
void Input::SecondDown(Vector2 screenPos) {
    queue_.push_back({EventKind::SecondDown, screenPos});
}
void Input::SecondUp(Vector2 screenPos) {
    queue_.push_back({EventKind::SecondUp, screenPos});
}
void Input::KeyDown(Key key) {
    queue_.push_back({EventKind::KeyDown, {}, key});
}
void Input::KeyUp(Key key) {
    queue_.push_back({EventKind::KeyUp, {}, key});
}
void Input::Wheel(float notches) {
    queue_.push_back({EventKind::Wheel, {0, notches}});
}
void Input::RequestQuit() {
    queue_.push_back({EventKind::Quit, {}});
}
void Input::Resize(Vector2 screenSize) {
    queue_.push_back({EventKind::Resize, screenSize});
}

// A key out of range reads slot 0, which stays all false because ButtonOf() never hands it out.
// Unknown keys therefore read as not pressed.
const Input::Button& Input::KeyState(Key key) const {
    auto i = static_cast<std::size_t>(key);
    return i < keys_.size() ? keys_[i] : keys_[0];
}

// Null means the event drives no button: moves, wheel, quit, resize, and keys that are unknown or
// out of range.
Input::Button* Input::ButtonOf(const Event& e) {
    switch (e.kind) {
        case EventKind::PointerDown:
        case EventKind::PointerUp:
            return &pointer_;
        case EventKind::SecondDown:
        case EventKind::SecondUp:
            return &second_;
        case EventKind::KeyDown:
        case EventKind::KeyUp: {
            auto i = static_cast<std::size_t>(e.key);
            return i > 0 && i < keys_.size() ? &keys_[i] : nullptr;
        }
        default:
            return nullptr;
    }
}

bool Input::Apply(const Event& e) {
    const bool down =
        e.kind == EventKind::PointerDown || e.kind == EventKind::SecondDown || e.kind == EventKind::KeyDown;
    // This runs before the switch, so a refused event has not yet moved any position. With down
    // and up queued together, down sets pressed and held, up then sees pressed and is refused; the
    // next BeginFrame() clears pressed, and up sets released.
    if (Button* b = ButtonOf(e)) {
        // The opposite edge already happened this frame: keep this event for the next one.
        if (down ? b->released : b->pressed) return false;
        // Key repeat and duplicate ups change nothing.
        if (down != b->held) {
            b->held = down;
            (down ? b->pressed : b->released) = true;
        }
    }
    switch (e.kind) {
        case EventKind::PointerDown:
            pointerPressPosition_ = e.value;
            [[fallthrough]];
        case EventKind::PointerMove:
        case EventKind::PointerUp:
        case EventKind::SecondDown:
        case EventKind::SecondUp:
            pointerPosition_ = e.value;
            break;
        case EventKind::Quit:
            quitRequested_ = true;
            break;
        case EventKind::Wheel:
            // Turns applied in one frame add up: 1 and 0.5 give 1.5. A resize instead keeps the
            // last size.
            wheel_ += e.value.y;
            break;
        case EventKind::Resize:
            screenSize_ = e.value;
            resized_ = true;
            break;
        default:
            break;
    }
    return true;
}

}  // namespace engine
