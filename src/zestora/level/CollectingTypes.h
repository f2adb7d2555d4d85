#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Zestora::Scripts::Level {

// How a target is collected.
enum class CollectingTypes : std::int32_t {
    Destroy = 0,
    ReachBottom = 1,
    Spread = 2,
    Clear = 3,
};

inline constexpr std::array<std::string_view, 4> kCollectingTypesNames{"Destroy", "ReachBottom", "Spread",
                                                                       "Clear"};

// The enumerator's name as written in code and in level files ("?" for a value outside the list).
[[nodiscard]] constexpr std::string_view CollectingTypesName(CollectingTypes value) {
    const auto i = static_cast<std::size_t>(value);
    return i < kCollectingTypesNames.size() ? kCollectingTypesNames[i] : std::string_view{"?"};
}

// The enumerator with this exact name, if there is one.
[[nodiscard]] constexpr std::optional<CollectingTypes> ParseCollectingTypes(std::string_view text) {
    for (std::size_t i = 0; i < kCollectingTypesNames.size(); ++i)
        if (kCollectingTypesNames[i] == text) return static_cast<CollectingTypes>(i);
    return std::nullopt;
}

}  // namespace Zestora::Scripts::Level
