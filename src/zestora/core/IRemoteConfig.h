#pragma once
#include "engine/core/RunStatics.h"
#include "engine/events/SubscriberList.h"

namespace Zestora::Scripts::Core {

// The remote audit configuration as the advertising needs it: whether adverts may be shown now,
// the list raised each time an answer that allows them is applied (null while there is no remote
// configuration yet), and the map-entry refetch.
// The game layer's remote configuration implements it and publishes itself in `instance`.
class IRemoteConfig {
public:
    static inline IRemoteConfig* instance = nullptr;
    virtual ~IRemoteConfig() = default;

    [[nodiscard]] virtual bool canShowAds() = 0;
    [[nodiscard]] virtual engine::SubscriberList<>* notAuditEvent() = 0;
    virtual void OnMapCheck() = 0;

private:
    static inline const engine::RunStatics::Hook statics_{"IRemoteConfig", instance};
};

// Whether the remote configuration allows adverts; without one they stay off.
[[nodiscard]] inline bool RemoteConfigAllowsAds() {
    return IRemoteConfig::instance && IRemoteConfig::instance->canShowAds();
}

}  // namespace Zestora::Scripts::Core
