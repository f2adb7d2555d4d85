#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptSteps.h"
#include "app/WindowLoop.h"
#include "engine/core/Lifetime.h"
#include "engine/events/Subscription.h"

namespace Zestora::Scripts::Items {
class Item;
}
namespace Zestora::Scripts::Level {
class Square;
}

namespace app {

// Plays a script's steps as a player's hand would: swaps, presses on what the screen shows, and
// waits. A swap waits for a still board in play, then queues a press on the piece, a drag towards
// the neighbour and a release; a press waits until its object is on screen, enabled, uncovered and
// standing still, then queues a press and a release at its drawn centre. Each event is queued only
// once the game has shown that it took the one before (the piece picked up, the swap under way,
// the button let go, the turn over). In the window the events go through the window's event path
// and the script's hand is the window's only pointer; headless they go into the engine's input.
// Used by `tavorin play --script` / `--script-moves`, the window tests and the flow tests.
class ScriptedPlayer {
public:
    using PointerEvent = engine::RenderBackend::PointerEvent;
    // Queues one pointer event at a screen pixel; false when nothing took it.
    using Hand = std::function<bool(PointerEvent, engine::Vector2)>;

    // Game seconds a press or a wait for an object gives it to appear, by default.
    static constexpr double kDefaultFindSeconds = 10;

    ScriptedPlayer(std::vector<ScriptStep> steps, bool quitWhenDone,
                   double findSeconds = kDefaultFindSeconds);
    ~ScriptedPlayer();
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    // The window driver: one call per loop turn.
    DriverVerdict operator()(engine::Engine& engine, engine::RenderBackend& backend);
    // One turn with any hand, before the engine's next frame.
    DriverVerdict Turn(engine::Engine& engine, const Hand& hand);

    [[nodiscard]] int swapsTried() const { return tried_; }
    [[nodiscard]] int swapsMade() const { return made_; }
    [[nodiscard]] int swapCount() const { return swapCount_; }
    [[nodiscard]] int stepsDone() const { return done_; }
    [[nodiscard]] int stepCount() const { return static_cast<int>(steps_.size()); }
    [[nodiscard]] bool finished() const { return phase_ == Phase::Done; }
    // Every step done and every swap stood.
    [[nodiscard]] bool succeeded() const {
        return finished() && failure_.empty() && (made_ == swapCount_ || !levelEnded_.empty());
    }
    // Empty unless the script gave up (no play in time, a move that cannot be made, an object
    // that never appeared).
    [[nodiscard]] const std::string& failure() const { return failure_; }
    // The state the level ended in when it ended before the script's last swaps (they are skipped).
    [[nodiscard]] const std::string& levelEnded() const { return levelEnded_; }

private:
    // Each waiting phase ends when the game shows what the event queued before it did.
    enum class Phase {
        NextStep,
        WaitStill,
        AwaitGrab,
        AwaitSwap,
        AwaitRelease,
        Settle,  // a swap
        FindTarget,
        AwaitPress,
        AwaitLift,  // a press
        WaitVisible,
        WaitTime,  // the waits
        Ending,
        Done
    };

    DriverVerdict NextStep(engine::Engine& engine);
    DriverVerdict SwapTurn(engine::Engine& engine, const Hand& hand);
    DriverVerdict DragTurn(const Hand& hand);
    DriverVerdict SettleTurn();
    DriverVerdict PressTurn(engine::Engine& engine, const Hand& hand);
    DriverVerdict WaitTurn(engine::Engine& engine);
    DriverVerdict StepDone();
    [[nodiscard]] bool StartMove(engine::Engine& engine);
    DriverVerdict LevelEndedBeforeSwap(std::string_view over);
    // Whether the press's object stands ready at the same point as the turn before.
    [[nodiscard]] bool PressTargetSteady(engine::Engine& engine);
    [[nodiscard]] std::string NotFound(engine::Engine& engine) const;
    void Enter(Phase phase);
    [[nodiscard]] double PhaseSeconds() const { return now_ - phaseStart_; }
    DriverVerdict Fail(std::string why);
    // Still waiting in the phase, or the script fails with `failure` once the phase took too long.
    DriverVerdict Waiting(const std::string& failure);
    // The script is over: no more events, and the window's pointer is let in again.
    void Finish();
    // Queues one pointer event; false (and the script failed) when nothing took it.
    bool Queue(const Hand& hand, PointerEvent kind, engine::Vector2 at);

    std::vector<ScriptStep> steps_;
    bool quitWhenDone_;
    double findSeconds_;
    std::size_t next_ = 0;
    Phase phase_ = Phase::NextStep;
    int moveIdBefore_ = 0;
    int turnsEndedBefore_ = 0;
    int turnsEnded_ = 0;  // the game's own "turn over" reports
    int tried_ = 0, made_ = 0, swapCount_ = 0, done_ = 0;
    std::string moveText_;
    engine::Handle<Zestora::Scripts::Items::Item> piece_;      // what the press must pick up
    const Zestora::Scripts::Level::Square* target_ = nullptr;  // where the drag must head (only compared)
    engine::Vector2 down_, dragged_;
    // The press's object as the last turns saw it, and for how many turns in a row it stood there.
    engine::Handle<engine::GameObject> pressObject_;
    int steadyTurns_ = 0;
    std::string failure_;
    std::string levelEnded_;
    engine::Subscription turnEnds_;
    // The window whose own pointer is kept out while the script plays; only used inside the
    // driver's calls, while the window is alive.
    engine::RenderBackend* window_ = nullptr;
    double now_ = 0, phaseStart_ = 0;  // the engine's unscaled time
};

// Runs the script headless: one turn, then one frame, until the script is over or `maxFrames`
// frames have run. The hand feeds the engine's input directly. True when the script finished.
bool PlayScriptHeadless(engine::Engine& engine, ScriptedPlayer& player, int maxFrames);

}  // namespace app
