/*
 * Carries one spin from the button press to the hand-over of its reward. The free spin turns the
 * wheel at once, while a later one asks for a video and returns without turning it. The result is
 * fixed before the dial moves; when the tween completes, the sector is recorded, the reward is
 * offered and the day's count is saved. spinning_ and videoAsked_ keep a second press from
 * starting another spin in between. The payout is a callback that the reward panel holds and runs
 * later.
 */
#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "tavorin/menus/bonusspin/BonusSpinManager.h"
#include "tavorin/menus/generalrewardpanel/GeneralRewardPanelManager.h"
#include "zestora/core/IAnalyticsManager.h"
#include "zestora/core/InitScript.h"
#include "zestora/system/DateTimeText.h"
#include "zestora/system/ServerTime.h"
#include "zestora/system/SoundBase.h"

namespace Tavorin::Scripts::Menus::BonusSpin {
namespace {

using Zestora::Scripts::Core::InitScript;
using Zestora::Scripts::Level::BoostType;

}  // namespace

namespace {

// The spin's analytics report; none from the editor.
void ReportSpin(engine::Engine& e, const std::string& spinType) {
    Zestora::Scripts::Core::IAnalyticsManager* analytics =
        Zestora::Scripts::Core::IAnalyticsManager::instance;
    if (analytics && !e.app().isEditor()) analytics->SpinClick(spinType);
}

}  // namespace

void BonusSpinManager::StartSpin() {
    Zestora::Scripts::System::SoundBase::Play(engine(), "cash");
    const int c = checkSpinChance();
    if (c > spinChance) {
        engine::Log("今日转盘机会用完了~");
        return;
    }
    // OnWheelStopped is what writes the day's count, so a press during a turn or a pending video
    // would otherwise start a second spin before the first one is counted.
    if (spinning_ || videoAsked_) return;
    SetPressable(false);
    if (c == 1) {
        ReportSpin(engine(), "free_spin");
        TurnWheel(1);
        return;
    }
    // This matters when spinChance is raised: with spinChance at 7, a c of 6 passes the first
    // check but still ends here, before a video is asked for.
    if (c > kLastVideoSpin) return;
    ReportSpin(engine(), "ads_spin_" + std::to_string(c));
    // An empty spinPlacement is treated like a lookup that finds no link; calling an empty
    // std::function would throw.
    const std::optional<RewardedVideoLink> video = spinPlacement ? spinPlacement() : std::nullopt;
    if (!video || !video->ShowReward) {
        engine::Log("BonusSpinManager: no spin video, the button waits");
        SetButton(false, LoadingText);
        return;
    }
    // Set before the call, so an event raised from inside ShowReward already finds the request
    // marked.
    videoAsked_ = true;
    video->ShowReward();
}

void BonusSpinManager::TurnWheel(int chance) {
    // The upper bound is exclusive, so this draws 1 to 8. A draw of 8 brings the wheel back to the
    // sector it rests on.
    TurnWheel(chance, engine().random().game.Range(1, kSectors + 1));
}

void BonusSpinManager::TurnWheel(int chance, int r) {
    Countdown* countdown = BonusSpinCountdown.get();
    if (chance != 1 && countdown) countdown->FirstPlay();
    // r counts sectors from the resting place, and _last / 45 is the sector at rest. With _last at
    // 270 and r at 3, (3 + 6) % 8 gives sector 1 and the angle is 6 * 360 + 45 = 2205 degrees.
    // _last must stay a multiple of 45, as the integer division drops any remainder.
    const int rotNum = (r + _last / 45) % kSectors;
    const float angle = static_cast<float>(_cyclesNum * 360 + rotNum * 45);
    engine::Log("本次旋转的度数： " + std::to_string(_cyclesNum * 360 + rotNum * 45) +
                "\r\n本次随机的结果： " + std::to_string(rotNum));
    spinning_ = true;
    SetPressable(false);
    if (engine::GameObject* dial = _dial.get()) {
        // The callbacks hold handles instead of pointers and test them at each use, since the dial
        // or this component can be gone before the tween ends.
        auto target = dial->handle();
        dialTween_ = engine()
                         .tweens()
                         .To([target] { return target ? target->transform().localRotation() : 0.0f; },
                             [target](float a) {
                                 if (engine::GameObject* o = target.get()) o->transform().localRotation(a);
                             },
                             angle, _duration)
                         .SetEase(engine::Ease::OutCubic)
                         .SetTarget(dial->life().Watch())
                         .OnComplete([self = handle<BonusSpinManager>(), rotNum, chance] {
                             if (auto* spin = self.get()) spin->OnWheelStopped(rotNum, chance);
                         });
    } else {
        // Without a dial there is nothing to animate, so the spin settles at once and still gives
        // its reward and counts.
        OnWheelStopped(rotNum, chance);
    }
    if (chance != 1) {
        if (countdown) countdown->changeCanHarvesToFinished();
        SetIcon(AdsSprite);
    }
}

void BonusSpinManager::OnWheelStopped(int rotNum, int chance) {
    spinning_ = false;
    _last = rotNum * 45;
    // The dial rests at the same place, one turn of six fewer, so the next spin turns in full.
    if (engine::GameObject* dial = _dial.get()) dial->transform().localRotation(static_cast<float>(_last));
    BonusSpinSwitchSendGit(rotNum, chance);
    engine::Prefs& prefs = engine().prefs();
    prefs.SetString(kLastTimeKey, Zestora::Scripts::System::DateTimeText::Format(
                                      Zestora::Scripts::System::ServerTime::DeviceNow()));
    // The number of the spin just made doubles as the number of spins used: after the third spin,
    // 3 is stored.
    prefs.SetInt(kTodayCountKey, chance);
    // NOTE: saved with the count, so a kill right after the spin cannot give the same spin again.
    prefs.Save();
    if (engine::UiText* counter = TextSpinWheel.get()) counter->text = Counter(chance);
    // NOTE: the button shows the next spin at once (after the free spin it waited for a reopen).
    changeUIByChance();
}

void BonusSpinManager::BonusSpinSwitchSendGit(int rotNum, int chance) {
    engine::Log("BonusSpinSwitchSendGit chance:" + std::to_string(chance));
    // Both 0 and 8 stand for the first sector, the same folding as in SectorPayout.
    const int sector = rotNum == kSectors ? 0 : rotNum;
    if (sector >= 0 && sector < kSectors) {
        engine::Log("BonusSpinSwitchSendGit " + std::to_string(sector));
        auto* panel = GeneralRewardPanel::GeneralRewardPanelManager::THIS;
        const engine::GameObject* item = static_cast<std::size_t>(sector) < items.size()
                                             ? items[static_cast<std::size_t>(sector)].get()
                                             : nullptr;
        // The panel shows a copy of the sector's picture, so both are needed. If either is absent,
        // no payout is handed over and only the log tells of it.
        if (panel && item) {
            panel->ShowPanel(*item, true, SectorPayout(sector));
        } else {
            engine::Log("BonusSpinManager: no reward panel or no picture for sector " +
                        std::to_string(sector));
        }
    }
    engine().prefs().Save();
}

std::function<void()> BonusSpinManager::SectorPayout(int rotNum) {
    const int sector = rotNum == kSectors ? 0 : rotNum;
    if (sector < 0 || sector >= kSectors) return nullptr;
    // Captures the sector number alone, so the callback does not depend on this component still
    // being alive. The wallet is looked up when the callback runs, and each run pays once more.
    return [sector] {
        InitScript* wallet = InitScript::Instance;
        if (!wallet) {
            engine::Log("BonusSpinManager: no wallet, the reward is not paid");
            return;
        }
        // Sectors 2 to 7 map to entries 0 to 5, so sector 7 pays kBoosts[5], the Bomb. The table
        // must keep kSectors - 2 entries in sector order, or the index below runs past its end.
        static constexpr BoostType kBoosts[] = {BoostType::MulticolorCandy, BoostType::Stripes,
                                                BoostType::Marmalade,       BoostType::FreeMove,
                                                BoostType::ExplodeArea,     BoostType::Bomb};
        if (sector == 0) {
            wallet->AddGems(200);
        } else if (sector == 1) {
            wallet->AddLife(5);
        } else {
            wallet->BuyBoost(kBoosts[sector - 2], 0, 1);
        }
        engine::Log("发奖励了啦啦~~： " + std::to_string(sector));
    };
}

}  // namespace Tavorin::Scripts::Menus::BonusSpin
