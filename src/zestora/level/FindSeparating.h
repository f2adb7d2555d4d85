#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Zestora::Scripts::Level {

// Direction filter of a match search.
enum class FindSeparating : std::int32_t {
    NONE = 0,
    HORIZONTAL = 1,
    VERTICAL = 2,
};

inline constexpr std::array<std::string_view, 3> kFindSeparatingNames{"NONE", "HORIZONTAL", "VERTICAL"};

// The enumerator's name as written in code and in level files ("?" for a value outside the list).
[[nodiscard]] constexpr std::string_view FindSeparatingName(FindSeparating value) {
    const auto i = static_cast<std::size_t>(value);
    return i < kFindSeparatingNames.size() ? kFindSeparatingNames[i] : std::string_view{"?"};
}

// The enumerator with this exact name, if there is one.
[[nodiscard]] constexpr std::optional<FindSeparating> ParseFindSeparating(std::string_view text) {
    for (std::size_t i = 0; i < kFindSeparatingNames.size(); ++i)
        if (kFindSeparatingNames[i] == text) return static_cast<FindSeparating>(i);
    return std::nullopt;
}

}  // namespace Zestora::Scripts::Level
