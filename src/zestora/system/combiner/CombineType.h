#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/EnumTable.h"

namespace Zestora::Scripts::System::Combiner {

// Shape of a found combination.
enum class CombineType : std::int32_t {
    LShape = 0,
    VShape = 1,
};

inline constexpr auto kCombineTypeNames = engine::MakeEnumTable<CombineType>("LShape", "VShape");

// The enumerator's name as written in code and in level files ("?" for a value outside the list).
[[nodiscard]] constexpr std::string_view CombineTypeName(CombineType value) {
    return kCombineTypeNames.Name(value);
}

// The enumerator with this exact name, if there is one.
[[nodiscard]] constexpr std::optional<CombineType> ParseCombineType(std::string_view text) {
    return kCombineTypeNames.Parse(text);
}

}  // namespace Zestora::Scripts::System::Combiner
