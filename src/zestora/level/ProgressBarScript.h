#pragma once
#include "engine/core/Component.h"
#include "engine/core/RunStatics.h"

namespace Zestora::Scripts::Level {

// The level's score bar: fills from 0 to the third star's score.
class ProgressBarScript : public engine::Component {
public:
    static inline ProgressBarScript* Instance = nullptr;

    // 0 .. 1.
    float fill = 0;

    void InitBar() { fill = 0; }
    void Update() override;

private:
    engine::InstanceSlot<ProgressBarScript> slot_{Instance, this};

    static inline const engine::RunStatics::Hook statics_{"ProgressBarScript", Instance};
};

}  // namespace Zestora::Scripts::Level
