#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/ui/UiButton.h"
#include "engine/render/ui/UiText.h"
#include "support/RewardGame.h"
#include "tavorin/menus/RewardedVideoLink.h"
#include "tavorin/menus/bonusspin/BonusSpinManager.h"
#include "tavorin/menus/generalrewardpanel/GeneralRewardPanelManager.h"
#include "tavorin/menus/generalrewardpanel/RewardPicture.h"
#include "zestora/system/DateTimeText.h"
#include "zestora/system/ServerTime.h"

namespace spin_test {

using Tavorin::Scripts::Menus::RewardedVideoLink;
using Tavorin::Scripts::Menus::BonusSpin::BonusSpinManager;
using Tavorin::Scripts::Menus::GeneralRewardPanel::GeneralRewardPanelManager;
using Tavorin::Scripts::Menus::GeneralRewardPanel::RewardPicture;
using Zestora::Scripts::System::DateTime;
using Zestora::Scripts::System::DateTimeText;
using Zestora::Scripts::System::ServerTime;

// A rewarded video placement the test plays: it counts the shows and raises its lists on request.
struct FakeVideo {
    engine::SubscriberList<> adsShowOverEvent, adsShowLoadedEvent, adsCloseEvent;
    bool loaded = false;
    int shows = 0;
    RewardedVideoLink Link() {
        RewardedVideoLink link;
        link.adsShowOverEvent = &adsShowOverEvent;
        link.adsShowLoadedEvent = &adsShowLoadedEvent;
        link.adsCloseEvent = &adsCloseEvent;
        link.AdsIsLoaded = [this] { return loaded; };
        link.ShowReward = [this] { ++shows; };
        return link;
    }
    // A video watched to its end: reward, a fresh video loaded, closed, in the order of one frame.
    void WatchToTheEnd() {
        adsShowOverEvent.Raise();
        adsShowLoadedEvent.Raise();
        adsCloseEvent.Raise();
    }
};

// The game scene of a returning player on the map, on a device clock that runs with the game.
class SpinWorld : public ::testing::Test {
protected:
    static constexpr double kSpinAndShow = 2.5 + 1.0 + 2.0 + 0.1;

    void SetUp() override {
        ServerTime::deviceNowOverride = [this] {
            return start + std::chrono::seconds{static_cast<long long>(game.engine().clock().time())};
        };
    }

    // Opens the map; the videos given are present from the first frame of the managers, the others absent.
    void Open(FakeVideo* spinVideo = nullptr, FakeVideo* dubbleVideo = nullptr) {
        game.Won(4, 2);
        game.Open();
        // Without a video given, the placements the scene holds stay out of it: that video is absent.
        using Link = std::optional<RewardedVideoLink>;
        Spin().spinPlacement = [spinVideo] { return spinVideo ? Link{spinVideo->Link()} : Link{}; };
        Panel().dubblePlacement = [dubbleVideo] { return dubbleVideo ? Link{dubbleVideo->Link()} : Link{}; };
        // Off and on again: the managers listen to the placements they now find.
        for (engine::GameObject* o : {&Spin().gameObject(), &Panel().gameObject()}) {
            o->SetActive(false);
            o->SetActive(true);
        }
    }
    void StoreLastSpin(DateTime at, int count) {
        game.prefs().SetString(BonusSpinManager::kLastTimeKey, DateTimeText::Format(at));
        game.prefs().SetInt(BonusSpinManager::kTodayCountKey, count);
    }
    BonusSpinManager& Spin() { return *BonusSpinManager::THIS; }
    GeneralRewardPanelManager& Panel() { return *GeneralRewardPanelManager::THIS; }
    std::string Caption() { return Spin().PlayBtnText.get()->text; }
    std::string Counter() { return Spin().TextSpinWheel.get()->text; }
    bool Pressable() { return Spin().PlayBtn.get()->IsInteractable(); }
    void Press(const engine::Handle<engine::UiButton>& button) { button.get()->OnClick(); }
    void Press(const engine::Handle<engine::GameObject>& object) {
        object.get()->GetComponent<engine::UiButton>()->OnClick();
    }
    bool Shown(const engine::Handle<engine::GameObject>& object) {
        return object.get() && object.get()->activeInHierarchy();
    }
    std::string ShownSprite() { return Panel().thisRewardObj.get()->GetComponent<RewardPicture>()->sprite; }

    DateTime start = DateTimeText::Make(2026, 12, 24, 10, 0, 0);
    rewards_test::RewardGame game;
    engine::LogCapture log;
};

}  // namespace spin_test
