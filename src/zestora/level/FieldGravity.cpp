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
#include "zestora/system/SoundBase.h"

namespace Zestora::Scripts::Level {
namespace {

using Items::Item;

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

// Where a piece blocked on `from` could slide, one entry per side (left first): squares of the
// field beside the next square that can be reached round the corner without crossing a wall.
void DiagonalCandidates(const FieldBoard& board, const Square& from, Square* (&out)[2]) {
    out[0] = out[1] = nullptr;
    const GridStep d = ToStep(from.direction);
    if (d.dc == 0 && d.dr == 0) return;
    int k = 0;
    for (const engine::Vector2 side : Sides(from.direction)) {
        Square*& slot = out[k++];
        const GridStep p = ToStep(side);
        Square* target = board.GetSquare(from.col + d.dc + p.dc, from.row + d.dr + p.dr, false);
        if (!target || target->IsNone()) continue;
        const Square* beside = from.GetOpenNeighbour(side);
        const Square* ahead = from.GetOpenNeighbour(from.direction);
        const bool open = (beside && beside->GetOpenNeighbour(from.direction) == target) ||
                          (ahead && ahead->GetOpenNeighbour(side) == target);
        if (open) slot = target;
    }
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
    if (FieldBoard* cached = board_.get()) return cached;
    FieldBoard* board = gameObject().GetComponent<FieldBoard>();
    board_ = board ? board->handle<FieldBoard>() : engine::Handle<FieldBoard>{};
    return board;
}

bool FieldGravity::Held() const {
    const auto* controller = Core::LevelManager::THIS;
    return controller && controller->StopFall();
}

void FieldGravity::Refresh(const FieldBoard& board) const {
    const auto& squares = board.squaresArray;
    bool same = shapeBoard_ == &board && shapeRows_ == board.fieldData.maxRows &&
                shapeCols_ == board.fieldData.maxCols && shape_.size() == squares.size();
    for (std::size_t i = 0; same && i < squares.size(); ++i) {
        const Square* s = squares[i];
        const Shape& known = shape_[i];
        same = known.square == s && (!s || (known.none == s->IsNone() && known.direction == s->direction &&
                                            known.walls == s->directionRestriction));
    }
    if (same) return;
    shapeBoard_ = &board;
    shapeRows_ = board.fieldData.maxRows;
    shapeCols_ = board.fieldData.maxCols;
    shape_.assign(squares.size(), Shape{});
    geometry_.assign(squares.size(), Geometry{});
    for (std::size_t i = 0; i < squares.size(); ++i) {
        const Square* s = squares[i];
        Shape& shape = shape_[i];
        shape.square = s;
        if (!s) continue;
        shape.none = s->IsNone();
        shape.direction = s->direction;
        shape.walls = s->directionRestriction;
        Geometry& g = geometry_[i];
        g.next = s->GetNextSquare();
        g.upstream = Upstream(board, *s);
        DiagonalCandidates(board, *s, g.diagonal);
    }
}

int FieldGravity::IndexOf(const Square& s) const {
    const std::size_t count = shape_.size();
    const long index = static_cast<long>(s.row) * shapeCols_ + s.col;
    if (s.row >= 0 && s.col >= 0 && s.col < shapeCols_ && index < static_cast<long>(count) &&
        shape_[static_cast<std::size_t>(index)].square == &s)
        return static_cast<int>(index);
    for (std::size_t i = 0; i < count; ++i)
        if (shape_[i].square == &s) return static_cast<int>(i);
    return -1;
}

const FieldGravity::Geometry& FieldGravity::GeometryOf(const Square& s) const {
    const int index = IndexOf(s);
    if (index >= 0) return geometry_[static_cast<std::size_t>(index)];
    // A square that is not on this field (should not happen): no way in or out.
    static const Geometry kNowhere{};
    return kNowhere;
}

void FieldGravity::Mark(const Square& s, unsigned char mark) {
    const int index = IndexOf(s);
    if (index >= 0 && static_cast<std::size_t>(index) < marks_.size())
        marks_[static_cast<std::size_t>(index)] |= mark;
}

void FieldGravity::FixedUpdate() {
    Step(engine().clock().fixedDeltaTime());
}

void FieldGravity::Step(float dt) {
    FieldBoard* board = field();
    if (!board || Held()) return;
    // Nothing can move into a square that is taken or off the field: a full field has
    // nothing to do beyond the pieces already on their way, and a full field at rest nothing.
    bool room = false;
    bool flying = false;
    for (const Square* s : board->squaresArray) {
        if (!s) continue;
        if (const Item* item = s->item)
            flying = flying || (item->falling && !item->destroying);
        else if (!s->IsNone())
            room = true;
    }
    if (!room && !flying) return;
    Refresh(*board);
    marks_.assign(board->squaresArray.size(), 0);
    arrivals_.clear();
    Advance(*board, kFallSpeed * dt);
    for (const Arrival& a : arrivals_)
        if (a.item->square) Mark(*a.item->square, kArrived);
    if (room) {
        const std::size_t guard = board->squaresArray.size() * 4 + 4;
        for (std::size_t round = 0; round < guard; ++round) {
            while (StraightPass(*board)) {
            }
            if (!DiagonalPass(*board)) break;
        }
    }
    bool landed = false;
    for (const Arrival& a : arrivals_) {
        const Square* at = a.item->square;
        const int index = at ? IndexOf(*at) : -1;
        if (index >= 0 && static_cast<std::size_t>(index) < marks_.size() &&
            (marks_[static_cast<std::size_t>(index)] & kMoved)) {
            Advance1(*a.item, a.leftover);
        } else {
            a.item->falling = false;
            a.item->anim.SetTrigger("land");
            landed = true;
        }
    }
    arrivals_.clear();
    marks_.clear();
    if (landed) PlayLandingSound();
}

void FieldGravity::PlayLandingSound() {
    const double now = engine().clock().fixedTime();
    if (lastLandingSound_ >= 0 && now - lastLandingSound_ < kFallSoundGap) return;
    lastLandingSound_ = now;
    System::SoundBase::Play(engine(), "fall");
}

void FieldGravity::Advance(FieldBoard& board, float distance) {
    for (Square* s : board.squaresArray) {
        Item* item = s ? s->item : nullptr;
        if (!item || !item->falling || item->destroying) continue;
        const float left = Advance1(*item, distance);
        if (left >= 0) arrivals_.push_back({item, left});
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

// A piece that moved in this step sits on its new square until the step ends, and only a piece
// that moved or arrived carries a mark, so the marks of its square tell its state.
bool FieldGravity::Ready(const Item& item) const {
    if (item.destroying || item.dragThis) return false;
    unsigned char mark = 0;
    if (!marks_.empty() && item.square) {
        const int index = IndexOf(*item.square);
        if (index >= 0 && static_cast<std::size_t>(index) < marks_.size())
            mark = marks_[static_cast<std::size_t>(index)];
    }
    if (mark & kMoved) return false;
    return !item.falling || (mark & kArrived);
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
            Square* next = GeometryOf(*s).next;
            if (next && !next->item && CanLeave(*item) && next->CanGoInto()) {
                MoveTo(*item, *next);
                changed = true;
            }
        }
        if (!s->item && s->isEnterPoint && refill && s->CanGoInto()) changed |= Spawn(board, *s);
    }
    return changed;
}

bool FieldGravity::DiagonalPass(FieldBoard& board) {
    for (auto it = board.squaresArray.rbegin(); it != board.squaresArray.rend(); ++it) {
        Square* s = *it;
        Item* item = s ? s->item : nullptr;
        if (!item) continue;
        const Geometry& g = GeometryOf(*s);
        // Only an empty square can take a sliding piece; most pieces have none beside them.
        if (!(g.diagonal[0] && !g.diagonal[0]->item) && !(g.diagonal[1] && !g.diagonal[1]->item)) continue;
        if (!CanLeave(*item) || !BlockedStraight(*s)) continue;
        if (Square* target = DiagonalTarget(*s)) {
            MoveTo(*item, *target);
            // One slide at a time: straight falls into the square it left go first.
            return true;
        }
    }
    return false;
}

bool FieldGravity::BlockedStraight(const Square& from) const {
    Square* next = GeometryOf(from).next;
    if (!next || !next->CanGoInto()) return true;
    const Item* below = next->item;
    // A piece still on its way down may move on when it arrives; wait for it.
    return below && !below->falling && !below->destroying;
}

Square* FieldGravity::DiagonalTarget(const Square& from) const {
    for (Square* target : GeometryOf(from).diagonal) {
        if (!target || target->item || !target->CanGoInto()) continue;
        if (FedStraight(*target)) continue;
        return target;
    }
    return nullptr;
}

bool FieldGravity::FedStraight(const Square& square) const {
    const Square* s = &square;
    const std::size_t limit = shape_.size();
    for (std::size_t step = 0; step < limit; ++step) {
        if (s->isEnterPoint && refill) return true;
        const Square* up = GeometryOf(*s).upstream;
        if (!up || !up->IsFree()) return false;
        // A piece that is going away leaves the way open for what comes after it.
        if (const Item* item = up->item; item && !item->destroying) return up->CanGoOut();
        s = up;
    }
    return false;
}

bool FieldGravity::Spawn(FieldBoard& board, Square& entry) {
    const int color = engine().random().game.Range(0, ColorCount(board));
    Item& item = Item::Create(entry, color, Items::ItemsTypes::NONE);
    const float w = FieldBoard::SquareWidth();
    const engine::Vector3 back{-entry.direction.x * w, -entry.direction.y * w, 0};
    item.transform().position(entry.transform().position() + back);
    item.falling = true;
    item.justCreatedItem = true;
    if (board.levelData) board.levelData->SetItemTarget(item);
    Mark(entry, kMoved);
    return true;
}

void FieldGravity::MoveTo(Item& item, Square& to) {
    if (item.square) item.square->item = nullptr;
    item.square = &to;
    to.item = &item;
    item.falling = true;
    Mark(to, kMoved);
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
    Refresh(*board);
    for (const Square* s : board->squaresArray) {
        if (!s || s->IsNone()) continue;
        if (const Item* item = s->item) {
            const Square* next = GeometryOf(*s).next;
            const bool fall = next && !next->item && next->CanGoInto();
            if (!fall && !DiagonalTarget(*s)) continue;
            if (!CanLeave(*item)) continue;
            if (fall) return true;
            if (BlockedStraight(*s) && DiagonalTarget(*s)) return true;
        } else if (s->isEnterPoint && refill && s->CanGoInto()) {
            return true;
        }
    }
    return false;
}

}  // namespace Zestora::Scripts::Level
