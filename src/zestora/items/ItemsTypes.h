#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/EnumTable.h"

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

inline constexpr auto kItemsTypesNames =
    engine::MakeEnumTable<ItemsTypes>("NONE", "MULTICOLOR", "MARMALADE", "PACKAGE", "VERTICAL_STRIPED",
                                      "HORIZONTAL_STRIPED", "INGREDIENT", "SPIRAL", "TimeBomb", "ShuiPingZi");

// The enumerator's name as written in code and in level files ("?" for a value outside the list).
[[nodiscard]] constexpr std::string_view ItemsTypesName(ItemsTypes value) {
    return kItemsTypesNames.Name(value);
}

// The enumerator with this exact name, if there is one.
[[nodiscard]] constexpr std::optional<ItemsTypes> ParseItemsTypes(std::string_view text) {
    return kItemsTypesNames.Parse(text);
}

}  // namespace Zestora::Scripts::Items
