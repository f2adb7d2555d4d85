#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/LocalAdSettings.h"

namespace engine {

class Clock;

// The house advert on screen: what the game's advert screen draws.
struct HouseAdvertPlayback {
    AdFormat format = AdFormat::RewardedVideo;
    std::string unitId;
    bool test = false;         // loaded for a test device
    double elapsed = 0;        // seconds on screen
    double length = 0;         // a rewarded video's length; 0 for an interstitial
    double closableAfter = 0;  // the close button works from this second on
    bool rewardEarned = false;

    [[nodiscard]] bool rewarded() const { return format != AdFormat::Interstitial; }
    [[nodiscard]] bool closable() const { return elapsed >= closableAfter; }
    // Whole seconds left of the video (rewarded) or until the close button works (interstitial).
    [[nodiscard]] int secondsLeft() const;
};

// The desktop build's advertising network: house adverts of the game itself. A load answers after
// the configured delay; the configured share of loads deliver an advert (the others fail with
// "No fill"), in a fixed pattern, so a run with the same settings loads the same way. Everything
// happens on the main thread, in Pump and in the calls of the frame loop.
// A full-screen advert needs the game's advert screen: a show without one fails to present.
class LocalAdNetwork : public AdNetwork {
public:
    LocalAdNetwork(const Clock& clock, LocalAdSettings settings);
    ~LocalAdNetwork() override;

    void Initialize(std::function<void()> done) override;
    [[nodiscard]] std::shared_ptr<BannerView> CreateBanner(std::string unitId, AdSize size,
                                                           AdPosition position) override;
    void Pump() override;

    // The screen that draws house adverts says it is there (it dies with the token).
    void AttachScreen(std::weak_ptr<bool> alive);
    [[nodiscard]] const HouseAdvertPlayback* playing() const;
    // The viewer's close button; nothing happens before the advert may be closed.
    void CloseAdvert();
    // The banner to draw: loaded and not destroyed, the newest such.
    [[nodiscard]] std::shared_ptr<const BannerView> shownBanner() const;
    [[nodiscard]] const LocalAdSettings& settings() const;

    struct State;

protected:
    [[nodiscard]] std::shared_ptr<FullScreenAd> CreateAd(AdFormat format, std::string unitId) override;

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
