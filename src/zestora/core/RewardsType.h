#pragma once
#include <cstdint>

namespace Zestora::Scripts::Core {

// What the framework's own video menus are about to pay for.
enum class RewardsType : std::int32_t {
    GetLifes = 0,
    GetGems = 1,
    GetGoOn = 2,
    FreeAction = 3,
};

}  // namespace Zestora::Scripts::Core
