/*
 * Lists the platforms and gives their display names; a value cast from outside the enum falls past
 * the switch to "Unknown".
 */
#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

enum class Platform : std::int32_t { Linux = 0, Android = 1, IOS = 2 };

[[nodiscard]] constexpr std::string_view PlatformName(Platform platform) {
    switch (platform) {
        case Platform::Linux:
            return "Linux";
        case Platform::Android:
            return "Android";
        case Platform::IOS:
            return "iOS";
    }
    return "Unknown";
}

}  // namespace engine
