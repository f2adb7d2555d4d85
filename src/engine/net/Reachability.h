#pragma once
#include <cstdint>

namespace engine {

enum class Reachability : std::int32_t {
    NotReachable = 0,
    ReachableViaLocalArea = 1,
};

// True when some non-loopback interface is up and has an address. Says nothing about the internet.
[[nodiscard]] Reachability ProbeReachability();

}  // namespace engine
