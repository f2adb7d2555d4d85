/*
 * Builds complete, playable boards in a headless engine for tests that need random filling and
 * falling pieces, and offers helpers to write, read and settle them. A test constructs a world
 * with a seed, builds a field from text rows, then compares the board as a string or runs frames
 * until gravity is at rest. Equal seeds are how tests repeat a board.
 */
#pragma once
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/Engine.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/FieldGravity.h"
#include "zestora/level/LevelData.h"
#include "zestora/level/Square.h"

namespace board_dyn_test {

using board_test::FieldFromCodes;
using Zestora::Scripts::Core::LevelManager;
using Zestora::Scripts::Items::Item;
using Zestora::Scripts::Items::ItemsTypes;
using Zestora::Scripts::Level::FieldBoard;
using Zestora::Scripts::Level::FieldData;
using Zestora::Scripts::Level::FieldGravity;
using Zestora::Scripts::Level::LevelData;
using Zestora::Scripts::Level::Square;

// A headless engine with one level in play; fields are built from rows of cell codes.
struct DynWorld {
    explicit DynWorld(std::uint64_t seed = 1, double step = 1.0 / 60.0)
        : e(engine::EngineOptions{.virtualStep = step, .seed = seed}) {
        // The score and the piece statics outlive a single world, so they are reset before the
        // test can build anything.
        Item::ResetStatics();
        LevelManager::SetScore(0);
    }
    ~DynWorld() { LevelManager::SetScore(0); }

    FieldBoard& Build(const std::vector<std::string>& rows, int colors = 5) {
        level.colorLimit = colors;
        auto& object = e.activeScene().CreateObject("FieldBoard");
        auto& field = object.AddComponent<FieldBoard>();
        field.fieldData = FieldFromCodes(rows);
        // The field keeps a pointer to this world's own level, so the world must stay in place
        // while the field is used. Fields built in one world share that level, and a later Build
        // changes the colour limit for the earlier ones too.
        field.levelData = &level;
        field.CreateField();
        return field;
    }

    engine::Engine e;
    LevelData level;
};

// One character per cell: the piece's colour digit, '-' for an empty square, '_' for a hole.
inline std::string Colours(const FieldBoard& field) {
    // A row takes maxCols + 1 characters because of the closing slash, so cell (c, r) is at r *
    // (maxCols + 1) + c. Colours above 9 would not come out as digits.
    std::string out;
    for (int r = 0; r < field.maxRows(); ++r) {
        for (int c = 0; c < field.maxCols(); ++c) {
            const Square* s = field.GetSquare(c, r, false);
            if (!s || s->IsNone()) {
                out += '_';
            } else {
                out += s->item ? static_cast<char>('0' + s->item->color) : '-';
            }
        }
        out += '/';
    }
    return out;
}

inline std::vector<std::string> Rows(int rows, int cols, const std::string& code = ".") {
    std::string line;
    // The separator goes in front of each code but the first, so three columns of "." give ". .
    // .".
    for (int c = 0; c < cols; ++c) line += (c ? " " : "") + code;
    return std::vector<std::string>(static_cast<std::size_t>(rows), line);
}

inline bool RunUntilStill(engine::Engine& e, FieldBoard& field, int maxFrames = 2000) {
    auto& gravity = FieldGravity::Of(field);
    // The frame limit keeps a board that never settles from hanging the test; callers should
    // assert the result.
    return e.RunUntil([&] { return gravity.IsStill(); }, maxFrames);
}

}  // namespace board_dyn_test
