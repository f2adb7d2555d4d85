#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/SubscriberList.h"

namespace engine {

enum class AdFormat : std::int32_t {
    RewardedVideo = 0,
    RewardedInterstitial = 1,
    Interstitial = 2,
    Banner = 3,
};

[[nodiscard]] std::string_view AdFormatName(AdFormat format);

// What a load asks of the network; ads loaded for a listed test device are marked as tests.
struct AdRequest {
    std::vector<std::string> testDevices;

    [[nodiscard]] static AdRequest ForTestDevice(std::string deviceId);
};

struct AdError {
    std::string message;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

// One full-screen advert: a rewarded video, a rewarded interstitial or an interstitial. It loads
// once and shows once; the next advert is a new object.
// Notifications may arrive on any thread: a handler only notes what happened (a log line, an atomic
// flag) and leaves the work to the frame loop. A show ends with OnAdClosed whatever became of it:
//   presented → (reward earned) → dismissed → closed, or failed to present → closed.
class FullScreenAd {
public:
    FullScreenAd(AdFormat format, std::string unitId) : format_(format), unitId_(std::move(unitId)) {}
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    SubscriberList<> OnAdLoaded;
    SubscriberList<const AdError&> OnAdFailedToLoad;
    SubscriberList<const AdReward&> OnUserEarnedReward;
    SubscriberList<> OnAdPresented;
    SubscriberList<> OnAdDismissed;
    SubscriberList<const AdError&> OnAdFailedToPresent;
    SubscriberList<> OnAdClosed;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    [[nodiscard]] bool IsLoaded() const { return loaded_.load(); }
    [[nodiscard]] AdFormat format() const { return format_; }
    [[nodiscard]] const std::string& unitId() const { return unitId_; }

    // Called by the network that serves the ad: each records the state and raises its list.
    void NotifyLoaded();
    void NotifyFailedToLoad(const AdError& error);
    void NotifyPresented();
    void NotifyEarnedReward(const AdReward& reward);
    void NotifyDismissed();
    void NotifyFailedToPresent(const AdError& error);
    void NotifyClosed();

private:
    AdFormat format_;
    std::string unitId_;
    std::atomic<bool> loaded_{false};
};

enum class AdPosition : std::int32_t { Top = 0, Bottom = 1 };

// A banner's size in canvas units; a full-width banner spans the screen whatever its width.
struct AdSize {
    float width = 0;
    float height = 0;
    bool fullWidth = false;
};

// A strip advert that stays on screen until destroyed.
class BannerView {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position)
        : unitId_(std::move(unitId)), size_(size), position_(position) {}
    virtual ~BannerView() = default;
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    SubscriberList<> OnBannerLoaded;
    SubscriberList<const AdError&> OnBannerFailedToLoad;

    virtual void LoadAd(const AdRequest& request) = 0;
    void SetPosition(AdPosition position) { position_.store(position); }
    // Takes the banner off the screen for good.
    void Destroy() { destroyed_.store(true); }

    [[nodiscard]] bool IsLoaded() const { return loaded_.load(); }
    [[nodiscard]] bool IsDestroyed() const { return destroyed_.load(); }
    [[nodiscard]] AdPosition position() const { return position_.load(); }
    [[nodiscard]] AdSize size() const { return size_; }
    [[nodiscard]] const std::string& unitId() const { return unitId_; }

    void NotifyLoaded();
    void NotifyFailedToLoad(const AdError& error);

private:
    std::string unitId_;
    AdSize size_;
    std::atomic<AdPosition> position_;
    std::atomic<bool> loaded_{false};
    std::atomic<bool> destroyed_{false};
};

// The advertising network behind every placement of the game.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // Starts the network; `done` runs once it is ready (possibly on another thread).
    virtual void Initialize(std::function<void()> done) = 0;
    [[nodiscard]] std::shared_ptr<FullScreenAd> CreateRewardedAd(std::string unitId) {
        return CreateAd(AdFormat::RewardedVideo, std::move(unitId));
    }
    [[nodiscard]] std::shared_ptr<FullScreenAd> CreateRewardedInterstitialAd(std::string unitId) {
        return CreateAd(AdFormat::RewardedInterstitial, std::move(unitId));
    }
    [[nodiscard]] std::shared_ptr<FullScreenAd> CreateInterstitialAd(std::string unitId) {
        return CreateAd(AdFormat::Interstitial, std::move(unitId));
    }
    [[nodiscard]] virtual std::shared_ptr<BannerView> CreateBanner(std::string unitId, AdSize size,
                                                                   AdPosition position) = 0;
    // The banner size that suits the screen at full width in the current orientation.
    [[nodiscard]] virtual AdSize AnchoredAdaptiveBannerSize(bool portrait) const;

    // Called once a frame by the engine; never waits.
    virtual void Pump() {}

protected:
    [[nodiscard]] virtual std::shared_ptr<FullScreenAd> CreateAd(AdFormat format, std::string unitId) = 0;
};

}  // namespace engine
