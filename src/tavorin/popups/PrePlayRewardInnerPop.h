#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/events/Subscription.h"
#include "engine/render/ui/UiText.h"
#include "engine/task/Task.h"
#include "engine/time/RepeatingTimer.h"
#include "tavorin/popups/TavorinPopup.h"
#include "zestora/level/BoostType.h"

namespace Tavorin::Scripts::Popups {

// One reward the display shows: how many, and the boost whose picture it wears.
struct RewardDTO {
    int count = 1;
    Zestora::Scripts::Level::BoostType sprite = Zestora::Scripts::Level::BoostType::MulticolorCandy;
};

// The pre-play offer from level 7 on: five seconds of "Video Starting in 4..." down to 0, then the
// rewarded interstitial; watched to the end, the level starts with one multicolour piece, free.
// The close button leaves at any time and the level starts without it.
class PrePlayRewardInnerPop : public TavorinPopup {
public:
    static constexpr const char* kPath = "Popups/PrePlayRewardInnerPop";
    static constexpr int kFromLevel = 7;
    static constexpr float kRewardSeconds = 1.1f;
    static constexpr float kRewardRise = 250;

    engine::Handle<engine::UiText> countdownTextNum;
    // The template of the reward display, with children "BubbleIcon" and "BubbleIconInfoText".
    std::string LevelAndStarChestRewardResultPanel;
    Zestora::Scripts::Level::BoostType zuanshi = Zestora::Scripts::Level::BoostType::MulticolorCandy;

    // A timer tick is waiting for the frame loop (set on the timer's thread).
    std::atomic<bool> oneSecond{false};
    int timeCount = 0;
    int maxTimeCount = 5;
    std::unique_ptr<engine::RepeatingTimer> t;
    bool getZuanShi = false;

    // The play button's check from the level start menu: when adverts are allowed, the offer's
    // advert is loaded and "OpenLevel" is 7 or more, opens the offer on the map's popup screen
    // and returns true; otherwise the caller starts the level itself.
    static bool OpenInsteadOfPlay(engine::Engine& engine);

    void InitPanel();
    void CloseOnClick();
    void adsShowOverEvent();
    void adsCloseEvent();
    void ClosePanel();
    void stopCountdown();
    // Runs on the timer's thread: a log line and the flag, nothing else.
    void T_Elapsed_Handle();

    void Update() override;
    void OnDisable() override;

private:
    engine::Task reward(std::vector<RewardDTO> rewardSingleList);
    void CountOneSecond();
    void CountdownOver();
    void StopTimer();
    engine::Task ShowReward(RewardDTO reward);

    bool closing_ = false;
    engine::Subscription over_, closed_;
};

}  // namespace Tavorin::Scripts::Popups
