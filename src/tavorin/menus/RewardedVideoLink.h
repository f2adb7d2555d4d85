#pragma once
#include <functional>
#include <optional>

#include "engine/events/SubscriberList.h"

namespace Tavorin::Scripts::Menus {

// A rewarded video placement as a menu reaches it: its subscriber lists and its two operations.
// The lists stay the placement's; a menu holds only scoped subscriptions to them, and looks the
// placement up again each time instead of keeping the link.
struct RewardedVideoLink {
    engine::SubscriberList<>* adsShowOverEvent = nullptr;
    engine::SubscriberList<>* adsShowLoadedEvent = nullptr;
    // Null for a placement that reports no close.
    engine::SubscriberList<>* adsCloseEvent = nullptr;
    std::function<bool()> AdsIsLoaded;
    std::function<void()> ShowReward;
};

// Finds a placement now; nullopt while it is absent.
using RewardedVideoLookup = std::function<std::optional<RewardedVideoLink>()>;

// SpinWheelReward::THIS, the video of the wheel's extra spins, while it lives.
[[nodiscard]] std::optional<RewardedVideoLink> SpinWheelRewardLink();
// DubbleRewardAd::THIS, the video that doubles a reward of the reward panel, while it lives.
[[nodiscard]] std::optional<RewardedVideoLink> DubbleRewardAdLink();

}  // namespace Tavorin::Scripts::Menus
