#pragma once
#include <optional>

#include "zestora/level/LevelData.h"
#include "zestora/level/LevelError.h"

namespace Zestora::Scripts::Level {

// Checks that a level can be played: sizes, colour count, rising star scores, a positive limit,
// targets that can be collected on its fields, and entry squares that feed every square.
class LevelValidator {
public:
    static constexpr int kMinSize = 3;
    static constexpr int kMaxSize = 12;
    static constexpr int kMinColors = 2;
    static constexpr int kMaxColors = 6;
    // Upper bound of a limit and of a target count (keeps sums far from overflow).
    static constexpr int kMaxCount = 9999;

    // The first problem found, or nullopt when the level is sound.
    [[nodiscard]] static std::optional<LevelError> Validate(const LevelData& level);

private:
    [[nodiscard]] static std::optional<LevelError> ValidateField(const LevelData& level, std::size_t index);
    [[nodiscard]] static std::optional<LevelError> ValidateTarget(const LevelData& level, std::size_t index);
};

}  // namespace Zestora::Scripts::Level
