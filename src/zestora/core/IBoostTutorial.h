#pragma once
#include "engine/core/RunStatics.h"

namespace Zestora::Scripts::Core {

// The boost tutorial: Check() sets Playing itself and may show the tutorial on its levels.
class IBoostTutorial {
public:
    static inline IBoostTutorial* instance = nullptr;
    virtual ~IBoostTutorial() = default;

    virtual void Check() = 0;
    virtual void HideTavTutorial() = 0;
    // The tutorial's highlighted boost button was tapped.
    virtual void BoostClick() {}

private:
    static inline const engine::RunStatics::Hook statics_{"IBoostTutorial", instance};
};

}  // namespace Zestora::Scripts::Core
