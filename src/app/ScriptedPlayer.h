#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/WindowLoop.h"
#include "zestora/items/SwapGesture.h"

namespace app {

// Plays swaps in the real window as a mouse would: for each move it waits for a still board in
// play, then queues a press on the piece, a drag towards the neighbour and a release as window
// events, so they go through the window's event path, the pointer mapping and the pieces' own
// hit tests. Used by `tavorin play --script-moves` and the window test.
class ScriptedPlayer {
public:
    // One entry per swap: "C,R,D" or "?" (whatever swap the move finder sees on the board).
    struct Step {
        std::optional<Zestora::Scripts::Items::SwapMove> move;  // empty: ask the move finder
    };

    // Parses "C,R,D ? C,R,D"; nothing (and a message in `error`) when a word is neither.
    [[nodiscard]] static std::optional<std::vector<Step>> Parse(const std::string& text, std::string& error);

    ScriptedPlayer(std::vector<Step> steps, bool quitWhenDone) : steps_(std::move(steps)), quitWhenDone_(quitWhenDone) {}

    // The window driver: one call per loop turn.
    DriverVerdict operator()(engine::Engine& engine, engine::RenderBackend& backend);

    [[nodiscard]] int swapsTried() const { return tried_; }
    [[nodiscard]] int swapsMade() const { return made_; }
    [[nodiscard]] int stepCount() const { return static_cast<int>(steps_.size()); }
    // Empty unless the script gave up (no play in time, a move that cannot be made).
    [[nodiscard]] const std::string& failure() const { return failure_; }

private:
    enum class Phase { WaitStill, Press, Drag, Release, Settle, Done };
    using SteadyClock = std::chrono::steady_clock;

    [[nodiscard]] bool StartMove(engine::Engine& engine);
    DriverVerdict Fail(std::string why);

    std::vector<Step> steps_;
    bool quitWhenDone_;
    std::size_t next_ = 0;
    Phase phase_ = Phase::WaitStill;
    int stillTurns_ = 0;
    int moveIdBefore_ = 0;
    int tried_ = 0, made_ = 0;
    engine::Vector2 down_, dragged_;
    std::string failure_;
    SteadyClock::time_point phaseStart_ = SteadyClock::now();
};

}  // namespace app
