#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

enum class Key : std::int32_t {
    Unknown = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Space,
    Escape,
    Enter,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// Names are lower case: "a", "7", "space", "escape", "enter", "left", "f5". Unknown names give
// Key::Unknown; matching ignores case.
[[nodiscard]] Key KeyFromName(std::string_view name);
[[nodiscard]] std::string_view KeyName(Key key);

// Raw pointer and key state. The back end (or a test) feeds events at any time; BeginFrame(), at
// the start of each frame, clears the previous frame's edges and applies the queued events.
// A frame never shows both edges of one button: when a press and its release arrive before the same
// BeginFrame(), the press is seen this frame and the release (with everything queued after it) the
// next frame, so a quick tap is never lost. Positions are screen pixels, y down.
class Input {
public:
    void BeginFrame();

    void PointerDown(Vector2 screenPos);
    void PointerMove(Vector2 screenPos);
    void PointerUp(Vector2 screenPos);
    void SecondDown(Vector2 screenPos);
    void SecondUp(Vector2 screenPos);
    void KeyDown(Key key);
    void KeyUp(Key key);
    // Wheel notches, positive away from the player (up).
    void Wheel(float notches);
    void RequestQuit();
    // Takes back a quit asked for (the game asked the player first and they stayed).
    void CancelQuit() { quitRequested_ = false; }
    void Resize(Vector2 screenSize);

    [[nodiscard]] bool pointerPressed() const { return pointer_.pressed; }
    [[nodiscard]] bool pointerHeld() const { return pointer_.held; }
    [[nodiscard]] bool pointerReleased() const { return pointer_.released; }
    [[nodiscard]] Vector2 pointerPosition() const { return pointerPosition_; }
    // Where the pointer last went down (a move in the same frame does not change it).
    [[nodiscard]] Vector2 pointerPressPosition() const { return pointerPressPosition_; }

    // Wheel notches turned since the last frame, positive up.
    [[nodiscard]] float wheel() const { return wheel_; }

    [[nodiscard]] bool secondPressed() const { return second_.pressed; }
    [[nodiscard]] bool secondHeld() const { return second_.held; }
    [[nodiscard]] bool secondReleased() const { return second_.released; }

    [[nodiscard]] bool keyPressed(Key key) const { return KeyState(key).pressed; }
    [[nodiscard]] bool keyHeld(Key key) const { return KeyState(key).held; }
    [[nodiscard]] bool keyReleased(Key key) const { return KeyState(key).released; }
    [[nodiscard]] bool keyPressed(std::string_view name) const { return keyPressed(KeyFromName(name)); }
    [[nodiscard]] bool keyHeld(std::string_view name) const { return keyHeld(KeyFromName(name)); }
    [[nodiscard]] bool keyReleased(std::string_view name) const { return keyReleased(KeyFromName(name)); }

    // Stays set once a quit was asked for.
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }
    // True in the frame a new screen size arrived.
    [[nodiscard]] bool resized() const { return resized_; }
    [[nodiscard]] Vector2 screenSize() const { return screenSize_; }
    // Nothing is held, nothing changed this frame and no event waits for the next one: a frame
    // now would see the same input as the last.
    [[nodiscard]] bool idle() const;

private:
    struct Button {
        bool pressed = false, held = false, released = false;
    };
    enum class EventKind : std::uint8_t {
        PointerDown,
        PointerMove,
        PointerUp,
        SecondDown,
        SecondUp,
        KeyDown,
        KeyUp,
        Quit,
        Resize,
        Wheel
    };
    struct Event {
        EventKind kind;
        Vector2 value;
        Key key = Key::Unknown;
    };

    [[nodiscard]] const Button& KeyState(Key key) const;
    [[nodiscard]] Button* ButtonOf(const Event& e);
    // Applies one event; false (and nothing changed) when it must wait for the next frame.
    bool Apply(const Event& e);

    std::deque<Event> queue_;
    Button pointer_, second_;
    std::array<Button, static_cast<std::size_t>(Key::Count)> keys_{};
    Vector2 pointerPosition_, pointerPressPosition_, screenSize_;
    float wheel_ = 0;
    bool quitRequested_ = false;
    bool resized_ = false;
};

}  // namespace engine
