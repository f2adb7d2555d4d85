#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/EnumTable.h"

namespace Zestora::Scripts::Level {

// What runs out in a level: moves or seconds.
enum class LIMIT : std::int32_t {
    MOVES = 0,
    TIME = 1,
};

inline constexpr auto kLIMITNames = engine::MakeEnumTable<LIMIT>("MOVES", "TIME");

// The enumerator's name as written in code and in level files ("?" for a value outside the list).
[[nodiscard]] constexpr std::string_view LIMITName(LIMIT value) {
    return kLIMITNames.Name(value);
}

// The enumerator with this exact name, if there is one.
[[nodiscard]] constexpr std::optional<LIMIT> ParseLIMIT(std::string_view text) {
    return kLIMITNames.Parse(text);
}

}  // namespace Zestora::Scripts::Level
