#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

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

inline constexpr std::array<std::string_view, 10> kBoostTypeNames{
    "ExtraMoves",      "Packages", "Stripes",     "ExtraTime", "Bomb",
    "MulticolorCandy", "FreeMove", "ExplodeArea", "Marmalade", "None"};

// The enumerator's name as written in code and in level files ("?" for a value outside the list).
[[nodiscard]] constexpr std::string_view BoostTypeName(BoostType value) {
    const auto i = static_cast<std::size_t>(value);
    return i < kBoostTypeNames.size() ? kBoostTypeNames[i] : std::string_view{"?"};
}

// The enumerator with this exact name, if there is one.
[[nodiscard]] constexpr std::optional<BoostType> ParseBoostType(std::string_view text) {
    for (std::size_t i = 0; i < kBoostTypeNames.size(); ++i)
        if (kBoostTypeNames[i] == text) return static_cast<BoostType>(i);
    return std::nullopt;
}

}  // namespace Zestora::Scripts::Level
