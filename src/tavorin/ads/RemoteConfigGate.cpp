/*
 * Answers the game core's remote configuration interface by passing each call to the
 * RemoteConfigManager of the moment; without one, adverts are refused, the event list is null and
 * the map check does nothing.
 */
#include "tavorin/ads/RemoteConfigGate.h"

#include "engine/core/RunStatics.h"
#include "tavorin/services/RemoteConfigManager.h"

namespace Tavorin::Scripts::Ads {

bool RemoteConfigGate::canShowAds() {
    return RemoteConfigManager::THIS && RemoteConfigManager::THIS->canShowAds();
}

engine::SubscriberList<>* RemoteConfigGate::notAuditEvent() {
    return RemoteConfigManager::THIS ? &RemoteConfigManager::THIS->notAuditEvent : nullptr;
}

void RemoteConfigGate::OnMapCheck() {
    if (RemoteConfigManager::THIS) RemoteConfigManager::THIS->OnMapCheck();
}

// The gate is a function static, so the published pointer outlives scenes, and a repeated call
// publishes the same object.
void RemoteConfigGate::Install() {
    static RemoteConfigGate gate;
    engine::Publish(Zestora::Scripts::Core::IRemoteConfig::instance, &gate);
}

}  // namespace Tavorin::Scripts::Ads
