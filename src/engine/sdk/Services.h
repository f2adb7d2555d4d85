#pragma once
#include <memory>

#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AnalyticsService.h"
#include "engine/sdk/LocalAdSettings.h"
#include "engine/sdk/PurchaseStore.h"
#include "engine/sdk/RemoteConfigService.h"
#include "engine/sdk/ServiceSettings.h"

namespace engine {

class Clock;
class Net;

// The one owner of the run's outside services: one seam per service, each with a local desktop
// implementation by default. Tests swap in fakes with the setters; Reset() puts every seam back
// to its default local implementation (with the settings last configured).
class Services {
public:
    Services(Net& net, const Clock& clock);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // New settings for the local implementations; resets every seam.
    void Configure(ServiceSettings settings);
    [[nodiscard]] const ServiceSettings& settings() const { return settings_; }
    // New settings for the local house adverts; resets the ad network.
    void ConfigureAds(LocalAdSettings settings);

    [[nodiscard]] RemoteConfigService& remoteConfig() { return *remoteConfig_; }
    [[nodiscard]] AnalyticsService& analytics() { return *analytics_; }
    [[nodiscard]] AdNetwork& ads() { return *ads_; }
    [[nodiscard]] PurchaseStore& purchases() { return *purchases_; }

    // Null puts the default local implementation back.
    void SetRemoteConfig(std::unique_ptr<RemoteConfigService> service);
    void SetAnalytics(std::unique_ptr<AnalyticsService> service);
    void SetAds(std::unique_ptr<AdNetwork> network);
    void SetPurchases(std::unique_ptr<PurchaseStore> store);

    void Reset();
    // Once a frame, after the net pump: answers and deliveries move on, never waiting.
    void Pump();

private:
    [[nodiscard]] std::unique_ptr<RemoteConfigService> MakeRemoteConfig() const;
    [[nodiscard]] std::unique_ptr<AnalyticsService> MakeAnalytics() const;
    [[nodiscard]] std::unique_ptr<AdNetwork> MakeAds() const;
    [[nodiscard]] std::unique_ptr<PurchaseStore> MakePurchases() const;

    Net& net_;
    const Clock& clock_;
    ServiceSettings settings_;
    LocalAdSettings adSettings_;
    std::unique_ptr<RemoteConfigService> remoteConfig_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<AdNetwork> ads_;
    std::unique_ptr<PurchaseStore> purchases_;
};

}  // namespace engine
