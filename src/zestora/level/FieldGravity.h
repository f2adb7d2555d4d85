#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Zestora::Scripts::Items {
class Item;
}

namespace Zestora::Scripts::Level {

class FieldBoard;
class Square;

// Falling and refilling of the field on the same object. It works in fixed physics steps only,
// so where the pieces end up depends on game time alone, never on the frame rate.
//
// A piece belongs to its destination square from the moment it starts to move: the square it
// leaves is free at once, so a whole column falls together. A piece flagged `falling` glides
// towards its own square; when it gets there it moves on or lands.
//
// Each step, in this order:
//  1. pieces in motion advance; arrivals keep the distance they had left;
//  2. straight falls: a piece moves to its square's next square (Square::GetNextSquare) when
//     that one can take a piece and is empty; empty entry squares receive a new piece that
//     starts one square before the entry; repeated until nothing changes;
//  3. diagonal slides: a piece whose straight way is blocked (no next square, a block, or a
//     piece that rests there) may slide to the square beside its next square, on either side
//     (left of the fall direction first), when that square is empty and no straight fall
//     will ever fill it (it lies under a block, a locked piece or outside every entry's
//     reach); the way around the corner must not cross a wall; then back to 2;
//  4. arrivals that found no way on land.
// Nothing moves while the controller holds falling (StopFall).
class FieldGravity : public engine::Component {
public:
    // World units a falling piece covers per second.
    static constexpr float kFallSpeed = 15.0f;
    // Pieces landing closer together than this in game time make one landing sound.
    static constexpr double kFallSoundGap = 0.12;

    // New pieces enter at the entry squares; off: only the pieces present fall.
    bool refill = true;

    void FixedUpdate() override;
    // One step of `dt` seconds (FixedUpdate calls it; tests and tools may too).
    void Step(float dt);

    // Nothing falls, nothing is destroying, no square waits for a piece and the next step would
    // move nothing.
    [[nodiscard]] bool IsStill() const;
    // The next step would start a fall, a slide or an entry.
    [[nodiscard]] bool WouldMove() const;
    // Some piece of the field is moving.
    [[nodiscard]] bool AnyFalling() const;

    // The field's gravity, added when missing.
    static FieldGravity& Of(FieldBoard& field);

private:
    struct Arrival {
        Items::Item* item;
        float leftover;
    };
    // What a square's place on the field decides about falls; it changes only when the field's
    // layout does, so it is worked out once and reused step after step.
    struct Geometry {
        Square* next = nullptr;                    // Square::GetNextSquare
        Square* diagonal[2] = {nullptr, nullptr};  // slide targets, left first, corner not walled
        const Square* upstream = nullptr;          // the square whose straight fall leads here
    };
    // The layout facts the geometry is worked out from; any change to them rebuilds it.
    struct Shape {
        const Square* square = nullptr;
        bool none = true;
        engine::Vector2 direction{};
        std::vector<engine::Vector2> walls;
        bool operator==(const Shape&) const = default;
    };
    // Marks for the step under way, one per square; all clear between steps.
    enum Mark : unsigned char { kMoved = 1, kArrived = 2 };

    [[nodiscard]] FieldBoard* field() const;
    [[nodiscard]] bool Held() const;
    // Brings the cached geometry up to date with the field's layout.
    void Refresh(const FieldBoard& board) const;
    [[nodiscard]] int IndexOf(const Square& s) const;
    [[nodiscard]] const Geometry& GeometryOf(const Square& s) const;
    void Advance(FieldBoard& board, float distance);
    [[nodiscard]] bool StraightPass(FieldBoard& board);
    [[nodiscard]] bool DiagonalPass(FieldBoard& board);
    // Moves a piece towards its square; the distance left over on arrival, or -1 on the way.
    static float Advance1(Items::Item& item, float distance);
    [[nodiscard]] bool Ready(const Items::Item& item) const;
    [[nodiscard]] bool CanLeave(const Items::Item& item) const;
    [[nodiscard]] bool BlockedStraight(const Square& from) const;
    [[nodiscard]] Square* DiagonalTarget(const Square& from) const;
    [[nodiscard]] bool FedStraight(const Square& square) const;
    [[nodiscard]] bool Spawn(FieldBoard& board, Square& entry);
    void MoveTo(Items::Item& item, Square& to);
    void Mark(const Square& s, unsigned char mark);
    void PlayLandingSound();

    mutable engine::Handle<FieldBoard> board_;
    std::vector<Arrival> arrivals_;
    std::vector<unsigned char> marks_;
    mutable const FieldBoard* shapeBoard_ = nullptr;
    mutable int shapeRows_ = -1;
    mutable int shapeCols_ = -1;
    mutable std::vector<Shape> shape_;
    mutable std::vector<Geometry> geometry_;
    double lastLandingSound_ = -1;
};

}  // namespace Zestora::Scripts::Level
