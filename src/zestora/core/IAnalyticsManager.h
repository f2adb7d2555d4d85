#pragma once
#include <string>

namespace Zestora::Scripts::Core {

// The level events the controller reports; the analytics manager of the game layer implements
// this and publishes itself in `instance`.
class IAnalyticsManager {
public:
    static inline IAnalyticsManager* instance = nullptr;
    virtual ~IAnalyticsManager() = default;

    virtual void PlayLevelOnClick(int levelNum) = 0;
    virtual void WinLevel(int levelNum) = 0;
    virtual void LostLevel(int levelNum) = 0;
    // A boost icon used its boost; `propName` is the boost kind's name.
    virtual void UseProp(const std::string& /*levelNum*/, const std::string& /*propName*/) {}
};

}  // namespace Zestora::Scripts::Core
