#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/EnumTable.h"

namespace Zestora::Scripts::Level {

// Where a target's count comes from: typed into the level, or counted on the board.
enum class SetCount : std::int32_t {
    Manually = 0,
    FromLevel = 1,
};

inline constexpr auto kSetCountNames = engine::MakeEnumTable<SetCount>("Manually", "FromLevel");

// The enumerator's name as written in code and in level files ("?" for a value outside the list).
[[nodiscard]] constexpr std::string_view SetCountName(SetCount value) {
    return kSetCountNames.Name(value);
}

// The enumerator with this exact name, if there is one.
[[nodiscard]] constexpr std::optional<SetCount> ParseSetCount(std::string_view text) {
    return kSetCountNames.Parse(text);
}

}  // namespace Zestora::Scripts::Level
