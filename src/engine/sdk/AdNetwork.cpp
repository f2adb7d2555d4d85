#include "engine/sdk/AdNetwork.h"

namespace engine {

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::RewardedVideo:
            return "RewardedVideo";
        case AdFormat::RewardedInterstitial:
            return "RewardedInterstitial";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Banner:
            return "Banner";
    }
    return "";
}

AdRequest AdRequest::ForTestDevice(std::string deviceId) {
    AdRequest request;
    if (!deviceId.empty()) request.testDevices.push_back(std::move(deviceId));
    return request;
}

void FullScreenAd::NotifyLoaded() {
    loaded_.store(true);
    OnAdLoaded.Raise();
}

void FullScreenAd::NotifyFailedToLoad(const AdError& error) {
    loaded_.store(false);
    OnAdFailedToLoad.Raise(error);
}

// A shown advert is used up: it reports itself not loaded from the moment it is on screen.
void FullScreenAd::NotifyPresented() {
    loaded_.store(false);
    OnAdPresented.Raise();
}

void FullScreenAd::NotifyEarnedReward(const AdReward& reward) {
    OnUserEarnedReward.Raise(reward);
}

void FullScreenAd::NotifyDismissed() {
    OnAdDismissed.Raise();
}

void FullScreenAd::NotifyFailedToPresent(const AdError& error) {
    loaded_.store(false);
    OnAdFailedToPresent.Raise(error);
}

void FullScreenAd::NotifyClosed() {
    OnAdClosed.Raise();
}

void BannerView::NotifyLoaded() {
    loaded_.store(true);
    OnBannerLoaded.Raise();
}

void BannerView::NotifyFailedToLoad(const AdError& error) {
    OnBannerFailedToLoad.Raise(error);
}

AdSize AdNetwork::AnchoredAdaptiveBannerSize(bool portrait) const {
    // Canvas units: the canvas keeps its height in both orientations, so one height reads in both.
    (void)portrait;
    return AdSize{0, 84.0f, true};
}

}  // namespace engine
