#pragma once
#include "engine/core/RunStatics.h"

namespace Zestora::Scripts::Core {

// The continue offer shown after a failed level; its buttons later set Playing or GameOver.
class IContinueOffer {
public:
    static inline IContinueOffer* instance = nullptr;
    virtual ~IContinueOffer() = default;

    virtual void ShowPanel() = 0;

private:
    static inline const engine::RunStatics::Hook statics_{"IContinueOffer", instance};
};

}  // namespace Zestora::Scripts::Core
