#include "app/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/UiObjects.h"
#include "engine/log/Log.h"
#include "zestora/core/GameState.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/AI.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"

namespace app {
namespace {

namespace Core = Zestora::Scripts::Core;
namespace Items = Zestora::Scripts::Items;
namespace Level = Zestora::Scripts::Level;

// Game seconds a swap's phase may take before the script gives up (a level that never starts, a
// board that never rests): a window test must end, whatever goes wrong.
constexpr double kPhaseSeconds = 60;
// Turns in a row a press's object must stand at the same point before it is pressed, so a popup
// still popping in or a map still scrolling is not pressed on its way.
constexpr int kSteadyTurns = 3;
constexpr float kSteadyPixels = 0.5f;

bool InPlay() {
    const Core::LevelManager* lm = Core::LevelManager::THIS;
    return lm && lm->levelLoaded && lm->gameStatus() == Core::GameState::Playing;
}

// The state's name when the level in play is over (won, lost, or waiting on its continue offer):
// no swap can be made then. Null otherwise.
std::string_view LevelOver() {
    const Core::LevelManager* lm = Core::LevelManager::THIS;
    if (!lm || !lm->levelLoaded) return {};
    using Core::GameState;
    switch (const GameState state = lm->gameStatus()) {
        case GameState::PreWinAnimations:
        case GameState::Win:
        case GameState::PreFailed:
        case GameState::GameOver:
        case GameState::BombFailed:
            return Core::GameStateName(state);
        default:
            return {};
    }
}

bool BoardStill() {
    const Core::LevelManager* lm = Core::LevelManager::THIS;
    if (!InPlay() || lm->DragBlocked() || lm->findMatchesStarted) return false;
    const Level::FieldBoard* field = lm->field();
    if (!field) return false;
    for (const Items::Item* piece : field->GetItems(false, nullptr, false))
        if (piece->falling || piece->destroying || piece->dragThis) return false;
    return true;
}

// The move finder's swap as a move: its piece and the way it drags it (world y up is row - 1).
// As for the hint, a board whose only swap is a colour bomb's gets that swap.
std::optional<Items::SwapMove> FinderMove(Level::FieldBoard& field) {
    Level::AI* ai = Level::AI::THIS;
    if (!ai || !(ai->FindMove(field) || ai->FindColourBombMove(field))) return std::nullopt;
    const Items::Item* piece = ai->tipItem.get();
    if (!piece || !piece->square) return std::nullopt;
    const engine::Vector3 d = ai->vDirection;
    Items::SwapMove move{piece->square->col, piece->square->row, 'R'};
    if (std::abs(d.x) >= std::abs(d.y))
        move.direction = d.x < 0 ? 'L' : 'R';
    else
        move.direction = d.y > 0 ? 'U' : 'D';
    return move;
}

// The topmost visible object the name stands for that a press at its centre would reach.
std::optional<UiObject> PressableNamed(engine::Engine& engine, const std::string& name) {
    std::optional<UiObject> found;
    for (UiObject& object : VisibleUiObjects(engine))
        if (NamesObject(object, name) && object.reachable) found = std::move(object);
    return found;
}

bool AnyVisibleNamed(engine::Engine& engine, const std::string& name) {
    for (const UiObject& object : VisibleUiObjects(engine))
        if (NamesObject(object, name)) return true;
    return false;
}

std::string Seconds(double s) {
    std::ostringstream text;
    text << s;
    return text.str();
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(std::vector<ScriptStep> steps, bool quitWhenDone, double findSeconds)
    : steps_(std::move(steps)), quitWhenDone_(quitWhenDone), findSeconds_(findSeconds) {
    for (const ScriptStep& step : steps_) swapCount_ += step.kind == ScriptStep::Kind::Swap;
    turnEnds_ = Core::LevelManager::OnTurnEnd.Subscribe([this] { ++turnsEnded_; });
}

ScriptedPlayer::~ScriptedPlayer() = default;

void ScriptedPlayer::Finish() {
    phase_ = Phase::Done;
    // The window's own pointer is the player's again.
    if (window_) window_->OnlyInjectedPointer(false);
    window_ = nullptr;
}

void ScriptedPlayer::Enter(Phase phase) {
    phase_ = phase;
    phaseStart_ = now_;
}

bool ScriptedPlayer::Queue(const Hand& hand, PointerEvent kind, engine::Vector2 at) {
    const bool queued = hand(kind, at);
    if (!queued) Fail("the window took no pointer event for " + moveText_);
    return queued;
}

DriverVerdict ScriptedPlayer::Fail(std::string why) {
    failure_ = std::move(why);
    engine::Log("script: " + failure_);
    Finish();
    return DriverVerdict::Quit;
}

// A level that ends while only swaps are left ends the script there, as a player's game would;
// a script that still means to press or wait after them expected play to go on.
DriverVerdict ScriptedPlayer::LevelEndedBeforeSwap(std::string_view over) {
    const bool onlySwapsLeft =
        std::all_of(steps_.begin() + static_cast<std::ptrdiff_t>(next_), steps_.end(),
                    [](const ScriptStep& step) { return step.kind == ScriptStep::Kind::Swap; });
    if (!onlySwapsLeft)
        return Fail(steps_[next_].Text() + ": the level is over (" + std::string(over) +
                    "), no swap can be made");
    levelEnded_ = std::string(over);
    engine::Log("script: the level is over (" + levelEnded_ + ") after " + std::to_string(made_) +
                " swaps; the other " + std::to_string(swapCount_ - made_) + " are not made");
    Finish();
    return quitWhenDone_ ? DriverVerdict::Quit : DriverVerdict::MaySleep;
}

DriverVerdict ScriptedPlayer::operator()(engine::Engine& engine, engine::RenderBackend& backend) {
    // The window is open by the first turn: from now on only the script moves the pointer.
    if (!window_ && phase_ != Phase::Done) {
        window_ = &backend;
        window_->OnlyInjectedPointer(true);
    }
    return Turn(engine, [&backend](PointerEvent kind, engine::Vector2 at) {
        return backend.InjectPointer(kind, at);
    });
}

DriverVerdict ScriptedPlayer::Turn(engine::Engine& engine, const Hand& hand) {
    now_ = engine.clock().unscaledTime();
    // The driver runs before each frame reads its events, so what it sees here is what the game
    // made of the event queued a turn (or more, on a slow machine) ago.
    switch (phase_) {
        case Phase::NextStep:
            return NextStep(engine);
        case Phase::WaitStill:
        case Phase::AwaitGrab:
        case Phase::AwaitSwap:
        case Phase::AwaitRelease:
        case Phase::Settle:
            return SwapTurn(engine, hand);
        case Phase::FindTarget:
        case Phase::AwaitPress:
        case Phase::AwaitLift:
            return PressTurn(engine, hand);
        case Phase::WaitVisible:
        case Phase::WaitTime:
            return WaitTurn(engine);
        case Phase::Ending:
            // A script that ends in play ends once its last turn is over and the board rests.
            if (InPlay() && !BoardStill()) return Waiting("the board did not come to rest");
            Finish();
            engine::Log("script: " + std::to_string(done_) + " of " + std::to_string(steps_.size()) +
                        " steps done, " + std::to_string(made_) + " of " + std::to_string(swapCount_) +
                        " swaps made");
            [[fallthrough]];
        case Phase::Done:
            return quitWhenDone_ ? DriverVerdict::Quit : DriverVerdict::MaySleep;
    }
    return DriverVerdict::MaySleep;
}

DriverVerdict ScriptedPlayer::NextStep(engine::Engine& engine) {
    if (next_ >= steps_.size()) {
        Enter(Phase::Ending);
        return Turn(engine, {});
    }
    const ScriptStep& step = steps_[next_];
    if (step.kind != ScriptStep::Kind::WaitSeconds) engine::Log("script: " + step.Text());
    switch (step.kind) {
        case ScriptStep::Kind::Swap:
            Enter(Phase::WaitStill);
            break;
        case ScriptStep::Kind::Press:
            pressObject_ = {};
            steadyTurns_ = 0;
            Enter(Phase::FindTarget);
            break;
        case ScriptStep::Kind::WaitFor:
            Enter(Phase::WaitVisible);
            break;
        case ScriptStep::Kind::WaitSeconds:
            Enter(Phase::WaitTime);
            break;
    }
    return DriverVerdict::KeepAwake;
}

DriverVerdict ScriptedPlayer::StepDone() {
    ++done_;
    ++next_;
    Enter(Phase::NextStep);
    return DriverVerdict::KeepAwake;
}

std::string ScriptedPlayer::NotFound(engine::Engine& engine) const {
    const ScriptStep& step = steps_[next_];
    const std::string within = " within " + Seconds(findSeconds_) + " s";
    if (step.kind == ScriptStep::Kind::Press && AnyVisibleNamed(engine, step.name))
        return step.Text() + ": '" + step.name + "' is on screen but took no press" + within +
               " (disabled, covered or still moving)";
    return step.Text() + ": no visible object named '" + step.name + "' appeared" + within;
}

bool ScriptedPlayer::PressTargetSteady(engine::Engine& engine) {
    const std::optional<UiObject> object = PressableNamed(engine, steps_[next_].name);
    if (!object) {
        pressObject_ = {};
        steadyTurns_ = 0;
        return false;
    }
    const bool same = object->object == pressObject_.get() &&
                      engine::Vector2::Distance(object->centre, down_) <= kSteadyPixels;
    steadyTurns_ = same ? steadyTurns_ + 1 : 1;
    pressObject_ = object->object->handle();
    down_ = object->centre;
    return steadyTurns_ >= kSteadyTurns;
}

DriverVerdict ScriptedPlayer::PressTurn(engine::Engine& engine, const Hand& hand) {
    const engine::Input& input = engine.input();
    moveText_ = steps_[next_].Text();
    switch (phase_) {
        case Phase::FindTarget:
            if (!PressTargetSteady(engine)) {
                if (PhaseSeconds() > findSeconds_) return Fail(NotFound(engine));
                return DriverVerdict::KeepAwake;
            }
            if (!Queue(hand, PointerEvent::Down, down_)) return DriverVerdict::Quit;
            Enter(Phase::AwaitPress);
            return DriverVerdict::KeepAwake;
        case Phase::AwaitPress:
            if (!input.pointerHeld()) return Waiting("the press for " + moveText_ + " never arrived");
            if (!Queue(hand, PointerEvent::Up, down_)) return DriverVerdict::Quit;
            Enter(Phase::AwaitLift);
            return DriverVerdict::KeepAwake;
        default:
            if (input.pointerHeld()) return Waiting("the release for " + moveText_ + " never arrived");
            return StepDone();
    }
}

DriverVerdict ScriptedPlayer::WaitTurn(engine::Engine& engine) {
    const ScriptStep& step = steps_[next_];
    if (phase_ == Phase::WaitTime)
        return PhaseSeconds() >= step.seconds ? StepDone() : DriverVerdict::KeepAwake;
    if (AnyVisibleNamed(engine, step.name)) return StepDone();
    if (PhaseSeconds() > findSeconds_) return Fail(NotFound(engine));
    return DriverVerdict::KeepAwake;
}

bool ScriptedPlayer::StartMove(engine::Engine& engine) {
    Level::FieldBoard* field = Core::LevelManager::THIS->field();
    std::optional<Items::SwapMove> move = steps_[next_].move;
    if (!move) move = FinderMove(*field);
    if (!move) {
        failure_ = "the move finder sees no swap";
        return false;
    }
    if (std::string why = Items::SwapGesture::Check(*field, *move); !why.empty()) {
        failure_ = why;
        return false;
    }
    // The same points the headless tools press, mapped through the camera the picture uses.
    const Level::Square* from = field->GetSquare(move->col, move->row, false);
    const Level::Square* to = field->GetSquare(move->TargetCol(), move->TargetRow(), false);
    const engine::Vector3 start = from->item->transform().position();
    const engine::Vector3 towards = to->transform().position() - from->transform().position();
    down_ = Items::SwapGesture::ToScreen(engine, start);
    dragged_ = Items::SwapGesture::ToScreen(engine, start + towards * 0.5f);
    piece_ = from->item->handle<Items::Item>();
    target_ = to;
    moveText_ = move->Text();
    moveIdBefore_ = Core::LevelManager::THIS->MoveID();
    turnsEndedBefore_ = turnsEnded_;
    ++tried_;
    engine::Log("script: swap " + moveText_);
    return true;
}

DriverVerdict ScriptedPlayer::Waiting(const std::string& failure) {
    return PhaseSeconds() > kPhaseSeconds ? Fail(failure) : DriverVerdict::KeepAwake;
}

DriverVerdict ScriptedPlayer::SwapTurn(engine::Engine& engine, const Hand& hand) {
    const Core::LevelManager* lm = Core::LevelManager::THIS;
    const engine::Input& input = engine.input();
    const Items::Item* piece = piece_.get();
    switch (phase_) {
        case Phase::WaitStill:
            if (const std::string_view over = LevelOver(); !over.empty() && !BoardStill())
                return LevelEndedBeforeSwap(over);
            if (!BoardStill())
                return Waiting(tried_ == 0 ? "the level did not start" : "the board did not come to rest");
            if (!StartMove(engine)) return Fail(failure_);
            if (!Queue(hand, PointerEvent::Down, down_)) return DriverVerdict::Quit;
            Enter(Phase::AwaitGrab);
            return DriverVerdict::KeepAwake;
        case Phase::AwaitGrab:
            // The press is in once the button is down in the game's input; by then the frame that
            // saw it has run its hit test.
            if (!input.pointerHeld()) return Waiting("the press for " + moveText_ + " never arrived");
            if (!piece || !piece->dragThis || !lm || lm->lastTouchedItem.get() != piece)
                return Fail("the press for " + moveText_ + " did not pick up its piece");
            if (!Queue(hand, PointerEvent::Move, dragged_)) return DriverVerdict::Quit;
            Enter(Phase::AwaitSwap);
            return DriverVerdict::KeepAwake;
        case Phase::AwaitSwap:
            return DragTurn(hand);
        case Phase::AwaitRelease:
            if (input.pointerHeld()) return Waiting("the release for " + moveText_ + " never arrived");
            Enter(Phase::Settle);
            return SettleTurn();
        default:
            return SettleTurn();
    }
}

DriverVerdict ScriptedPlayer::DragTurn(const Hand& hand) {
    const Core::LevelManager* lm = Core::LevelManager::THIS;
    const Items::Item* piece = piece_.get();
    // The drag has chosen its neighbour once the piece knows which square it heads for; the glide
    // starts from there, and a swap that stood already has counted its move.
    const bool stood = lm && lm->MoveID() != moveIdBefore_;
    if (!stood && piece && piece->neighborSquare) {
        if (piece->neighborSquare != target_) return Fail("the drag for " + moveText_ + " went another way");
    } else if (!stood && (!piece || !piece->dragThis)) {
        return Fail("the drag for " + moveText_ + " started no swap");
    } else if (!stood) {
        return Waiting("the drag for " + moveText_ + " was never seen");
    }
    if (!Queue(hand, PointerEvent::Up, dragged_)) return DriverVerdict::Quit;
    Enter(Phase::AwaitRelease);
    return DriverVerdict::KeepAwake;
}

DriverVerdict ScriptedPlayer::SettleTurn() {
    const Core::LevelManager* lm = Core::LevelManager::THIS;
    const Items::Item* piece = piece_.get();
    // A swap that stood is over when the game reports the end of the turn it started (or the level
    // left play); one that glided back, when the drag's input lock is let go.
    const bool stood = lm && lm->MoveID() != moveIdBefore_;
    const bool over = stood ? turnsEnded_ != turnsEndedBefore_ ||
                                  (lm->gameStatus() != Core::GameState::Playing && !lm->findMatchesStarted)
                            : lm && !lm->DragBlocked() && !(piece && piece->dragThis);
    if (!over) return Waiting("the board did not come to rest after " + moveText_);
    if (stood)
        ++made_;
    else
        engine::Log("script: " + moveText_ + " glided back");
    return StepDone();
}

bool PlayScriptHeadless(engine::Engine& engine, ScriptedPlayer& player, int maxFrames) {
    engine::Input& input = engine.input();
    const ScriptedPlayer::Hand hand = [&input](ScriptedPlayer::PointerEvent kind, engine::Vector2 at) {
        switch (kind) {
            case ScriptedPlayer::PointerEvent::Down:
                input.PointerDown(at);
                break;
            case ScriptedPlayer::PointerEvent::Move:
                input.PointerMove(at);
                break;
            case ScriptedPlayer::PointerEvent::Up:
                input.PointerUp(at);
                break;
        }
        return true;
    };
    for (int frame = 0; frame < maxFrames; ++frame) {
        player.Turn(engine, hand);
        if (player.finished()) return true;
        engine.Frame();
    }
    return player.finished();
}

}  // namespace app
