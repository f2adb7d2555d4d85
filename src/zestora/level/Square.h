#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "zestora/blocks/BlockKind.h"
#include "zestora/level/FindSeparating.h"
#include "zestora/level/SquareTypes.h"

namespace Zestora::Scripts::Items {
class Item;
}

namespace Zestora::Scripts::Level {

class FieldBoard;

// One cell of a field. Directions are world vectors: x to the right (column + 1), y up (row - 1),
// so the usual fall direction (0, -1) points at the next row.
class Square : public engine::Component {
public:
    Items::Item* item = nullptr;
    int row = 0;
    int col = 0;
    SquareTypes type = SquareTypes::EmptySquare;
    bool canMoveOut = true;
    bool undestroyable = false;
    engine::Vector2 direction{0, -1};
    bool isEnterPoint = false;
    Square* enterSquare = nullptr;
    bool linkedEnterSquare = false;
    // Layered blocks on this square, topmost last (each is a Square on a child object).
    std::vector<Square*> subSquares;
    std::vector<Square*> squaresGroup;
    int orderInSequence = 0;
    // Sides of this square closed by a wall (world directions, as `direction`); a run or a fall
    // never crosses a closed side.
    std::vector<engine::Vector2> directionRestriction;
    // Layers left on a block square (a sub-square); 1 for a plain square.
    int layer = 1;
    // The field this square belongs to; null for a loose square in a test.
    FieldBoard* field = nullptr;
    // Frame of the last hit that took a layer here: one blast, beam or match takes at most one
    // layer off a square, however many of its parts reach it.
    std::int64_t lastHitFrame = -1;

    void OnDestroy() override;

    [[nodiscard]] bool IsNone() const { return type == SquareTypes::NONE; }
    [[nodiscard]] Square* GetSubSquare();
    [[nodiscard]] const Square* GetSubSquare() const;
    // A piece may be dragged out of this square.
    [[nodiscard]] bool CanGoOut() const;
    // The square can hold a piece: it is part of the field and no solid block fills it.
    [[nodiscard]] bool IsFree() const;
    // Walking against the fall direction up to the entry, some square is filled by a solid block.
    [[nodiscard]] bool IsHaveSolidAbove() const;
    // A falling piece may move into this square.
    [[nodiscard]] bool CanGoInto() const;
    // A special piece strikes the square (an explosion when `useExpload`, else a beam): the
    // topmost block takes a layer off when it feels such a hit. `destroyTarget` is kept for
    // callers; a broken block always counts for the targets.
    void DestroyBlock(bool destroyTarget = true, bool useExpload = false);
    // Takes one layer off the topmost block when that block feels `hit` and the square was not hit
    // in this frame yet; true when a layer went.
    bool Hit(Blocks::BlockHit hit);
    // Sets the square's type and lays `sqLayer` layers of it, then `obLayer` layers of `obstacleType`
    // (NONE: no obstacle) on top. Turning a square into jelly (JellyBlock with no obstacle) keeps
    // the cages and blocks already on it and slides the jelly in beneath them.
    void SetType(SquareTypes newType, int sqLayer, SquareTypes obstacleType, int obLayer);
    // Lays `layers` layers of block `t` on top of the square's blocks.
    Square& AddBlock(SquareTypes t, int layers);
    // The topmost block's kind (EmptySquare when the square has none).
    [[nodiscard]] SquareTypes TopType() const;
    // The square's floor (jelly, sugar, a source) under the piece, or null.
    [[nodiscard]] Square* Floor() const;
    // The jelly cannot be cleared here: the level asks to spread it.
    [[nodiscard]] bool SpreadsJelly() const;

    // The square `side` steps away (one of the four unit directions), or null outside the field.
    [[nodiscard]] Square* GetNeighbour(engine::Vector2 side) const;
    [[nodiscard]] Square* GetNeighborLeft() const { return GetNeighbour({-1, 0}); }
    [[nodiscard]] Square* GetNeighborRight() const { return GetNeighbour({1, 0}); }
    [[nodiscard]] Square* GetNeighborTop() const { return GetNeighbour({0, 1}); }
    [[nodiscard]] Square* GetNeighborBottom() const { return GetNeighbour({0, -1}); }
    [[nodiscard]] bool IsDirectionRestricted(engine::Vector2 side) const;
    // The neighbour across `side` when neither square closes that side, otherwise null.
    [[nodiscard]] Square* GetOpenNeighbour(engine::Vector2 side) const;
    // Where a piece on this square falls next: the first square of the field along `direction`,
    // crossing cells outside the field (NONE); null at the edge or behind a wall.
    [[nodiscard]] Square* GetNextSquare() const;

    // The same-coloured region around this square's piece when it holds at least `matches`
    // pieces, otherwise nothing (the match finder defines these two).
    [[nodiscard]] std::vector<Items::Item*> FindMatchesAround(
        FindSeparating separating = FindSeparating::NONE, int matches = 3,
        std::vector<Square*>* countedSquaresGlobal = nullptr);
    // Collects the pieces of `color` reachable from this square into `countedSquares`.
    std::vector<Items::Item*> FindMoreMatches(int color, std::vector<Square*>& countedSquares,
                                              FindSeparating separating,
                                              std::vector<Square*>* countedSquaresGlobal);

    // Block kinds that fill the square so that no piece can be on it.
    [[nodiscard]] static bool IsSolidType(SquareTypes t);
    // Block kinds laid over a piece that keep it in place.
    [[nodiscard]] static bool IsLockingType(SquareTypes t);
};

}  // namespace Zestora::Scripts::Level
