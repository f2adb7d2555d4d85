#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/AdNetwork.h"

namespace engine {

// An advert of the scriptable network: it records what the game asked, and the test makes each
// notification happen when it likes, on the calling thread or on a thread of its own.
class FakeAd final : public FullScreenAd {
public:
    FakeAd(AdFormat format, std::string unitId, std::shared_ptr<std::atomic<bool>> onOtherThread)
        : FullScreenAd(format, std::move(unitId)), onOtherThread_(std::move(onOtherThread)) {}

    void LoadAd(const AdRequest& request) override { requests.push_back(request); }
    void Show() override { ++shows; }

    std::vector<AdRequest> requests;
    int shows = 0;

    void Loaded();
    void FailToLoad(std::string message);
    void Present();
    void EarnReward(std::string type = "coins", double amount = 1);
    void Dismiss();
    void FailToPresent(std::string message);
    void Close();
    // Presented, reward earned, dismissed, closed: a video watched to the end.
    void WatchToEnd();
    // Presented, dismissed, closed: closed before its end.
    void CloseEarly();

private:
    template <class Fn>
    void Deliver(Fn fn);

    std::shared_ptr<std::atomic<bool>> onOtherThread_;
};

class FakeBanner final : public BannerView {
public:
    using BannerView::BannerView;
    void LoadAd(const AdRequest& request) override { requests.push_back(request); }
    std::vector<AdRequest> requests;
};

class FakeAdNetwork final : public AdNetwork {
public:
    void Initialize(std::function<void()> done) override;
    [[nodiscard]] std::shared_ptr<BannerView> CreateBanner(std::string unitId, AdSize size,
                                                           AdPosition position) override;

    // Every notification from now on arrives on a thread of its own (the call waits for it).
    void DeliverOnOtherThread(bool on) { onOtherThread_->store(on); }

    // Every advert created, oldest first.
    std::vector<std::shared_ptr<FakeAd>> ads;
    std::vector<std::shared_ptr<FakeBanner>> banners;
    int initializeCalls = 0;

    // The newest advert for a unit, or null.
    [[nodiscard]] FakeAd* Last(std::string_view unitId) const;
    [[nodiscard]] int CountFor(std::string_view unitId) const;

protected:
    [[nodiscard]] std::shared_ptr<FullScreenAd> CreateAd(AdFormat format, std::string unitId) override;

private:
    std::shared_ptr<std::atomic<bool>> onOtherThread_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace engine
