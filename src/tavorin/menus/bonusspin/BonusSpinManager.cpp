#include "tavorin/menus/bonusspin/BonusSpinManager.h"

#include <optional>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "tavorin/utils/DateTimeUtils.h"
#include "zestora/system/DateTimeText.h"
#include "zestora/system/SoundBase.h"

namespace Tavorin::Scripts::Menus::BonusSpin {
namespace {

using Zestora::Scripts::System::DateTimeText;
using Zestora::Scripts::System::SoundBase;

}  // namespace

void BonusSpinManager::Start() {
    if (Countdown* countdown = BonusSpinCountdown.get()) {
        countdown->PreferenceKey = kCountdownKey;
        countdown->CountdownSeconds = kCountdownSeconds;
    }
    started_ = true;
    Subscribe();
}

// NOTE: enabled again after a disable, the manager listens once more, or its button would never
// hear of the pause or the video again.
void BonusSpinManager::OnEnable() {
    if (started_) Subscribe();
}

void BonusSpinManager::OnDisable() {
    Unsubscribe();
}

void BonusSpinManager::Subscribe() {
    auto self = handle<BonusSpinManager>();
    if (Countdown* countdown = BonusSpinCountdown.get(); countdown && !countdownChange_.Active()) {
        countdownChange_ =
            countdown->CountdownChange.Subscribe([self](std::string h, std::string m, std::string s) {
                if (auto* spin = self.get()) spin->CountdownChange(h, m, s);
            });
        countdownOver_ = countdown->CountdownOver.Subscribe([self] {
            if (auto* spin = self.get()) spin->CountdownOver();
        });
    }
    const std::optional<RewardedVideoLink> video = spinPlacement ? spinPlacement() : std::nullopt;
    if (!video || adsOver_.Active()) return;
    auto on = [self](void (BonusSpinManager::*handler)()) {
        return [self, handler] {
            if (auto* spin = self.get()) (spin->*handler)();
        };
    };
    if (video->adsShowLoadedEvent)
        adsLoaded_ = video->adsShowLoadedEvent->Subscribe(on(&BonusSpinManager::AdsShowLoadedEvent));
    if (video->adsShowOverEvent)
        adsOver_ = video->adsShowOverEvent->Subscribe(on(&BonusSpinManager::AdsShowOverEvent));
    if (video->adsCloseEvent)
        adsClose_ = video->adsCloseEvent->Subscribe(on(&BonusSpinManager::AdsCloseEvent));
}

void BonusSpinManager::Unsubscribe() {
    StopListeningToCountdown();
    adsLoaded_.Reset();
    adsOver_.Reset();
    adsClose_.Reset();
}

void BonusSpinManager::StopListeningToCountdown() {
    countdownChange_.Reset();
    countdownOver_.Reset();
}

int BonusSpinManager::checkSpinChance() {
    const std::string text = engine().prefs().GetString(kLastTimeKey, kLastTimeDefault);
    const int count = engine().prefs().GetInt(kTodayCountKey, 1);
    // NOTE: a stored time that cannot be read counts as another day: the player gets the free spin.
    const std::optional<Zestora::Scripts::System::DateTime> last = DateTimeText::Parse(text);
    return last && Utils::DateTimeUtils::isToday(*last) ? count + 1 : 1;
}

bool BonusSpinManager::SpinAdsIsLoaded() {
    const std::optional<RewardedVideoLink> video = spinPlacement ? spinPlacement() : std::nullopt;
    return video && video->AdsIsLoaded && video->AdsIsLoaded();
}

std::string BonusSpinManager::Counter(int used) const {
    return "Spin Wheel " + std::to_string(used) + "/" + std::to_string(spinChance);
}

void BonusSpinManager::ShowPanel() {
    SoundBase::PlayClick(engine());
    const int c = checkSpinChance();
    if (engine::UiText* counter = TextSpinWheel.get()) counter->text = Counter(c - 1);
    if (c == 1) {
        if (engine::UiText* info = TextSpinWheelInfo.get()) info->text = kFreeInfo;
        SetButton(true, "Free!");
        SetIcon(FreeSprite);
    } else if (c <= kLastVideoSpin) {
        ShowVideoSpin();
    } else {
        ShowRunOut();
    }
    if (engine::GameObject* panel = BonusSpinPanel.get()) panel->SetActive(true);
}

void BonusSpinManager::changeUIByChance() {
    const int c = checkSpinChance();
    if (c == 1) {
        SetButton(true, "Free");
        SetIcon(FreeSprite);
    } else if (c > kLastVideoSpin) {
        ShowRunOut();
        return;
    } else {
        ShowVideoSpin();
    }
    SpinIconForEver();
}

void BonusSpinManager::ShowRunOut() {
    StopListeningToCountdown();
    if (engine::UiText* info = TextSpinWheelInfo.get()) info->text = kRunOutInfo;
    SetButton(false, "Run out");
}

// NOTE: while the pause after a video spin runs, the button shows the time left and stays not
// pressable, also in a refresh between two ticks of the countdown.
void BonusSpinManager::ShowVideoSpin() {
    SetIcon(AdsSprite);
    if (engine::UiText* info = TextSpinWheelInfo.get()) info->text = kVideoInfo;
    if (PauseRunning()) {
        const Countdown& countdown = *BonusSpinCountdown.get();
        SetButton(false, countdown.minutes + ":" + countdown.second);
        return;
    }
    if (SpinAdsIsLoaded()) {
        SetButton(true, WatchText);
    } else {
        SetButton(false, LoadingText);
    }
}

bool BonusSpinManager::PauseRunning() const {
    const Countdown* countdown = BonusSpinCountdown.get();
    if (!countdown) return false;
    return countdown->canHarves == Countdown::kRestartRequested ||
           (countdown->canHarves == Countdown::kCounting && countdown->countdownF > 0 &&
            !countdown->minutes.empty());
}

void BonusSpinManager::SetButton(bool pressable, const std::string& caption) {
    if (engine::UiText* text = PlayBtnText.get()) text->text = caption;
    SetPressable(pressable);
}

// NOTE: nothing makes the button pressable while the wheel turns; the daily count is stored only
// when it stops, so a press before then would spin the same number twice.
void BonusSpinManager::SetPressable(bool pressable) {
    if (engine::UiButton* button = PlayBtn.get()) button->interactable = pressable && !spinning_;
}

void BonusSpinManager::SetIcon(const ObjectRef& picture) {
    for (const ObjectRef* p : {&FreeSprite, &AdsSprite})
        if (engine::GameObject* o = p->get()) o->SetActive(p->get() == picture.get());
}

// NOTE: one endless turn at a time; each refresh used to add another, faster and faster.
void BonusSpinManager::SpinIconForEver() {
    engine::GameObject* icon = icon_wheel.get();
    if (!icon) return;
    iconTween_.Kill();
    auto target = icon->handle();
    iconTween_ = engine()
                     .tweens()
                     .To([target] { return target ? target->transform().localRotation() : 0.0f; },
                         [target](float a) {
                             if (engine::GameObject* o = target.get()) o->transform().localRotation(a);
                         },
                         360.0f, 6.0f)
                     .SetRelative()
                     .SetEase(engine::Ease::InOutQuart)
                     .SetLoops(-1)
                     .SetLink(*icon);
}

void BonusSpinManager::HidePanel() {
    if (engine::GameObject* panel = BonusSpinPanel.get()) panel->SetActive(false);
    std::function<void()> action = std::move(CloseAction);
    CloseAction = nullptr;
    if (action) action();
}

// NOTE: the wheel cannot be closed while it turns, so the map does not go on under the reward.
void BonusSpinManager::CloseOnClick() {
    if (spinning_) return;
    SoundBase::PlayClick(engine());
    HidePanel();
}

void BonusSpinManager::CountdownChange(const std::string& /*hours*/, const std::string& minutes,
                                       const std::string& seconds) {
    const int c = checkSpinChance();
    if (c > kLastVideoSpin) {
        ShowRunOut();
        return;
    }
    // NOTE: a new day's free spin is not held back by the pause left from yesterday's video spin.
    if (c == 1) return;
    SetButton(false, minutes + ":" + seconds);
    SetIcon(AdsSprite);
}

void BonusSpinManager::AdsShowLoadedEvent() {
    engine::Log("BonusSpinManager AdsShowLoadedEvent");
    engine::UiText* text = PlayBtnText.get();
    if (text && text->text == LoadingText) SetButton(true, WatchText);
}

void BonusSpinManager::AdsShowOverEvent() {
    engine::Log("BonusSpinManager AdsShowOverEvent");
    // NOTE: only the video this wheel asked for spins it, once.
    if (!videoAsked_ || spinning_) return;
    videoAsked_ = false;
    TurnWheel(checkSpinChance());
}

void BonusSpinManager::AdsCloseEvent() {
    videoAsked_ = false;
    changeUIByChance();
}

}  // namespace Tavorin::Scripts::Menus::BonusSpin
