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

// Loop turns in a row the board must be still before the next swap: the board also rests for a
// frame between a match and the fall it causes.
constexpr int kStillTurns = 10;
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

DriverVerdict ScriptedPlayer::Fail(std::string why) {
    failure_ = std::move(why);
    engine::Log("script: " + failure_);
    phase_ = Phase::Done;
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
    moveIdBefore_ = Core::LevelManager::THIS->moveID;
    ++tried_;
    engine::Log("script: swap " + move->Text());
    return true;
}

DriverVerdict ScriptedPlayer::operator()(engine::Engine& engine, engine::RenderBackend& backend) {
    using Pointer = engine::RenderBackend::PointerEvent;
    const double phaseSeconds = std::chrono::duration<double>(SteadyClock::now() - phaseStart_).count();
    auto enter = [this](Phase phase) {
        phase_ = phase;
        phaseStart_ = SteadyClock::now();
        stillTurns_ = 0;
    };
    switch (phase_) {
        case Phase::WaitStill:
        case Phase::Settle: {
            stillTurns_ = BoardStill() ? stillTurns_ + 1 : 0;
            if (stillTurns_ < kStillTurns) {
                if (phaseSeconds > kPhaseSeconds)
                    return Fail(phase_ == Phase::Settle ? "the board did not come to rest" : "the level did not start");
                return DriverVerdict::KeepAwake;
            }
            if (phase_ == Phase::Settle) {
                if (Core::LevelManager::THIS->moveID != moveIdBefore_) ++made_;
                ++next_;
            }
            if (next_ >= steps_.size()) {
                enter(Phase::Done);
                engine::Log("script: " + std::to_string(made_) + " of " + std::to_string(steps_.size()) +
                            " swaps made");
                return quitWhenDone_ ? DriverVerdict::Quit : DriverVerdict::MaySleep;
            }
            if (!StartMove(engine)) return Fail(failure_);
            enter(Phase::Press);
            return DriverVerdict::KeepAwake;
        }
        case Phase::Press:
            backend.InjectPointer(Pointer::Down, down_);
            enter(Phase::Drag);
            return DriverVerdict::KeepAwake;
        case Phase::Drag:
            backend.InjectPointer(Pointer::Move, dragged_);
            enter(Phase::Release);
            return DriverVerdict::KeepAwake;
        case Phase::Release:
            backend.InjectPointer(Pointer::Up, dragged_);
            enter(Phase::Settle);
            return DriverVerdict::KeepAwake;
        case Phase::Done:
            return quitWhenDone_ ? DriverVerdict::Quit : DriverVerdict::MaySleep;
    }
    return DriverVerdict::MaySleep;
}

}  // namespace app
