#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Zestora::Scripts::Level {

// Where a target's count comes from: typed into the level, or counted on the board.
enum class SetCount : std::int32_t {
    Manually = 0,
    FromLevel = 1,
};

inline constexpr std::array<std::string_view, 2> kSetCountNames{"Manually", "FromLevel"};

// The enumerator's name as written in code and in level files ("?" for a value outside the list).
[[nodiscard]] constexpr std::string_view SetCountName(SetCount value) {
    const auto i = static_cast<std::size_t>(value);
    return i < kSetCountNames.size() ? kSetCountNames[i] : std::string_view{"?"};
}

// The enumerator with this exact name, if there is one.
[[nodiscard]] constexpr std::optional<SetCount> ParseSetCount(std::string_view text) {
    for (std::size_t i = 0; i < kSetCountNames.size(); ++i)
        if (kSetCountNames[i] == text) return static_cast<SetCount>(i);
    return std::nullopt;
}

}  // namespace Zestora::Scripts::Level
