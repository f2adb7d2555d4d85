#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/EnumTable.h"

namespace Zestora::Scripts::Level {

// Kind of a square or of a block laid on it; NONE marks a cell outside the field.
enum class SquareTypes : std::int32_t {
    NONE = 0,
    EmptySquare = 1,
    SugarSquare = 2,
    WireBlock = 3,
    SolidBlock = 4,
    ThrivingBlock = 5,
    JellyBlock = 6,
    SpiralBlock = 7,
    UndestrBlock = 8,
    BigBlock = 9,
    ShuiPingZi = 10,
    Box = 11,
    Bug = 12,
    Gift_shu = 13,
    Gift_shu_1 = 14,
    Honey = 15,
};

inline constexpr auto kSquareTypesNames = engine::MakeEnumTable<SquareTypes>(
    "NONE", "EmptySquare", "SugarSquare", "WireBlock", "SolidBlock", "ThrivingBlock", "JellyBlock",
    "SpiralBlock", "UndestrBlock", "BigBlock", "ShuiPingZi", "Box", "Bug", "Gift_shu", "Gift_shu_1", "Honey");

// The enumerator's name as written in code and in level files ("?" for a value outside the list).
[[nodiscard]] constexpr std::string_view SquareTypesName(SquareTypes value) {
    return kSquareTypesNames.Name(value);
}

// The enumerator with this exact name, if there is one.
[[nodiscard]] constexpr std::optional<SquareTypes> ParseSquareTypes(std::string_view text) {
    return kSquareTypesNames.Parse(text);
}

}  // namespace Zestora::Scripts::Level
