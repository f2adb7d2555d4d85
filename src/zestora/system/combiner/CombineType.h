#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Zestora::Scripts::System::Combiner {

// Shape of a found combination.
enum class CombineType : std::int32_t {
    LShape = 0,
    VShape = 1,
};

inline constexpr std::array<std::string_view, 2> kCombineTypeNames{"LShape", "VShape"};

// The enumerator's name as written in code and in level files ("?" for a value outside the list).
[[nodiscard]] constexpr std::string_view CombineTypeName(CombineType value) {
    const auto i = static_cast<std::size_t>(value);
    return i < kCombineTypeNames.size() ? kCombineTypeNames[i] : std::string_view{"?"};
}

// The enumerator with this exact name, if there is one.
[[nodiscard]] constexpr std::optional<CombineType> ParseCombineType(std::string_view text) {
    for (std::size_t i = 0; i < kCombineTypeNames.size(); ++i)
        if (kCombineTypeNames[i] == text) return static_cast<CombineType>(i);
    return std::nullopt;
}

}  // namespace Zestora::Scripts::System::Combiner
