#pragma once
#include "engine/core/RunStatics.h"

namespace Zestora::Scripts::Core {

// The ad coordinator's two check routines that keep the important adverts loaded.
class IAdsCoordinator {
public:
    static inline IAdsCoordinator* instance = nullptr;
    virtual ~IAdsCoordinator() = default;

    virtual void OnGamingAdsCheck() = 0;
    virtual void OnMapAdsCheck() = 0;

private:
    static inline const engine::RunStatics::Hook statics_{"IAdsCoordinator", instance};
};

}  // namespace Zestora::Scripts::Core
