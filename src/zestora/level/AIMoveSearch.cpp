// The move search of the move finder: the colour loop and the four move families.
#include <array>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/AI.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/LevelData.h"
#include "zestora/level/MoveBoard.h"
#include "zestora/level/Square.h"

namespace Zestora::Scripts::Level {

using Core::LevelManager;
using Items::Item;
using Items::ItemsTypes;
using System::Combiner::CombineType;

namespace {

// A step on the grid: columns to the right, rows down (row 0 is the top row).
struct Step {
    int dc = 0;
    int dr = 0;
};

constexpr Step kBelow{0, 1}, kAbove{0, -1}, kLeftSide{-1, 0}, kRightSide{1, 0};
constexpr std::array<Step, 4> kSides{kBelow, kAbove, kLeftSide, kRightSide};

// The neighbour one step away, unless a wall on either square closes that side.
Square* Look(const Square* from, Step step) {
    if (!from) return nullptr;
    return from->GetOpenNeighbour(engine::Vector2(static_cast<float>(step.dc), static_cast<float>(-step.dr)));
}

// The world direction a piece travels when it moves against `step` (from the neighbour into S).
engine::Vector3 Towards(Step step) {
    return {static_cast<float>(-step.dc), static_cast<float>(step.dr), 0};
}

// The twelve line moves: where the mover stands and which way the two-piece line runs.
struct LineMove {
    Step mover;
    Step line;
};
constexpr std::array<LineMove, 12> kLineMoves{{
    {kBelow, kLeftSide},
    {kAbove, kLeftSide},
    {kBelow, kRightSide},
    {kAbove, kRightSide},
    {kRightSide, kAbove},
    {kRightSide, kBelow},
    {kLeftSide, kAbove},
    {kLeftSide, kBelow},
    {kLeftSide, kRightSide},
    {kRightSide, kLeftSide},
    {kAbove, kBelow},
    {kBelow, kAbove},
}};

// The eight block templates: 3 × 3 cells row by row around S (cell 4); '1' a piece of the colour,
// '2' the piece that moves into S.
constexpr std::array<const char*, 8> kBlockTemplates{
    "110100020", "110102000", "011001020", "011201000", "000201011", "020001011", "020100110", "000102110",
};

// A template cell: orthogonal cells are one step away, corner cells are reached through the
// vertical neighbour first.
Square* TemplateCell(const Square& s, int cell) {
    const int dc = cell % 3 - 1;
    const int dr = cell / 3 - 1;
    if (dc == 0 || dr == 0) return Look(&s, {dc, dr});
    return Look(Look(&s, {0, dr}), {dc, 0});
}

// A swap of a colour bomb with this piece stands without a match.
bool StandsWithColourBomb(const Item& piece) {
    const ItemsTypes kind = piece.currentType;
    return kind != ItemsTypes::INGREDIENT && kind != ItemsTypes::SPIRAL && kind != ItemsTypes::ShuiPingZi &&
           piece.CombinableWithBonus;
}

}  // namespace

int AI::ColorCount(const FieldBoard& field) const {
    if (field.levelData) return field.levelData->colorLimit;
    return LevelManager::THIS ? LevelManager::THIS->levelData.colorLimit : 0;
}

// NOTE: a 2 × 2 block is a match only where the level makes flying pieces; elsewhere a block
// "move" is a swap that glides back, and a board whose only such move was never regenerated.
bool AI::BlocksMatch(const FieldBoard& field) {
    if (field.levelData) return field.levelData->enableMarmalade;
    return LevelManager::THIS && LevelManager::THIS->enableMarmalade();
}

bool AI::FindMove(FieldBoard& field, bool bySquares) {
    maxRow = field.maxRows();
    maxCol = field.maxCols();
    currentPreCombine.clear();
    const bool tutorialOnly =
        LevelManager::THIS && LevelManager::THIS->gameStatus() == Core::GameState::Tutorial;
    const int colours = ColorCount(field);
    blocksMatch_ = BlocksMatch(field);
    MoveBoard snapshot;
    const bool snapped = !bySquares && snapshot.Build(field, colours, tutorialOnly, blocksMatch_);
    bool searched = false;
    skippedColours_ = false;
    for (int colour = 0; colour < colours; ++colour) {
        if (changeTipAI && engine().random().player.Range(0, 2) == 0) {
            skippedColours_ = true;
            continue;
        }
        if (SearchColour(field, colour, tutorialOnly, snapped ? &snapshot : nullptr)) return true;
        searched = true;
    }
    // What the last search square left behind, as the square-by-square walk leaves it.
    if (searched && snapped && snapshot.SearchSquares() != 0) {
        vDirection = {};
        currentCombineType = CombineType::VShape;
    }
    currentPreCombine.clear();
    return false;
}

bool AI::SearchColour(FieldBoard& field, int colour, bool tutorialOnly, const MoveBoard* snapshot) {
    if (!snapshot) {
        for (int col = 0; col < field.maxCols(); ++col)
            for (int row = 0; row < field.maxRows(); ++row) {
                Square* s = field.GetSquare(col, row, false);
                if (s && s->CanGoOut() && s->item && TryFamilies(*s, colour, tutorialOnly)) return true;
            }
        return false;
    }
    for (MoveBoard::Bits candidates = snapshot->Candidates(colour); candidates != 0;
         candidates &= candidates - 1) {
        const int cell = MoveBoard::LowestCell(candidates);
        Square* s = field.GetSquare(cell / snapshot->rows(), cell % snapshot->rows(), false);
        if (s && TryFamilies(*s, colour, tutorialOnly)) return true;
        engine::Log("AI: the snapshot offered a square without a move");
    }
    return false;
}

bool AI::TryFamilies(Square& square, int colour, bool tutorialOnly) {
    vDirection = {};
    currentCombineType = CombineType::LShape;
    return LineMove(square, colour, tutorialOnly) ||
           (blocksMatch_ && BlockMove(square, colour, tutorialOnly)) ||
           GapMove(square, colour, tutorialOnly) || SpecialPair(square);
}

bool AI::CheckSquare(Square* square, int color, bool moveThis, bool tutorialOnly) {
    if (!square || !square->item) return false;
    Item& piece = *square->item;
    if (piece.color != color || !MoveBoard::CountsForColour(piece)) return false;
    if (tutorialOnly && !piece.tutorialUsableItem) return false;
    if (moveThis && !square->CanGoOut()) return false;
    currentPreCombine.push_back(&piece);
    return true;
}

void AI::Found(Item* mover, engine::Vector3 direction) {
    tipItem = mover ? mover->handle<Item>() : engine::Handle<Item>{};
    vDirection = direction;
}

bool AI::LineMove(Square& s, int colour, bool tutorialOnly) {
    for (const auto& move : kLineMoves) {
        currentPreCombine.clear();
        Square* mover = Look(&s, move.mover);
        Square* first = Look(&s, move.line);
        Square* second = Look(first, move.line);
        if (CheckSquare(mover, colour, true, tutorialOnly) &&
            CheckSquare(first, colour, false, tutorialOnly) &&
            CheckSquare(second, colour, false, tutorialOnly) && s.CanGoInto()) {
            Found(mover->item, Towards(move.mover));
            return true;
        }
    }
    currentPreCombine.clear();
    return false;
}

bool AI::BlockMove(Square& s, int colour, bool tutorialOnly) {
    // NOTE: a template needs all nine cells inside the field, so a search square on the edge
    // never completes a block.
    if (s.col < 1 || s.row < 1 || s.col + 1 >= maxCol || s.row + 1 >= maxRow) return false;
    for (const char* grid : kBlockTemplates) {
        currentPreCombine.clear();
        int moverCell = 0;
        while (grid[moverCell] != '2') ++moverCell;
        const Step step{moverCell % 3 - 1, moverCell / 3 - 1};
        Square* mover = Look(&s, step);
        // The mover is collected first: it is the piece the hint and the autoplay move.
        bool ok = CheckSquare(mover, colour, true, tutorialOnly) && mover->CanGoInto();
        for (int cell = 0; ok && cell < 9; ++cell)
            if (grid[cell] == '1') ok = CheckSquare(TemplateCell(s, cell), colour, false, tutorialOnly);
        if (ok) {
            Found(currentPreCombine.front(), Towards(step));
            return true;
        }
    }
    currentPreCombine.clear();
    return false;
}

bool AI::GapMove(Square& s, int colour, bool tutorialOnly) {
    currentCombineType = CombineType::VShape;
    currentPreCombine.clear();
    std::array<Square*, 4> matched{};
    int count = 0;
    for (std::size_t i = 0; i < kSides.size(); ++i) {
        Square* side = Look(&s, kSides[i]);
        if (CheckSquare(side, colour, false, tutorialOnly)) {
            matched[i] = side;
            ++count;
        }
    }
    // Four matching sides are left alone: pulling one of them in is not looked for.
    if (count != 3 || !s.CanGoInto() || !s.CanGoOut()) return false;
    const bool verticalPair = matched[0] && matched[1];
    const std::size_t single = verticalPair ? (matched[2] ? 2 : 3) : (matched[0] ? 0 : 1);
    Square* mover = matched[single];
    if (!mover->CanGoOut()) return false;
    Found(mover->item, Towards(kSides[single]));
    return true;
}

bool AI::SpecialPair(Square& s) {
    // Tried only when the gap count above collected at most two pieces.
    Item* piece = s.item;
    if (!piece || currentPreCombine.size() > 2) return false;
    if (piece->currentType == ItemsTypes::NONE || piece->currentType == ItemsTypes::TimeBomb) return false;
    if (!piece->Combinable || !piece->CombinableWithBonus || !s.CanGoInto() || !s.CanGoOut()) return false;
    for (const Step side : kSides) {
        Square* n = Look(&s, side);
        Item* other = n ? n->item : nullptr;
        if (!other || other->currentType == ItemsTypes::NONE || !other->CombinableWithBonus) continue;
        if (!other->Combinable || !n->CanGoOut()) return false;
        currentPreCombine = {other, piece};
        Found(other, Towards(side));
        return true;
    }
    return false;
}

bool AI::FindColourBombMove(FieldBoard& field) {
    for (Item* bomb : field.GetItems(false, nullptr, true)) {
        if (bomb->currentType != ItemsTypes::MULTICOLOR) continue;
        Square* square = bomb->square;
        if (!square || !square->CanGoOut() || !bomb->CombinableWithBonus) return false;
        for (const Step side : kSides) {
            // NOTE: a wall closes the side here as it does for a swap, so the hint is a move the
            // player can make.
            Square* n = Look(square, side);
            // NOTE: a neighbour the swap would glide back (an ingredient, a spiral, a bottle, a
            // piece that takes no pair) is passed over, or the hint and the autoplay would offer
            // that swap for ever on a board whose only move is the colour bomb.
            if (!n || !n->item || !StandsWithColourBomb(*n->item)) continue;
            if (!n->CanGoOut()) return false;
            currentPreCombine = {n->item, bomb};
            // NOTE: the fallback names its own mover, so the autoplay never drags a piece of an
            // older hint in a stale direction.
            Found(n->item, Towards(side));
            return true;
        }
        return false;
    }
    return false;
}

}  // namespace Zestora::Scripts::Level
