#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/EnumTable.h"

namespace Zestora::Scripts::Level {

// How a target is collected.
enum class CollectingTypes : std::int32_t {
    Destroy = 0,
    ReachBottom = 1,
    Spread = 2,
    Clear = 3,
};

inline constexpr auto kCollectingTypesNames =
    engine::MakeEnumTable<CollectingTypes>("Destroy", "ReachBottom", "Spread", "Clear");

// The enumerator's name as written in code and in level files ("?" for a value outside the list).
[[nodiscard]] constexpr std::string_view CollectingTypesName(CollectingTypes value) {
    return kCollectingTypesNames.Name(value);
}

// The enumerator with this exact name, if there is one.
[[nodiscard]] constexpr std::optional<CollectingTypes> ParseCollectingTypes(std::string_view text) {
    return kCollectingTypesNames.Parse(text);
}

}  // namespace Zestora::Scripts::Level
