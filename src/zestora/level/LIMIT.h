#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Zestora::Scripts::Level {

// What runs out in a level: moves or seconds.
enum class LIMIT : std::int32_t {
    MOVES = 0,
    TIME = 1,
};

inline constexpr std::array<std::string_view, 2> kLIMITNames{"MOVES", "TIME"};

// The enumerator's name as written in code and in level files ("?" for a value outside the list).
[[nodiscard]] constexpr std::string_view LIMITName(LIMIT value) {
    const auto i = static_cast<std::size_t>(value);
    return i < kLIMITNames.size() ? kLIMITNames[i] : std::string_view{"?"};
}

// The enumerator with this exact name, if there is one.
[[nodiscard]] constexpr std::optional<LIMIT> ParseLIMIT(std::string_view text) {
    for (std::size_t i = 0; i < kLIMITNames.size(); ++i)
        if (kLIMITNames[i] == text) return static_cast<LIMIT>(i);
    return std::nullopt;
}

}  // namespace Zestora::Scripts::Level
