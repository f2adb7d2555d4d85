/*
 * Runs the field's self-acting blocks from three triggers: the frame update, the end of a turn and
 * the loading of a level. Matches are queued in `noted_` and drained by the next Update, which
 * groups them and lays the jelly. The other two triggers are LevelManager events, heard only
 * between OnEnable and OnDisable. Growth and sources work on the FieldBoard of the same game
 * object and do nothing without one.
 */
#include "zestora/blocks/FieldBlocks.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"

namespace Zestora::Scripts::Blocks {
namespace {

using Items::Item;
using Items::ItemsTypes;
using Level::Square;
using Level::SquareTypes;

constexpr engine::Vector2 kSides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// Looks through the whole stack of the square, so jelly lying beneath another block counts too.
bool HasJelly(const Square& s) {
    return std::any_of(s.subSquares.begin(), s.subSquares.end(),
                       [](const Square* sub) { return sub->type == SquareTypes::JellyBlock; });
}

// A plain, settled piece with nothing laid over it.
bool IsPlainPiece(const Square& s) {
    const Item* piece = s.item;
    return piece && piece->IsSimple() && !piece->destroying && !piece->destroyNext && !piece->falling &&
           !Square::IsLockingType(s.TopType());
}

}  // namespace

FieldBlocks& FieldBlocks::Of(Level::FieldBoard& board) {
    if (auto* existing = board.gameObject().GetComponent<FieldBlocks>()) return *existing;
    return board.gameObject().AddComponent<FieldBlocks>();
}

Level::FieldBoard* FieldBlocks::Board() const {
    return gameObject().GetComponent<Level::FieldBoard>();
}

// The turn event belongs to the LevelManager class, not to one board, so each field's component
// hears it; this check keeps fields other than the current one from growing. With no controller,
// or no current field, the field counts as active.
bool FieldBlocks::IsActiveField() const {
    const auto* controller = Core::LevelManager::THIS;
    return !controller || controller->field() == nullptr || controller->field() == Board();
}

void FieldBlocks::OnEnable() {
    turnEnd_ = Core::LevelManager::OnTurnEnd.Subscribe([this] { OnTurnEnd(); });
    levelLoaded_ = Core::LevelManager::OnLevelLoaded.Subscribe([this] { RunSources(); });
}

void FieldBlocks::OnDisable() {
    turnEnd_.Reset();
    levelLoaded_.Reset();
}

void FieldBlocks::Update() {
    SpreadNotedMatches();
}

void FieldBlocks::NoteMatched(Square& square, int color) {
    // Kept as a handle because the square may be gone by the time Update reads the list.
    noted_.push_back({square.handle<Square>(), color});
}

// The squares matched together form groups of one colour touching each other; a group with jelly
// under any of its squares gets jelly under all of them.
void FieldBlocks::SpreadNotedMatches() {
    if (noted_.empty()) return;
    // Taken out of the member first, so a match noted while jelly is being laid waits for the next
    // round instead of changing the list under the loops.
    std::vector<Noted> noted = std::move(noted_);
    noted_.clear();
    // The loops below dereference the handles unchecked, so dead squares must go first.
    std::erase_if(noted, [](const Noted& n) { return n.square.get() == nullptr; });
    std::vector<bool> done(noted.size(), false);
    for (std::size_t i = 0; i < noted.size(); ++i) {
        if (done[i]) continue;
        std::vector<std::size_t> group{i};
        done[i] = true;
        // `group` grows while it is walked, which makes this a flood fill: with one colour noted
        // at columns 1, 2 and 3 of a row, 1 pulls in 2, and 2 then pulls in 3. Indices stay valid
        // when push_back reallocates; iterators would not.
        for (std::size_t g = 0; g < group.size(); ++g) {
            const Square* at = noted[group[g]].square.get();
            for (std::size_t j = 0; j < noted.size(); ++j) {
                if (done[j] || noted[j].color != noted[i].color) continue;
                const Square* other = noted[j].square.get();
                // Only a distance of exactly 1 joins: a diagonal neighbour gives 1 + 1 = 2, and a
                // second note of the same square gives 0.
                if (std::abs(other->col - at->col) + std::abs(other->row - at->row) != 1) continue;
                done[j] = true;
                group.push_back(j);
            }
        }
        const bool touchesJelly = std::any_of(
            group.begin(), group.end(), [&](std::size_t k) { return HasJelly(*noted[k].square.get()); });
        if (!touchesJelly) continue;
        for (std::size_t k : group) {
            Square* s = noted[k].square.get();
            // Squares that already have jelly are left as they are.
            if (!HasJelly(*s)) s->SetType(SquareTypes::JellyBlock, 1, SquareTypes::NONE, 1);
        }
    }
}

bool FieldBlocks::GrowThriving() {
    Level::FieldBoard* board = Board();
    if (!board) return false;
    std::vector<Square*> targets;
    for (Square* s : board->squaresArray) {
        if (!s || s->TopType() != SquareTypes::ThrivingBlock) continue;
        for (const engine::Vector2 side : kSides) {
            Square* n = s->GetOpenNeighbour(side);
            // A piece between two creeping blocks is found twice but listed once, so it is no
            // likelier to be picked than the others.
            if (n && IsPlainPiece(*n) && std::find(targets.begin(), targets.end(), n) == targets.end())
                targets.push_back(n);
        }
    }
    if (targets.empty()) return false;
    Square* chosen = engine().random().game.Pick(targets);
    // The creeper swallows the piece: it leaves without score and counts for nothing.
    Item* piece = chosen->item;
    // Both links are cut before the piece is destroyed, so the square is already empty when the
    // new block is laid on it.
    chosen->item = nullptr;
    piece->square = nullptr;
    piece->gameObject().Destroy();
    chosen->AddBlock(SquareTypes::ThrivingBlock, 1);
    return true;
}

void FieldBlocks::RunSources() {
    Level::FieldBoard* board = Board();
    if (!board) return;
    for (Square* s : board->squaresArray) {
        const Square* floor = s ? s->Floor() : nullptr;
        // IsPlainPiece keeps special, covered, falling or breaking pieces from being converted.
        if (!floor || !s->item || !IsPlainPiece(*s)) continue;
        if (floor->type == SquareTypes::SpiralBlock) s->item->SetType(ItemsTypes::SPIRAL);
        if (floor->type == SquareTypes::ShuiPingZi) s->item->SetType(ItemsTypes::ShuiPingZi);
    }
}

void FieldBlocks::OnTurnEnd() {
    if (!IsActiveField()) return;
    const auto* controller = Core::LevelManager::THIS;
    if (controller && controller->thrivingBlockDestroyed) return;
    GrowThriving();
}

}  // namespace Zestora::Scripts::Blocks
