#pragma once

namespace Zestora::Scripts::Core {

// The interstitial placement at the end of a level. A shown (or refused) interstitial ends with
// "InnerClosed" on the named-event bus.
class IInterstitial {
public:
    static inline IInterstitial* instance = nullptr;
    virtual ~IInterstitial() = default;

    [[nodiscard]] virtual bool isLoaded() = 0;
    virtual void ShowAds() = 0;
};

}  // namespace Zestora::Scripts::Core
