#pragma once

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
};

}  // namespace Zestora::Scripts::Core
