#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/EnumTable.h"

namespace Zestora::Scripts::Level {

// Boosts, taken into a level or used on the board.
enum class BoostType : std::int32_t {
    ExtraMoves = 0,
    Packages = 1,
    Stripes = 2,
    ExtraTime = 3,
    Bomb = 4,
    MulticolorCandy = 5,
    FreeMove = 6,
    ExplodeArea = 7,
    Marmalade = 8,
    None = 9,
};

inline constexpr auto kBoostTypeNames =
    engine::MakeEnumTable<BoostType>("ExtraMoves", "Packages", "Stripes", "ExtraTime", "Bomb",
                                     "MulticolorCandy", "FreeMove", "ExplodeArea", "Marmalade", "None");

// The enumerator's name as written in code and in level files ("?" for a value outside the list).
[[nodiscard]] constexpr std::string_view BoostTypeName(BoostType value) {
    return kBoostTypeNames.Name(value);
}

// The enumerator with this exact name, if there is one.
[[nodiscard]] constexpr std::optional<BoostType> ParseBoostType(std::string_view text) {
    return kBoostTypeNames.Parse(text);
}

}  // namespace Zestora::Scripts::Level
