#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RunStatics.h"
#include "engine/events/Subscription.h"
#include "engine/render/ui/UiButton.h"
#include "engine/render/ui/UiText.h"
#include "engine/tween/TweenHandle.h"
#include "tavorin/common/Countdown.h"
#include "tavorin/common/TavorinPrefKeys.h"
#include "tavorin/menus/RewardedVideoLink.h"
#include "zestora/core/IBonusSpin.h"

namespace Tavorin::Scripts::Menus::BonusSpin {

// The daily wheel of the map: one free spin a day, then video spins with a pause between them.
// It drives the wheel panel, the daily count, the spin and the hand-over of the sector won to the
// reward panel, which pays it when the player takes it.
class BonusSpinManager : public engine::Component, public Zestora::Scripts::Core::IBonusSpin {
public:
    static inline BonusSpinManager* THIS = nullptr;
    static constexpr const char* kLastTimeKey = PrefKeys::BonusSpinLastTime;
    static constexpr const char* kLastTimeDefault = "2000-01-5 13:21:25";
    static constexpr const char* kTodayCountKey = PrefKeys::BonusSpinTodayCount;
    static constexpr const char* kCountdownKey = PrefKeys::BonusSpinCountdown;
    static constexpr double kCountdownSeconds = 300;
    // The last video spin of a day; fixed, whatever spinChance says.
    static constexpr int kLastVideoSpin = 5;
    static constexpr int kSectors = 8;
    static constexpr const char* kRunOutInfo = "Today's Chance has run out,Tomorrow the reset";
    static constexpr const char* kVideoInfo = "Watch a video to get a free spin!";
    static constexpr const char* kFreeInfo = "Your daily free spin for a chance /nto win a special bonus.";

    using ObjectRef = engine::Handle<engine::GameObject>;
    engine::Handle<Countdown> BonusSpinCountdown;
    ObjectRef BonusSpinPanel;
    // Sector k is under the pointer when the dial is turned k * 45 degrees.
    ObjectRef _dial;
    engine::Handle<engine::UiButton> PlayBtn;
    engine::Handle<engine::UiText> PlayBtnText;
    // The icon holder of the button; FreeSprite and AdsSprite are its two pictures.
    ObjectRef PlayBtnVideoIcon, FreeSprite, AdsSprite;
    engine::Handle<engine::UiText> TextSpinWheel, TextSpinWheelInfo;
    ObjectRef icon_wheel;
    int _last = 0;
    int _cyclesNum = 6;
    float _duration = 2.5f;
    // The sectors' reward pictures, in sector order.
    std::vector<ObjectRef> items;
    int spinChance = 5;
    std::string LoadingText = "Loading";
    std::string WatchText = "Watch!";
    std::function<void()> CloseAction;

    // Where the extra spins' video comes from.
    RewardedVideoLookup spinPlacement = SpinWheelRewardLink;

    // The number of the next spin of the day: 1 free, 2 to 5 video, 6 or more none left.
    [[nodiscard]] int checkSpinChance() override;
    [[nodiscard]] bool SpinAdsIsLoaded() override;
    void SetCloseAction(std::function<void()> action) override { CloseAction = std::move(action); }
    void ShowPanel() override;
    void OpenOnClick() { ShowPanel(); }
    void StartSpin();
    void TurnWheel(int chance);
    // The same with the number of sectors `r` (1 to 8) the wheel moves on, instead of a drawn one.
    void TurnWheel(int chance, int r);
    void BonusSpinSwitchSendGit(int rotNum, int chance);
    void HidePanel();
    void CloseOnClick();
    void Close() { HidePanel(); }
    void changeUIByChance();

    void CountdownChange(const std::string& hours, const std::string& minutes, const std::string& seconds);
    void CountdownOver() { changeUIByChance(); }
    void AdsShowLoadedEvent();
    void AdsShowOverEvent();
    void AdsCloseEvent();

    // The wallet call of sector rotNum (0 to 7, and 8 for 0); empty for any other value.
    [[nodiscard]] static std::function<void()> SectorPayout(int rotNum);
    // Whether the wheel is turning now.
    [[nodiscard]] bool spinning() const { return spinning_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();
    void StopListeningToCountdown();
    void ShowRunOut();
    void ShowVideoSpin();
    void SetButton(bool pressable, const std::string& caption);
    void SetPressable(bool pressable);
    void SetIcon(const ObjectRef& picture);
    void SpinIconForEver();
    void OnWheelStopped(int rotNum, int chance);
    [[nodiscard]] bool PauseRunning() const;
    [[nodiscard]] std::string Counter(int used) const;

    bool started_ = false;
    bool spinning_ = false;
    // A video spin was asked for and its video has not closed yet.
    bool videoAsked_ = false;
    engine::TweenHandle dialTween_, iconTween_;
    engine::Subscription countdownChange_, countdownOver_, adsLoaded_, adsOver_, adsClose_;
    engine::InstanceSlot<BonusSpinManager> slot_{THIS, this};
    engine::InstanceSlot<Zestora::Scripts::Core::IBonusSpin> spinSlot_{
        Zestora::Scripts::Core::IBonusSpin::instance, this};

    static inline const engine::RunStatics::Hook statics_{"BonusSpinManager", THIS};
};

}  // namespace Tavorin::Scripts::Menus::BonusSpin
