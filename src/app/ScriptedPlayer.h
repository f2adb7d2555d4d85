#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/WindowLoop.h"
#include "engine/core/Lifetime.h"
#include "engine/events/Subscription.h"
#include "zestora/items/SwapGesture.h"

namespace Zestora::Scripts::Items {
class Item;
}
namespace Zestora::Scripts::Level {
class Square;
}

namespace app {

// Plays swaps in the real window as a mouse would: for each move it waits for a still board in
// play, then queues a press on the piece, a drag towards the neighbour and a release as window
// events, so they go through the window's event path, the pointer mapping and the pieces' own
// hit tests. Each event is queued only once the game has shown that it took the one before (the
// piece picked up, the swap under way, the button let go, the turn over), and while the script
// plays its hand is the window's only pointer. Used by `tavorin play --script-moves` and the
// window test.
class ScriptedPlayer {
public:
    // One entry per swap: "C,R,D" or "?" (whatever swap the move finder sees on the board).
    struct Step {
        std::optional<Zestora::Scripts::Items::SwapMove> move;  // empty: ask the move finder
    };

    // Parses "C,R,D ? C,R,D"; nothing (and a message in `error`) when a word is neither.
    [[nodiscard]] static std::optional<std::vector<Step>> Parse(const std::string& text, std::string& error);

    ScriptedPlayer(std::vector<Step> steps, bool quitWhenDone);
    ~ScriptedPlayer();
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    // The window driver: one call per loop turn.
    DriverVerdict operator()(engine::Engine& engine, engine::RenderBackend& backend);

    [[nodiscard]] int swapsTried() const { return tried_; }
    [[nodiscard]] int swapsMade() const { return made_; }
    [[nodiscard]] int stepCount() const { return static_cast<int>(steps_.size()); }
    // Empty unless the script gave up (no play in time, a move that cannot be made).
    [[nodiscard]] const std::string& failure() const { return failure_; }

private:
    // Each waiting phase ends when the game shows what the event queued before it did.
    enum class Phase { WaitStill, AwaitGrab, AwaitSwap, AwaitRelease, Settle, Done };
    using SteadyClock = std::chrono::steady_clock;

    [[nodiscard]] bool StartMove(engine::Engine& engine);
    DriverVerdict Fail(std::string why);
    // The script is over: no more events, and the window's pointer is let in again.
    void Finish();
    // Queues one pointer event; false (and the script failed) when the window took none.
    bool Queue(engine::RenderBackend& backend, engine::RenderBackend::PointerEvent kind, engine::Vector2 at);

    std::vector<Step> steps_;
    bool quitWhenDone_;
    std::size_t next_ = 0;
    Phase phase_ = Phase::WaitStill;
    int moveIdBefore_ = 0;
    int turnsEndedBefore_ = 0;
    int turnsEnded_ = 0;  // the game's own "turn over" reports
    int tried_ = 0, made_ = 0;
    std::string moveText_;
    engine::Handle<Zestora::Scripts::Items::Item> piece_;     // what the press must pick up
    const Zestora::Scripts::Level::Square* target_ = nullptr;  // where the drag must head (only compared)
    engine::Vector2 down_, dragged_;
    std::string failure_;
    engine::Subscription turnEnds_;
    // The window whose own pointer is kept out while the script plays; only used inside the
    // driver's calls, while the window is alive.
    engine::RenderBackend* window_ = nullptr;
    SteadyClock::time_point phaseStart_ = SteadyClock::now();
};

}  // namespace app
