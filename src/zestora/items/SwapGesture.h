#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Engine;
}
namespace Zestora::Scripts::Level {
class FieldBoard;
}

namespace Zestora::Scripts::Items {

// One swap as tools write it, "column,row,direction": L and R towards column - 1 and + 1,
// U towards row - 1 and D towards row + 1.
struct SwapMove {
    int col = 0;
    int row = 0;
    char direction = 'R';

    // The move as text again ("3,4,D").
    [[nodiscard]] std::string Text() const;
    // The neighbour's column and row.
    [[nodiscard]] int TargetCol() const;
    [[nodiscard]] int TargetRow() const;
};

// Makes a swap the way a player does: a press on the piece, a drag towards the neighbour and a
// release, fed into the engine's input with frames run in between. Replays and other headless
// tools use it, so their moves go through the same input path as a finger.
class SwapGesture {
public:
    // Parses "C,R,D"; nothing for anything else.
    [[nodiscard]] static std::optional<SwapMove> Parse(std::string_view text);
    // Why the move cannot be made on the field (it names no piece, or its neighbour lies outside
    // the field), or an empty text when it can.
    [[nodiscard]] static std::string Check(const Level::FieldBoard& field, const SwapMove& move);
    // Feeds the gesture and runs the three frames it needs (press, drag, release). False, with
    // nothing fed, when Check() refuses the move.
    static bool Perform(engine::Engine& engine, const Level::FieldBoard& field, const SwapMove& move);

    // The screen point of a world point, through the main camera (headless boards without a
    // camera use world units as they are, as the pieces read the pointer then).
    [[nodiscard]] static engine::Vector2 ToScreen(engine::Engine& engine, engine::Vector3 world);
};

}  // namespace Zestora::Scripts::Items
