/*
 * Lets a test play the advert network by hand: the network hands out adverts and banners and keeps
 * them in lists, and the test finds an advert there and fires its notifications. Each advert
 * notification passes through one delivery step, which runs it on the calling thread or on a new
 * one. The switch for this is shared by the network and its adverts, so flipping it also affects
 * adverts already created.
 */
#include "engine/sdk/fakes/FakeAdNetwork.h"

#include <thread>

namespace engine {

template <class Fn>
void FakeAd::Deliver(Fn fn) {
    if (!onOtherThread_->load()) {
        fn();
        return;
    }
    std::thread delivery(fn);
    // Joining at once means the notification has finished when the call returns, and it keeps the
    // strings that callers capture by reference alive while the thread uses them.
    delivery.join();
}

void FakeAd::Loaded() {
    Deliver([this] { NotifyLoaded(); });
}

void FakeAd::FailToLoad(std::string message) {
    Deliver([this, &message] { NotifyFailedToLoad(AdError{message}); });
}

void FakeAd::Present() {
    Deliver([this] { NotifyPresented(); });
}

void FakeAd::EarnReward(std::string type, double amount) {
    Deliver([this, &type, amount] { NotifyEarnedReward(AdReward{type, amount}); });
}

void FakeAd::Dismiss() {
    Deliver([this] { NotifyDismissed(); });
}

void FakeAd::FailToPresent(std::string message) {
    Deliver([this, &message] {
        // Both notifications go in one delivery, so they arrive on the same thread, failure first.
        NotifyFailedToPresent(AdError{message});
        NotifyClosed();
    });
}

void FakeAd::Close() {
    Deliver([this] { NotifyClosed(); });
}

void FakeAd::WatchToEnd() {
    Present();
    EarnReward();
    Dismiss();
    Close();
}

void FakeAd::CloseEarly() {
    Present();
    Dismiss();
    Close();
}

void FakeAdNetwork::Initialize(std::function<void()> done) {
    ++initializeCalls;
    if (done) done();
}

std::shared_ptr<FullScreenAd> FakeAdNetwork::CreateAd(AdFormat format, std::string unitId) {
    auto ad = std::make_shared<FakeAd>(format, std::move(unitId), onOtherThread_);
    // The list shares ownership, so a test can still inspect an advert after the game has let go
    // of it.
    ads.push_back(ad);
    return ad;
}

std::shared_ptr<BannerView> FakeAdNetwork::CreateBanner(std::string unitId, AdSize size,
                                                        AdPosition position) {
    auto banner = std::make_shared<FakeBanner>(std::move(unitId), size, position);
    banners.push_back(banner);
    return banner;
}

FakeAd* FakeAdNetwork::Last(std::string_view unitId) const {
    // Searches from the back so that the newest advert wins when a unit was requested repeatedly.
    for (auto it = ads.rbegin(); it != ads.rend(); ++it)
        if ((*it)->unitId() == unitId) return it->get();
    return nullptr;
}

int FakeAdNetwork::CountFor(std::string_view unitId) const {
    int n = 0;
    for (const auto& ad : ads) n += ad->unitId() == unitId ? 1 : 0;
    return n;
}

}  // namespace engine
