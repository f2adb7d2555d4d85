#include <cmath>

#include "app/HeadlessLevel.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/AI.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"

// The moments at which the autoplay moves and a replay makes its next swap, and the swaps.
namespace app {

using Zestora::Scripts::Core::GameState;

bool HeadlessLevel::Movable() const {
    if (!IsStill() || controller().gameStatus() != GameState::Playing) return false;
    // A shuffled board shows its pieces again a frame after play resumes.
    for (const auto* square : field()->squaresArray)
        if (square && square->item && !square->item->gameObject().activeInHierarchy()) return false;
    return true;
}

std::optional<Zestora::Scripts::Items::SwapMove> HeadlessLevel::FindMove() {
    auto* finder = Zestora::Scripts::Level::AI::THIS;
    auto* board = field();
    if (!finder || !board) return std::nullopt;
    finder->changeTipAI = retryElsewhere_;
    if (!finder->FindMove(*board) && !finder->FindColourBombMove(*board)) return std::nullopt;
    const auto* piece = finder->tipItem.get();
    const auto* from = piece ? piece->square : nullptr;
    const engine::Vector3 d = finder->vDirection;
    if (!from) return std::nullopt;
    // The finder's direction is a world one (y up, towards row - 1).
    const char direction = std::fabs(d.x) > std::fabs(d.y) ? (d.x > 0 ? 'R' : 'L') : (d.y > 0 ? 'U' : 'D');
    const Zestora::Scripts::Items::SwapMove move{from->col, from->row, direction};
    if (!Zestora::Scripts::Items::SwapGesture::Check(*board, move).empty()) {
        retryElsewhere_ = true;
        return std::nullopt;
    }
    return move;
}

bool HeadlessLevel::AutoplayMove() {
    const auto move = FindMove();
    return move && MakeSwap(*move);
}

// Makes the same checks at the same frames as the autoplay in RunToEnd, so that a replay of its
// swaps makes each one at the moment the autoplay made it.
bool HeadlessLevel::RunUntilMovable(double maxSeconds) {
    const double until = seconds() + maxSeconds;
    bool searched = false;
    while (true) {
        if (seconds() > until) return false;
        if (IsStill() && controller().gameStatus() != GameState::Playing) return true;
        if (!searched && Movable()) {
            searched = true;
            // No swap: the move finder's own cycle shuffles the board, which unsettles it.
            if (FindMove()) return true;
            searched = !retryElsewhere_;
        } else if (!IsStill()) {
            searched = false;
        }
        engine_->Frame();
    }
}

bool HeadlessLevel::MakeSwap(const Zestora::Scripts::Items::SwapMove& move) {
    auto* board = field();
    swapStarted_ = false;
    if (!board || !Zestora::Scripts::Items::SwapGesture::Perform(*engine_, *board, move)) return false;
    if (!movesPlayed_.empty()) movesPlayed_ += ' ';
    movesPlayed_ += move.Text();
    // A gesture that started no swap (the piece may not leave, the neighbour may not come) makes
    // the move finder's next search leave colours out at random, as the debug autoplay does, so
    // that it may find another move.
    retryElsewhere_ = !swapStarted_;
    return true;
}

}  // namespace app
