#pragma once
#include <cstdint>

namespace engine {

// Names one playing voice of an Audio; the default value names none.
struct VoiceId {
    std::uint32_t value = 0;

    [[nodiscard]] constexpr bool valid() const { return value != 0; }
    constexpr bool operator==(const VoiceId&) const = default;
};

}  // namespace engine
