#pragma once
#include "engine/core/RunStatics.h"

namespace Zestora::Scripts::Core {

// The interstitial placement at the end of a level. A shown (or refused) interstitial ends with
// "InnerClosed" on the named-event bus.
class IInterstitial {
public:
    static inline IInterstitial* instance = nullptr;
    virtual ~IInterstitial() = default;

    [[nodiscard]] virtual bool isLoaded() = 0;
    virtual void ShowAds() = 0;

private:
    static inline const engine::RunStatics::Hook statics_{"IInterstitial", instance};
};

}  // namespace Zestora::Scripts::Core
