#pragma once
#include "zestora/core/IRemoteConfig.h"

namespace Tavorin::Scripts::Ads {

// The advertising's view of RemoteConfigManager (the framework cannot name it): its canShowAds(),
// notAuditEvent and OnMapCheck(), with adverts off while there is none.
class RemoteConfigGate final : public Zestora::Scripts::Core::IRemoteConfig {
public:
    [[nodiscard]] bool canShowAds() override;
    [[nodiscard]] engine::SubscriberList<>* notAuditEvent() override;
    void OnMapCheck() override;

    // Publishes the one gate in IRemoteConfig::instance.
    static void Install();
};

}  // namespace Tavorin::Scripts::Ads
