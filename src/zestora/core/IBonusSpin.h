#pragma once
#include <functional>

#include "engine/core/RunStatics.h"

namespace Zestora::Scripts::Core {

// The bonus spin wheel as the map step reaches it. The spin manager of the game layer publishes
// itself in `instance` while it lives.
class IBonusSpin {
public:
    static inline IBonusSpin* instance = nullptr;
    virtual ~IBonusSpin() = default;

    // 1 for the free spin, 2 to 5 for the video spins, anything else when no spin is left today.
    [[nodiscard]] virtual int checkSpinChance() = 0;
    // Whether the spin placement has a video loaded.
    [[nodiscard]] virtual bool SpinAdsIsLoaded() = 0;
    // Runs once when the spin panel closes.
    virtual void SetCloseAction(std::function<void()> action) = 0;
    virtual void ShowPanel() = 0;

private:
    static inline const engine::RunStatics::Hook statics_{"IBonusSpin", instance};
};

}  // namespace Zestora::Scripts::Core
