/*
 * Answers what a piece may do on a square and where it falls next. Blocks are stacked in
 * subSquares, and the checks for leaving and entering look at the topmost one, or at the square
 * itself when the stack is empty. World vectors are turned into column and row steps, which the
 * neighbour lookup, the wall checks and the walks along the fall direction share.
 */
#include "zestora/level/Square.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "zestora/blocks/BlockKind.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"

namespace Zestora::Scripts::Level {
namespace {

struct Step {
    int dc = 0;
    int dr = 0;
};

// World vector to a grid step: x is the column, y points up (towards row - 1).
Step ToStep(engine::Vector2 v) {
    // Rounding absorbs float error: (0, -0.9999) gives dc 0, dr 1, the next row.
    return {static_cast<int>(std::lround(v.x)), -static_cast<int>(std::lround(v.y))};
}

bool SameSide(engine::Vector2 a, engine::Vector2 b) {
    const Step sa = ToStep(a);
    const Step sb = ToStep(b);
    return sa.dc == sb.dc && sa.dr == sb.dr;
}

}  // namespace

void Square::OnDestroy() {
    // The piece may already point at another square, so its link is cleared only while it still
    // leads here.
    if (item && item->square == this) item->square = nullptr;
    item = nullptr;
}

Square* Square::GetSubSquare() {
    return subSquares.empty() ? this : subSquares.back();
}
const Square* Square::GetSubSquare() const {
    return subSquares.empty() ? this : subSquares.back();
}

bool Square::CanGoOut() const {
    const Square* sub = GetSubSquare();
    return sub && sub->canMoveOut && !sub->undestroyable;
}

bool Square::IsFree() const {
    return !IsNone() && !IsSolidType(GetSubSquare()->type);
}

bool Square::CanGoInto() const {
    return IsFree() && !IsLockingType(GetSubSquare()->type);
}

bool Square::IsHaveSolidAbove() const {
    if (!field) return false;
    const Square* s = this;
    // Directions can form a loop; no path without repeats is longer than the number of cells, so
    // this bound ends the walk.
    const int limit = field->maxRows() * field->maxCols();
    for (int steps = 0; steps < limit && s && !s->isEnterPoint; ++steps) {
        const Step back = ToStep(-s->direction);
        // For the usual direction (0, -1) this gives dr -1, the row above. A zero direction has no
        // way back and would keep the loop below in place.
        if (back.dc == 0 && back.dr == 0) return false;
        const Square* prev = nullptr;
        for (int c = s->col + back.dc, r = s->row + back.dr; field->fieldData.InBounds(c, r);
             c += back.dc, r += back.dr) {
            const Square* candidate = field->GetSquare(c, r, false);
            if (candidate && !candidate->IsNone()) {
                prev = candidate;
                break;
            }
        }
        if (!prev) return false;
        // A block, or a cage holding its piece, stops everything from coming down past it.
        if (IsSolidType(prev->GetSubSquare()->type) || IsLockingType(prev->GetSubSquare()->type)) return true;
        s = prev;
    }
    return false;
}

Square* Square::GetNeighbour(engine::Vector2 side) const {
    if (!field) return nullptr;
    const Step s = ToStep(side);
    return field->GetSquare(col + s.dc, row + s.dr, false);
}

bool Square::IsDirectionRestricted(engine::Vector2 side) const {
    for (const auto& wall : directionRestriction)
        if (SameSide(wall, side)) return true;
    return false;
}

Square* Square::GetOpenNeighbour(engine::Vector2 side) const {
    Square* n = GetNeighbour(side);
    // A wall may be recorded on either of the two squares, so both sides of the shared edge are
    // checked.
    if (!n || IsDirectionRestricted(side) || n->IsDirectionRestricted(-side)) return nullptr;
    return n;
}

Square* Square::GetNextSquare() const {
    if (!field) return nullptr;
    const Step s = ToStep(direction);
    if ((s.dc == 0 && s.dr == 0) || IsDirectionRestricted(direction)) return nullptr;
    for (int c = col + s.dc, r = row + s.dr; field->fieldData.InBounds(c, r); c += s.dc, r += s.dr) {
        Square* next = field->GetSquare(c, r, false);
        if (!next || next->IsNone()) continue;
        // The wall facing back is checked on the square landed on, which may lie several cells
        // away past a gap.
        return next->IsDirectionRestricted(-direction) ? nullptr : next;
    }
    return nullptr;
}

bool Square::IsSolidType(SquareTypes t) {
    return Blocks::BlockKind::Of(t).IsFill();
}

bool Square::IsLockingType(SquareTypes t) {
    return Blocks::BlockKind::Of(t).IsCover();
}

}  // namespace Zestora::Scripts::Level
