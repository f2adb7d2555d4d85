#pragma once

namespace app {

// Decides, after each frame of the window, how long the loop may wait for the player before the
// next one. A window that runs frames while nothing moves spends a phone's battery for nothing, so
// once the picture stays the same the loop sleeps until the next thing that can change it: the
// player (any window event ends the wait at once), a task's timer or a countdown's next second
// (Engine::SecondsUntilBusy), an answer from the network.
class IdlePacer {
public:
    // What the frame just run showed and what the engine has due.
    struct Frame {
        bool drawn = false;      // the picture changed and reached the screen
        bool inputIdle = true;   // nothing is pressed or held
        bool keepAwake = false;  // a driver wants the next frame at once
        double secondsUntilBusy = 0;
        bool netBusy = false;  // a request is on its way: its answer is pumped by frames
    };

    // Frames in a row that must come out the same before the loop dares to sleep: one unchanged
    // frame can be a pause inside an animation, a few in a row mean the screen stands still.
    static constexpr int kStillFramesBeforeSleep = 3;
    // A picture that stayed the same this many frames while something still claims to be busy (a
    // looping tween that is not linked to the object it moves, so it keeps running while hidden)
    // is taken as still too, but the loop then only dozes: it looks again after kDoze.
    static constexpr int kStillFramesBeforeDoze = 60;
    static constexpr double kDoze = 0.1;
    // How often an answer on its way is looked for while the screen is still.
    static constexpr double kNetPoll = 0.02;
    // The longest wait without a frame. Work that no timer announces (an outside service's
    // delayed answer) is never held up longer than this.
    static constexpr double kLongestWait = 5.0;
    // Waits shorter than this are not worth a sleep.
    static constexpr double kShortestWait = 0.002;

    // Seconds to wait for a window event before the next frame; 0: run it at once.
    [[nodiscard]] double After(const Frame& frame);
    // The loop waited (for a timer or an event): the frame after it shows what fell due, and the
    // one after that what the first changed for components read on the next frame (a label that
    // shows a value a task set), so one more frame runs before the next wait.
    void Woke() { framesAfterWake_ = 2; }

    [[nodiscard]] int stillFrames() const { return stillFrames_; }

private:
    int stillFrames_ = 0;
    int framesAfterWake_ = 0;
};

}  // namespace app
