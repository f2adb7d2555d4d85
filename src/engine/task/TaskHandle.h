#pragma once
#include <cstdint>

namespace engine {

// Names one started task; it owns nothing. Stopping by a handle whose task already ended does nothing.
struct TaskHandle {
    std::uint64_t id = 0;
    [[nodiscard]] bool valid() const { return id != 0; }
    constexpr bool operator==(const TaskHandle&) const = default;
};

}  // namespace engine
