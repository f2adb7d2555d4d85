#pragma once
#include <string>

#include "engine/core/RunStatics.h"

namespace Zestora::Scripts::Core {

// The analytics events of the game; the analytics manager of the game layer implements this and
// publishes itself in `instance`, so the framework's senders reach it without knowing the game.
// Each operation sends one event; none of them fails towards the caller.
class IAnalyticsManager {
public:
    static inline IAnalyticsManager* instance = nullptr;
    virtual ~IAnalyticsManager() = default;

    virtual void GameOpen() {}
    virtual void PlayLevelOnClick(int levelNum) = 0;
    virtual void WinLevel(int levelNum) = 0;
    virtual void LostLevel(int levelNum) = 0;
    // A boost icon used its boost; `propName` is the boost kind's name.
    virtual void UseProp(const std::string& /*levelNum*/, const std::string& /*propName*/) {}
    virtual void SpinClick(const std::string& /*spinType*/) {}
    virtual void DubbleSpinClick() {}
    virtual void OrbisRemoteDefault(const std::string& /*apkVersion*/) {}
    virtual void OrbisRemoteCatch(const std::string& /*apkVersion*/) {}
    virtual void OrbisRemoteUpdate(const std::string& /*apkVersion*/) {}
    virtual void IapPaySuccessProductNull(const std::string& /*productId*/) {}
    virtual void IapPayBuyBtnOnClick(const std::string& /*productId*/) {}
    virtual void IapPaySuccessProductSuccess(const std::string& /*productId*/) {}
    virtual void adCoinFreeOnClick() {}
    virtual void addFive(const std::string& /*fiveType*/) {}
    // The life shop's video button (a framework menu) sends this too.
    virtual void addLife() {}

private:
    static inline const engine::RunStatics::Hook statics_{"IAnalyticsManager", instance};
};

}  // namespace Zestora::Scripts::Core
