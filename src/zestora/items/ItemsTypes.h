#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Zestora::Scripts::Items {

// Kind of a piece.
enum class ItemsTypes : std::int32_t {
    NONE = 0,
    MULTICOLOR = 1,
    MARMALADE = 2,
    PACKAGE = 3,
    VERTICAL_STRIPED = 4,
    HORIZONTAL_STRIPED = 5,
    INGREDIENT = 6,
    SPIRAL = 7,
    TimeBomb = 8,
    ShuiPingZi = 9,
};

inline constexpr std::array<std::string_view, 10> kItemsTypesNames{
    "NONE",       "MULTICOLOR", "MARMALADE", "PACKAGE",   "VERTICAL_STRIPED", "HORIZONTAL_STRIPED",
    "INGREDIENT", "SPIRAL",     "TimeBomb",  "ShuiPingZi"};

// The enumerator's name as written in code and in level files ("?" for a value outside the list).
[[nodiscard]] constexpr std::string_view ItemsTypesName(ItemsTypes value) {
    const auto i = static_cast<std::size_t>(value);
    return i < kItemsTypesNames.size() ? kItemsTypesNames[i] : std::string_view{"?"};
}

// The enumerator with this exact name, if there is one.
[[nodiscard]] constexpr std::optional<ItemsTypes> ParseItemsTypes(std::string_view text) {
    for (std::size_t i = 0; i < kItemsTypesNames.size(); ++i)
        if (kItemsTypesNames[i] == text) return static_cast<ItemsTypes>(i);
    return std::nullopt;
}

}  // namespace Zestora::Scripts::Items
