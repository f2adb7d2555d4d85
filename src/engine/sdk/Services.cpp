/*
 * Owns one replaceable object for each of four services and passes each frame's pump on to them.
 * Every replacement goes through a setter, where null means building the local implementation from
 * the stored settings. Settings therefore have to be stored before the reset that reads them.
 */
#include "engine/sdk/Services.h"

#include "engine/sdk/LocalAdNetwork.h"
#include "engine/sdk/LocalAnalytics.h"
#include "engine/sdk/LocalPurchaseStore.h"
#include "engine/sdk/LocalRemoteConfig.h"

namespace engine {

Services::Services(Net& net, const Clock& clock) : net_(net), clock_(clock) {
    // Fills all four pointers before the object can be used, which is why the accessors and Pump
    // dereference them without a check.
    Reset();
}

Services::~Services() = default;

void Services::Configure(ServiceSettings settings) {
    settings_ = std::move(settings);
    // Replaces injected services too, and references taken from the accessors earlier no longer
    // point to live objects.
    Reset();
}

void Services::ConfigureAds(LocalAdSettings settings) {
    adSettings_ = settings;
    SetAds(nullptr);
}

void Services::SetRemoteConfig(std::unique_ptr<RemoteConfigService> service) {
    // The replacement is fully built before the assignment destroys the old service.
    remoteConfig_ = service ? std::move(service) : MakeRemoteConfig();
}

void Services::SetAnalytics(std::unique_ptr<AnalyticsService> service) {
    // The old queue is closed before the new one opens the same file.
    analytics_.reset();
    analytics_ = service ? std::move(service) : MakeAnalytics();
}

void Services::SetAds(std::unique_ptr<AdNetwork> network) {
    ads_ = network ? std::move(network) : MakeAds();
}

void Services::SetPurchases(std::unique_ptr<PurchaseStore> store) {
    purchases_ = store ? std::move(store) : MakePurchases();
}

void Services::Reset() {
    SetRemoteConfig(nullptr);
    SetAnalytics(nullptr);
    SetAds(nullptr);
    SetPurchases(nullptr);
}

void Services::Pump() {
    // Fixed order within a frame: configuration first, purchases last.
    remoteConfig_->Pump();
    analytics_->Pump();
    ads_->Pump();
    purchases_->Pump();
}

std::unique_ptr<RemoteConfigService> Services::MakeRemoteConfig() const {
    return std::make_unique<LocalRemoteConfig>(net_, settings_);
}

std::unique_ptr<AnalyticsService> Services::MakeAnalytics() const {
    return std::make_unique<LocalAnalytics>(net_, clock_, settings_);
}

}  // namespace engine

namespace engine {

std::unique_ptr<AdNetwork> Services::MakeAds() const {
    return std::make_unique<LocalAdNetwork>(clock_, adSettings_);
}

std::unique_ptr<PurchaseStore> Services::MakePurchases() const {
    return std::make_unique<LocalPurchaseStore>(settings_.storeProducts, settings_.dataDir);
}

}  // namespace engine
