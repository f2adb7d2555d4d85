#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/EnumTable.h"

namespace Zestora::Scripts::Level {

// Direction filter of a match search.
enum class FindSeparating : std::int32_t {
    NONE = 0,
    HORIZONTAL = 1,
    VERTICAL = 2,
};

inline constexpr auto kFindSeparatingNames =
    engine::MakeEnumTable<FindSeparating>("NONE", "HORIZONTAL", "VERTICAL");

// The enumerator's name as written in code and in level files ("?" for a value outside the list).
[[nodiscard]] constexpr std::string_view FindSeparatingName(FindSeparating value) {
    return kFindSeparatingNames.Name(value);
}

// The enumerator with this exact name, if there is one.
[[nodiscard]] constexpr std::optional<FindSeparating> ParseFindSeparating(std::string_view text) {
    return kFindSeparatingNames.Parse(text);
}

}  // namespace Zestora::Scripts::Level
