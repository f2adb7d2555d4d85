#include "zestora/level/FieldGravity.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Engine.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/LevelData.h"
#include "zestora/level/Square.h"

namespace Zestora::Scripts::Level {
namespace {

using Items::Item;

bool Contains(const std::vector<Item*>& list, const Item* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Left and right of a fall direction (world vectors), left first.
std::array<engine::Vector2, 2> Sides(engine::Vector2 d) {
    return {engine::Vector2{d.y, -d.x}, {-d.y, d.x}};
}

struct GridStep {
    int dc = 0;
    int dr = 0;
};

// World vector to a grid step: x is the column, y points up (towards row - 1).
GridStep ToStep(engine::Vector2 v) {
    return {static_cast<int>(std::lround(v.x)), -static_cast<int>(std::lround(v.y))};
}

// The square whose straight fall leads into `s`: the first square of the field against the
// fall direction of `s` (holes are crossed), when its own fall points at `s`.
const Square* Upstream(const FieldBoard& board, const Square& s) {
    const GridStep back = ToStep(-s.direction);
    if (back.dc == 0 && back.dr == 0) return nullptr;
    for (int c = s.col + back.dc, r = s.row + back.dr; board.fieldData.InBounds(c, r);
         c += back.dc, r += back.dr) {
        const Square* candidate = board.GetSquare(c, r, false);
        if (!candidate || candidate->IsNone()) continue;
        return candidate->GetNextSquare() == &s ? candidate : nullptr;
    }
    return nullptr;
}

int ColorCount(const FieldBoard& board) {
    const int colors = board.levelData ? board.levelData->colorLimit : 4;
    return colors < 1 ? 1 : colors;
}

}  // namespace

FieldGravity& FieldGravity::Of(FieldBoard& field) {
    if (auto* existing = field.gameObject().GetComponent<FieldGravity>()) return *existing;
    return field.gameObject().AddComponent<FieldGravity>();
}

FieldBoard* FieldGravity::field() const {
    return gameObject().GetComponent<FieldBoard>();
}

bool FieldGravity::Held() const {
    const auto* controller = Core::LevelManager::THIS;
    return controller && controller->StopFall();
}

void FieldGravity::FixedUpdate() {
    Step(engine().clock().fixedDeltaTime());
}

void FieldGravity::Step(float dt) {
    FieldBoard* board = field();
    if (!board || Held()) return;
    std::vector<Arrival> arrivals;
    Advance(kFallSpeed * dt, arrivals);
    moved_.clear();
    arrived_.clear();
    for (const Arrival& a : arrivals) arrived_.push_back(a.item);
    const std::size_t guard = board->squaresArray.size() * 4 + 4;
    for (std::size_t round = 0; round < guard; ++round) {
        while (StraightPass(*board)) {
        }
        if (!DiagonalPass(*board)) break;
    }
    for (const Arrival& a : arrivals) {
        if (Contains(moved_, a.item)) {
            Advance1(*a.item, a.leftover);
        } else {
            a.item->falling = false;
            a.item->anim.SetTrigger("land");
        }
    }
    moved_.clear();
    arrived_.clear();
}

void FieldGravity::Advance(float distance, std::vector<Arrival>& arrivals) {
    FieldBoard* board = field();
    for (Square* s : board->squaresArray) {
        Item* item = s ? s->item : nullptr;
        if (!item || !item->falling || item->destroying) continue;
        const float left = Advance1(*item, distance);
        if (left >= 0) arrivals.push_back({item, left});
    }
}

float FieldGravity::Advance1(Item& item, float distance) {
    const engine::Vector3 target = item.square->transform().position();
    const engine::Vector3 from = item.transform().position();
    const engine::Vector3 gap = target - from;
    const float length = gap.Magnitude();
    if (length <= distance) {
        item.transform().position(target);
        return distance - length;
    }
    item.transform().position(from + gap * (distance / length));
    return -1;
}

bool FieldGravity::Ready(const Item& item) const {
    if (item.destroying || item.dragThis || Contains(moved_, &item)) return false;
    return !item.falling || Contains(arrived_, &item);
}

bool FieldGravity::CanLeave(const Item& item) const {
    return Ready(item) && item.square->CanGoOut();
}

bool FieldGravity::StraightPass(FieldBoard& board) {
    bool changed = false;
    // Back to front: with the usual downward fall the lowest rows go first, so a column moves
    // as one train in the first sweep.
    for (auto it = board.squaresArray.rbegin(); it != board.squaresArray.rend(); ++it) {
        Square* s = *it;
        if (!s || s->IsNone()) continue;
        if (Item* item = s->item) {
            if (!CanLeave(*item)) continue;
            Square* next = s->GetNextSquare();
            if (next && !next->item && next->CanGoInto()) {
                MoveTo(*item, *next);
                changed = true;
            }
        }
        if (!s->item && s->isEnterPoint && refill && s->CanGoInto()) changed |= Spawn(*s);
    }
    return changed;
}

bool FieldGravity::DiagonalPass(FieldBoard& board) {
    for (auto it = board.squaresArray.rbegin(); it != board.squaresArray.rend(); ++it) {
        Square* s = *it;
        Item* item = s ? s->item : nullptr;
        if (!item || !CanLeave(*item) || !BlockedStraight(*s)) continue;
        if (Square* target = DiagonalTarget(*s)) {
            MoveTo(*item, *target);
            // One slide at a time: straight falls into the square it left go first.
            return true;
        }
    }
    return false;
}

bool FieldGravity::BlockedStraight(const Square& from) const {
    Square* next = from.GetNextSquare();
    if (!next || !next->CanGoInto()) return true;
    const Item* below = next->item;
    // A piece still on its way down may move on when it arrives; wait for it.
    return below && !below->falling && !below->destroying;
}

Square* FieldGravity::DiagonalTarget(const Square& from) const {
    const FieldBoard* board = field();
    const GridStep d = ToStep(from.direction);
    if (d.dc == 0 && d.dr == 0) return nullptr;
    for (const engine::Vector2 side : Sides(from.direction)) {
        const GridStep p = ToStep(side);
        Square* target = board->GetSquare(from.col + d.dc + p.dc, from.row + d.dr + p.dr, false);
        if (!target || target->IsNone() || target->item || !target->CanGoInto()) continue;
        // Round the corner one way or the other without crossing a wall.
        const Square* beside = from.GetOpenNeighbour(side);
        const Square* ahead = from.GetOpenNeighbour(from.direction);
        const bool open = (beside && beside->GetOpenNeighbour(from.direction) == target) ||
                          (ahead && ahead->GetOpenNeighbour(side) == target);
        if (!open || FedStraight(*target)) continue;
        return target;
    }
    return nullptr;
}

bool FieldGravity::FedStraight(const Square& square) const {
    const FieldBoard* board = field();
    const Square* s = &square;
    const std::size_t limit = board->squaresArray.size();
    for (std::size_t step = 0; step < limit; ++step) {
        if (s->isEnterPoint && refill) return true;
        const Square* up = Upstream(*board, *s);
        if (!up || !up->IsFree()) return false;
        // A piece that is going away leaves the way open for what comes after it.
        if (const Item* item = up->item; item && !item->destroying) return up->CanGoOut();
        s = up;
    }
    return false;
}

bool FieldGravity::Spawn(Square& entry) {
    FieldBoard* board = field();
    const int color = engine().random().game.Range(0, ColorCount(*board));
    Item& item = Item::Create(entry, color, Items::ItemsTypes::NONE);
    const float w = FieldBoard::SquareWidth();
    const engine::Vector3 back{-entry.direction.x * w, -entry.direction.y * w, 0};
    item.transform().position(entry.transform().position() + back);
    item.falling = true;
    item.justCreatedItem = true;
    if (board->levelData) board->levelData->SetItemTarget(item);
    moved_.push_back(&item);
    return true;
}

void FieldGravity::MoveTo(Item& item, Square& to) {
    if (item.square) item.square->item = nullptr;
    item.square = &to;
    to.item = &item;
    item.falling = true;
    moved_.push_back(&item);
}

bool FieldGravity::AnyFalling() const {
    const FieldBoard* board = field();
    if (!board) return false;
    for (const Square* s : board->squaresArray)
        if (s && s->item && s->item->falling) return true;
    return false;
}

bool FieldGravity::IsStill() const {
    const FieldBoard* board = field();
    if (!board) return true;
    return !AnyFalling() && !board->DestroyingItemsExist() && board->GetEmptySquares().empty() &&
           !WouldMove();
}

bool FieldGravity::WouldMove() const {
    const FieldBoard* board = field();
    if (!board) return false;
    for (const Square* s : board->squaresArray) {
        if (!s || s->IsNone()) continue;
        if (const Item* item = s->item) {
            if (!CanLeave(*item)) continue;
            const Square* next = s->GetNextSquare();
            if (next && !next->item && next->CanGoInto()) return true;
            if (BlockedStraight(*s) && DiagonalTarget(*s)) return true;
        } else if (s->isEnterPoint && refill && s->CanGoInto()) {
            return true;
        }
    }
    return false;
}

}  // namespace Zestora::Scripts::Level
