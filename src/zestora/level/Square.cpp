#include "zestora/level/Square.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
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
    return {static_cast<int>(std::lround(v.x)), -static_cast<int>(std::lround(v.y))};
}

bool SameSide(engine::Vector2 a, engine::Vector2 b) {
    const Step sa = ToStep(a);
    const Step sb = ToStep(b);
    return sa.dc == sb.dc && sa.dr == sb.dr;
}

}  // namespace

void Square::OnDestroy() {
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
    const int limit = field->maxRows() * field->maxCols();
    for (int steps = 0; steps < limit && s && !s->isEnterPoint; ++steps) {
        const Step back = ToStep(-s->direction);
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
        if (IsSolidType(prev->GetSubSquare()->type)) return true;
        s = prev;
    }
    return false;
}

void Square::DestroyBlock(bool /*destroyTarget*/, bool /*useExpload*/) {
    if (subSquares.empty()) return;
    Square* top = subSquares.back();
    if (top->undestroyable) return;
    if (--top->layer > 0) return;
    subSquares.pop_back();
    top->gameObject().Destroy();
}

void Square::SetType(SquareTypes newType, int sqLayer, SquareTypes obstacleType, int obLayer) {
    for (Square* sub : subSquares) sub->gameObject().Destroy();
    subSquares.clear();
    type = newType;
    canMoveOut = true;
    undestroyable = false;
    auto lay = [this](SquareTypes t, int layers) {
        auto& object = gameObject().scene().CreateObject(std::string(SquareTypesName(t)), &transform());
        auto& sub = object.AddComponent<Square>();
        sub.type = t;
        sub.row = row;
        sub.col = col;
        sub.field = field;
        sub.layer = layers < 1 ? 1 : layers;
        sub.canMoveOut = !IsSolidType(t) && !IsLockingType(t);
        sub.undestroyable = t == SquareTypes::UndestrBlock;
        subSquares.push_back(&sub);
    };
    if (newType != SquareTypes::NONE && newType != SquareTypes::EmptySquare) lay(newType, sqLayer);
    if (newType != SquareTypes::NONE && obstacleType != SquareTypes::NONE) lay(obstacleType, obLayer);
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
        return next->IsDirectionRestricted(-direction) ? nullptr : next;
    }
    return nullptr;
}

bool Square::IsSolidType(SquareTypes t) {
    switch (t) {
        case SquareTypes::SolidBlock:
        case SquareTypes::ThrivingBlock:
        case SquareTypes::SpiralBlock:
        case SquareTypes::UndestrBlock:
        case SquareTypes::BigBlock:
        case SquareTypes::ShuiPingZi:
        case SquareTypes::Box:
        case SquareTypes::Bug:
        case SquareTypes::Gift_shu:
        case SquareTypes::Gift_shu_1:
            return true;
        default:
            return false;
    }
}

bool Square::IsLockingType(SquareTypes t) {
    return t == SquareTypes::WireBlock || t == SquareTypes::Honey;
}

}  // namespace Zestora::Scripts::Level
