#include "app/ScriptedPlayer.h"


#include <sstream>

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

// Wall seconds a phase may take before the script gives up (a level that never starts, a board
// that never rests): a window test must end, whatever goes wrong.
constexpr double kPhaseSeconds = 60;

bool BoardStill() {
    const Core::LevelManager* lm = Core::LevelManager::THIS;
    if (!lm || !lm->levelLoaded || lm->gameStatus() != Core::GameState::Playing) return false;
    if (lm->dragBlocked || lm->findMatchesStarted) return false;
    const Level::FieldBoard* field = lm->field();
    if (!field) return false;
    for (const Items::Item* piece : field->GetItems(false, nullptr, false))
        if (piece->falling || piece->destroying || piece->dragThis) return false;
    return true;
}

// The move finder's swap as a move: its piece and the way it drags it (world y up is row - 1).
std::optional<Items::SwapMove> FinderMove(Level::FieldBoard& field) {
    Level::AI* ai = Level::AI::THIS;
    if (!ai || !ai->FindMove(field)) return std::nullopt;
    const Items::Item* piece = ai->tipItem.get();
    if (!piece || !piece->square) return std::nullopt;
    const engine::Vector3 d = ai->vDirection;
    Items::SwapMove move{piece->square->col, piece->square->row, 'R'};
    if (std::abs(d.x) >= std::abs(d.y)) move.direction = d.x < 0 ? 'L' : 'R';
    else move.direction = d.y > 0 ? 'U' : 'D';
    return move;
}

}  // namespace

std::optional<std::vector<ScriptedPlayer::Step>> ScriptedPlayer::Parse(const std::string& text, std::string& error) {
    std::vector<Step> steps;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (word == "?") {
            steps.push_back({});
            continue;
        }
        auto move = Items::SwapGesture::Parse(word);
        if (!move) {
            error = "'" + word + "' is not a swap (C,R,D with D one of L, R, U, D, or ?)";
            return std::nullopt;
        }
        steps.push_back({move});
    }
    return steps;
}

ScriptedPlayer::ScriptedPlayer(std::vector<Step> steps, bool quitWhenDone)
    : steps_(std::move(steps)), quitWhenDone_(quitWhenDone) {
    turnEnds_ = Core::LevelManager::OnTurnEnd.Subscribe([this] { ++turnsEnded_; });
}

ScriptedPlayer::~ScriptedPlayer() = default;

void ScriptedPlayer::Finish() {
    phase_ = Phase::Done;
    // The window's own pointer is the player's again.
    if (window_) window_->OnlyInjectedPointer(false);
    window_ = nullptr;
}

bool ScriptedPlayer::Queue(engine::RenderBackend& backend, engine::RenderBackend::PointerEvent kind,
                           engine::Vector2 at) {
    const bool queued = backend.InjectPointer(kind, at);
    if (!queued) Fail("the window took no pointer event for " + moveText_);
    return queued;
}

DriverVerdict ScriptedPlayer::Fail(std::string why) {
    failure_ = std::move(why);
    engine::Log("script: " + failure_);
    Finish();
    return DriverVerdict::Quit;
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
    moveIdBefore_ = Core::LevelManager::THIS->moveID;
    turnsEndedBefore_ = turnsEnded_;
    ++tried_;
    engine::Log("script: swap " + moveText_);
    return true;
}

DriverVerdict ScriptedPlayer::operator()(engine::Engine& engine, engine::RenderBackend& backend) {
    using Pointer = engine::RenderBackend::PointerEvent;
    // The window is open by the first turn: from now on only the script moves the pointer.
    if (!window_ && phase_ != Phase::Done) {
        window_ = &backend;
        window_->OnlyInjectedPointer(true);
    }
    const double phaseSeconds = std::chrono::duration<double>(SteadyClock::now() - phaseStart_).count();
    auto enter = [this](Phase phase) {
        phase_ = phase;
        phaseStart_ = SteadyClock::now();
    };
    // The driver runs before each frame reads its events, so what it sees here is what the game
    // made of the event queued a turn (or more, on a slow machine) ago.
    const Core::LevelManager* lm = Core::LevelManager::THIS;
    const engine::Input& input = engine.input();
    const Items::Item* piece = piece_.get();
    switch (phase_) {
        case Phase::WaitStill: {
            if (!BoardStill()) {
                if (phaseSeconds > kPhaseSeconds)
                    return Fail(next_ == 0 ? "the level did not start" : "the board did not come to rest");
                return DriverVerdict::KeepAwake;
            }
            if (next_ >= steps_.size()) {
                Finish();
                engine::Log("script: " + std::to_string(made_) + " of " + std::to_string(steps_.size()) +
                            " swaps made");
                return quitWhenDone_ ? DriverVerdict::Quit : DriverVerdict::MaySleep;
            }
            if (!StartMove(engine)) return Fail(failure_);
            if (!Queue(backend, Pointer::Down, down_)) return DriverVerdict::Quit;
            enter(Phase::AwaitGrab);
            return DriverVerdict::KeepAwake;
        }
        case Phase::AwaitGrab:
            // The press is in once the button is down in the game's input; by then the frame that
            // saw it has run its hit test.
            if (!input.pointerHeld()) {
                if (phaseSeconds > kPhaseSeconds) return Fail("the press for " + moveText_ + " never arrived");
                return DriverVerdict::KeepAwake;
            }
            if (!piece || !piece->dragThis || !lm || lm->lastTouchedItem.get() != piece)
                return Fail("the press for " + moveText_ + " did not pick up its piece");
            if (!Queue(backend, Pointer::Move, dragged_)) return DriverVerdict::Quit;
            enter(Phase::AwaitSwap);
            return DriverVerdict::KeepAwake;
        case Phase::AwaitSwap:
            // The drag has chosen its neighbour once the piece knows which square it heads for;
            // the glide starts from there, and a swap that stood already has counted its move.
            if (lm && lm->moveID != moveIdBefore_) {
                // stood within the frames since the drag: nothing more to see here
            } else if (piece && piece->neighborSquare) {
                if (piece->neighborSquare != target_) return Fail("the drag for " + moveText_ + " went another way");
            } else if (!piece || !piece->dragThis) {
                return Fail("the drag for " + moveText_ + " started no swap");
            } else {
                if (phaseSeconds > kPhaseSeconds) return Fail("the drag for " + moveText_ + " was never seen");
                return DriverVerdict::KeepAwake;
            }
            if (!Queue(backend, Pointer::Up, dragged_)) return DriverVerdict::Quit;
            enter(Phase::AwaitRelease);
            return DriverVerdict::KeepAwake;
        case Phase::AwaitRelease:
            if (input.pointerHeld()) {
                if (phaseSeconds > kPhaseSeconds) return Fail("the release for " + moveText_ + " never arrived");
                return DriverVerdict::KeepAwake;
            }
            enter(Phase::Settle);
            [[fallthrough]];
        case Phase::Settle: {
            // A swap that stood is over when the game reports the end of the turn it started (or
            // the level left play); one that glided back, when the drag's input lock is let go.
            const bool stood = lm && lm->moveID != moveIdBefore_;
            const bool over = stood ? turnsEnded_ != turnsEndedBefore_ || (lm->gameStatus() != Core::GameState::Playing &&
                                                                           !lm->findMatchesStarted)
                                    : lm && !lm->dragBlocked && !(piece && piece->dragThis);
            if (!over) {
                if (phaseSeconds > kPhaseSeconds) return Fail("the board did not come to rest after " + moveText_);
                return DriverVerdict::KeepAwake;
            }
            if (stood) ++made_;
            else engine::Log("script: " + moveText_ + " glided back");
            ++next_;
            enter(Phase::WaitStill);
            return DriverVerdict::KeepAwake;
        }
        case Phase::Done:
            return quitWhenDone_ ? DriverVerdict::Quit : DriverVerdict::MaySleep;
    }
    return DriverVerdict::MaySleep;
}

}  // namespace app
