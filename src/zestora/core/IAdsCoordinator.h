#pragma once

namespace Zestora::Scripts::Core {

// The ad coordinator's two check routines that keep the important adverts loaded.
class IAdsCoordinator {
public:
    static inline IAdsCoordinator* instance = nullptr;
    virtual ~IAdsCoordinator() = default;

    virtual void OnGamingAdsCheck() = 0;
    virtual void OnMapAdsCheck() = 0;
};

}  // namespace Zestora::Scripts::Core
