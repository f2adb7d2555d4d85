/*
 * Plays the part of an ad network with adverts that are timed and answered locally. Adverts and
 * banners put their loads into a shared State, and Pump answers those that are due and then
 * advances the advert on screen. State owns the advert being shown, while other adverts and
 * banners are held weakly and live as long as the game keeps them. Show, Play and Close move one
 * advert at a time from presented to closed, raising its notifications on the way. Time moves on
 * only through Pump, so it has to be called regularly.
 */
#include "engine/sdk/LocalAdNetwork.h"

#include <cmath>

#include "engine/core/Lifetime.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace engine {

// Rounds up, so 2.8 seconds left reads as 3 and 0 appears only at the end. The tiny subtraction
// keeps a rounding error just above 3 from reading as 4.
int HouseAdvertPlayback::secondsLeft() const {
    const double until = rewarded() ? length : closableAfter;
    return static_cast<int>(std::ceil(std::max(0.0, until - elapsed) - 1e-9));
}

// One of the two pointers is set, for an advert or for a banner. Both are weak, so a waiting load
// keeps neither alive.
struct PendingLoad {
    std::weak_ptr<FullScreenAd> ad;
    std::weak_ptr<BannerView> banner;
    double due = 0;
    bool test = false;
};

struct LocalAdNetwork::State {
    const Clock& clock;
    LocalAdSettings settings;
    double fillCredit = 0;
    std::vector<PendingLoad> loads;
    std::vector<std::weak_ptr<FullScreenAd>> testAds;
    std::weak_ptr<bool> screen;
    // Set and cleared together with playback; the strong reference keeps the advert alive while it
    // is on screen, even if the game lets go of it.
    std::shared_ptr<FullScreenAd> showing;
    std::optional<HouseAdvertPlayback> playback;
    double shownAt = 0;
    std::vector<std::weak_ptr<BannerView>> banners;

    // The first load delivers whenever the fill is above 0.
    State(const Clock& c, LocalAdSettings s)
        : clock(c), settings(s), fillCredit(s.fill > 0 ? 1.0 - s.fill : 0) {}

    [[nodiscard]] double now() const { return clock.unscaledTime(); }

    // Deterministic fill: every load adds the fill share, a load with a whole credit delivers.
    bool NextLoadFills() {
        if (settings.fill <= 0) return false;
        // With a fill of 0.5 the credit starts at 0.5: the first load reaches 1.0 and delivers,
        // the second reaches 0.5 and fails, the third delivers again. The tolerance below absorbs
        // rounding in the sums.
        fillCredit += settings.fill;
        if (fillCredit < 1.0 - 1e-9) return false;
        fillCredit -= 1.0;
        return true;
    }

    void Queue(PendingLoad load) {
        load.due = now() + settings.loadDelaySeconds;
        loads.push_back(std::move(load));
    }

    bool IsTest(const FullScreenAd& ad) const {
        for (const auto& w : testAds)
            if (w.lock().get() == &ad) return true;
        return false;
    }

    void Show(const std::shared_ptr<FullScreenAd>& ad);
    void AnswerLoads();
    void Play();
    void Close();
};

namespace {

// The reference to State is weak because State owns the advert on screen, and a strong one would
// form a cycle. An advert that outlives the network ignores LoadAd and Show.
class LocalAd final : public FullScreenAd {
public:
    LocalAd(AdFormat format, std::string unitId, std::weak_ptr<LocalAdNetwork::State> state)
        : FullScreenAd(format, std::move(unitId)), state_(std::move(state)) {}

    void LoadAd(const AdRequest& request) override;
    void Show() override;

    // Set by CreateAd right after construction; without it a load would queue an empty pointer and
    // get no answer.
    std::weak_ptr<FullScreenAd> self;

private:
    std::weak_ptr<LocalAdNetwork::State> state_;
};

class LocalBanner final : public BannerView {
public:
    LocalBanner(std::string unitId, AdSize size, AdPosition position,
                std::weak_ptr<LocalAdNetwork::State> state)
        : BannerView(std::move(unitId), size, position), state_(std::move(state)) {}

    void LoadAd(const AdRequest&) override {
        if (auto s = state_.lock()) s->Queue(PendingLoad{{}, self, 0, false});
    }

    std::weak_ptr<BannerView> self;

private:
    std::weak_ptr<LocalAdNetwork::State> state_;
};

void LocalAd::LoadAd(const AdRequest& request) {
    auto s = state_.lock();
    if (!s) return;
    const bool test = !request.testDevices.empty();
    if (test) s->testAds.push_back(self);
    s->Queue(PendingLoad{self, {}, 0, test});
}

void LocalAd::Show() {
    if (auto s = state_.lock()) {
        if (auto me = self.lock()) s->Show(me);
    }
}

}  // namespace

void LocalAdNetwork::State::Show(const std::shared_ptr<FullScreenAd>& ad) {
    // A refusal still ends with closed, so callers waiting for the end of a show are released. It
    // also clears the advert's loaded state.
    auto refuse = [&ad](const char* why) {
        Log(std::string("LocalAdNetwork: cannot show ") + std::string(AdFormatName(ad->format())) + ", " +
            why);
        ad->NotifyFailedToPresent(AdError{why});
        ad->NotifyClosed();
    };
    if (!ad->IsLoaded()) return refuse("not loaded");
    if (showing) return refuse("another advert is on screen");
    if (!IsAlive(screen)) return refuse("no screen to show it on");
    showing = ad;
    shownAt = now();
    const bool rewarded = ad->format() != AdFormat::Interstitial;
    // The values follow the field order of HouseAdvertPlayback. A rewarded advert can be closed
    // from the start, but closing it before its full length earns nothing.
    playback = HouseAdvertPlayback{ad->format(),
                                   ad->unitId(),
                                   IsTest(*ad),
                                   0,
                                   rewarded ? settings.videoSeconds : 0.0,
                                   rewarded ? 0.0 : settings.interstitialCloseAfterSeconds,
                                   false};
    // Comes last, so handlers already find the advert in playback.
    ad->NotifyPresented();
}

void LocalAdNetwork::State::AnswerLoads() {
    const double t = now();
    // Answers may queue new loads (a handler that asks again): they wait for the next pump.
    std::vector<PendingLoad> due;
    // Due loads are moved out before any is answered, since a handler may add to loads while the
    // answers run.
    std::erase_if(loads, [&](PendingLoad& l) {
        if (l.due > t) return false;
        due.push_back(std::move(l));
        return true;
    });
    for (PendingLoad& l : due) {
        // An advert nobody holds any more is not answered.
        auto ad = l.ad.lock();
        auto banner = l.banner.lock();
        // Skipped before NextLoadFills, so an abandoned load uses up no credit.
        if (!ad && !banner) continue;
        const bool fills = NextLoadFills();
        if (ad) fills ? ad->NotifyLoaded() : ad->NotifyFailedToLoad(AdError{"No fill"});
        if (banner && !banner->IsDestroyed()) {
            if (fills) banners.push_back(banner);
            fills ? banner->NotifyLoaded() : banner->NotifyFailedToLoad(AdError{"No fill"});
            // A banner without fill asks again by itself, as it would refresh once shown.
            if (!fills) loads.push_back(PendingLoad{{}, l.banner, t + settings.bannerRetrySeconds, l.test});
        }
    }
}

void LocalAdNetwork::State::Play() {
    if (!playback) return;
    // The screen went away under the advert: it is over, as if dismissed.
    if (!IsAlive(screen)) {
        // Makes closable() true, as Close would otherwise ignore an interstitial whose waiting
        // time is not over.
        playback->closableAfter = 0;
        Close();
        return;
    }
    playback->elapsed = now() - shownAt;
    // The flag is set before the notification and limits the reward to one per show.
    if (playback->rewarded() && !playback->rewardEarned && playback->elapsed >= playback->length) {
        playback->rewardEarned = true;
        showing->NotifyEarnedReward(AdReward{"coins", 1});
    }
}

void LocalAdNetwork::State::Close() {
    if (!playback || !playback->closable()) return;
    // The state is cleared before the handlers run, so a handler can show the next advert at once
    // without being refused.
    std::shared_ptr<FullScreenAd> ad = std::move(showing);
    showing.reset();
    playback.reset();
    ad->NotifyDismissed();
    ad->NotifyClosed();
}

LocalAdNetwork::LocalAdNetwork(const Clock& clock, LocalAdSettings settings)
    : state_(std::make_shared<State>(clock, settings)) {}

LocalAdNetwork::~LocalAdNetwork() = default;

void LocalAdNetwork::Initialize(std::function<void()> done) {
    if (done) done();
}

std::shared_ptr<FullScreenAd> LocalAdNetwork::CreateAd(AdFormat format, std::string unitId) {
    auto ad = std::make_shared<LocalAd>(format, std::move(unitId), state_);
    ad->self = ad;
    return ad;
}

std::shared_ptr<BannerView> LocalAdNetwork::CreateBanner(std::string unitId, AdSize size,
                                                         AdPosition position) {
    auto banner = std::make_shared<LocalBanner>(std::move(unitId), size, position, state_);
    banner->self = banner;
    return banner;
}

// Loads are answered first, so an advert shown from a loaded handler is advanced in the same call.
void LocalAdNetwork::Pump() {
    state_->AnswerLoads();
    state_->Play();
    std::erase_if(state_->testAds, [](const auto& w) { return w.expired(); });
}

void LocalAdNetwork::AttachScreen(std::weak_ptr<bool> alive) {
    state_->screen = std::move(alive);
}

const HouseAdvertPlayback* LocalAdNetwork::playing() const {
    return state_->playback ? &*state_->playback : nullptr;
}

void LocalAdNetwork::CloseAdvert() {
    state_->Close();
}

std::shared_ptr<const BannerView> LocalAdNetwork::shownBanner() const {
    // The list can be pruned in a const method because it lives behind state_. Banners join it
    // when their load delivers, so the last one is the latest to load.
    auto& list = state_->banners;
    std::erase_if(list, [](const auto& w) {
        auto b = w.lock();
        return !b || b->IsDestroyed();
    });
    return list.empty() ? nullptr : list.back().lock();
}

const LocalAdSettings& LocalAdNetwork::settings() const {
    return state_->settings;
}

}  // namespace engine
