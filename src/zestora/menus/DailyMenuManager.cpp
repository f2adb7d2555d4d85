#include "zestora/menus/DailyMenuManager.h"

#include <chrono>
#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "zestora/core/IBonusSpin.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/system/DateTimeText.h"
#include "zestora/system/IPopupScreen.h"
#include "zestora/system/MenuReference.h"
#include "zestora/system/ServerTime.h"

namespace Zestora::Scripts::Menus {
namespace {

using Core::GameState;
using Core::LevelManager;
using engine::Log;
using System::DateTimeText;
using System::MenuReference;
using System::ServerTime;

[[nodiscard]] bool OnMap() {
    return LevelManager::GetGameStatus() == GameState::Map;
}

engine::GameObject* DailyPanel() {
    return MenuReference::THIS ? MenuReference::THIS->Daily.get() : nullptr;
}

}  // namespace

DailyMenuManager::DailyMenuManager() {
    MenuReference::ShowDailyReward = [] {
        if (THIS) THIS->ShowDailyReward();
    };
}

DailyMenuManager::~DailyMenuManager() {
    if (THIS == this || !THIS) MenuReference::ShowDailyReward = nullptr;
}

void DailyMenuManager::Show() {
    if (engine::GameObject* panel = DailyPanel()) {
        panel->SetActive(true);
    } else {
        Log("DailyMenuManager: no daily reward panel in the scene");
    }
}

void DailyMenuManager::Close() {
    // Taken out first: the action may open the panel again and chain a new one.
    std::function<void()> action = std::move(CloseAction);
    CloseAction = nullptr;
    if (engine::GameObject* panel = DailyPanel()) panel->SetActive(false);
    if (action) action();
}

bool DailyMenuManager::RewardDue(const std::string& stored, long long serverSeconds) {
    if (stored.empty() || stored == DateTimeText::ZeroDateText()) return true;
    const auto last = DateTimeText::Parse(stored);
    // NOTE: a stored time that cannot be read is treated as never collected, so a damaged key
    // cannot lock the daily reward away for good.
    if (!last) return true;
    const long long lastSeconds = last->time_since_epoch().count();
    constexpr long long kDay = 24LL * 60 * 60;
    // NOTE: a collection recorded more than a day ahead of the server time came from a clock set
    // forward; it would hide the daily reward until that day, so it counts as a day gone by.
    if (lastSeconds - serverSeconds > kDay) return true;
    return serverSeconds - lastSeconds >= kDay;
}

void DailyMenuManager::ShowDailyReward() {
    ServerTime* time = ServerTime::THIS;
    if (!time || !time->dateReceived) {
        // NOTE: one waiting subscription at most, dropped once the time is in, so map entries
        // made while the time is late do not pile up one daily sequence each.
        if (!dateWait_.Active())
            dateWait_ = ServerTime::OnDateReceived.Subscribe([this] { ShowDailyReward(); });
        return;
    }
    dateWait_.Reset();
    if (MenuReference::THIS && MenuReference::THIS->MeneShow()) return;
    const std::string stored = engine().prefs().GetString(kDateRewardKey, DateTimeText::ZeroDateText());
    if (OnMap() && RewardDue(stored, time->Now().time_since_epoch().count())) EveryDayFirstPop();
}

void DailyMenuManager::EveryDayFirstPop() {
    const int nextLevel = engine().prefs().GetInt(Core::PrefKeys::NextLevel, 1);
    const int reachedLevel = MapScripts::LevelsMap::GetLastestReachedLevel();
    std::function<void()> before = std::move(CloseAction);
    CloseAction = [before = std::move(before), nextLevel, reachedLevel] {
        if (before) before();
        AfterDaily(nextLevel, reachedLevel);
    };
    Show();
}

void DailyMenuManager::AfterDaily(int nextLevel, int reachedLevel) {
    if (!OnMap()) return;
    Log("daily 关闭");
    if (Core::IBonusSpin* spin = Core::IBonusSpin::instance) {
        const int chance = spin->checkSpinChance();
        if ((chance <= 4 && spin->SpinAdsIsLoaded()) || spin->checkSpinChance() == 1) {
            spin->SetCloseAction([nextLevel, reachedLevel] { AfterSpin(nextLevel, reachedLevel); });
            spin->ShowPanel();
            return;
        }
    }
    AfterSpin(nextLevel, reachedLevel);
}

void DailyMenuManager::AfterSpin(int nextLevel, int reachedLevel) {
    System::IPopupScreen* screen = System::IPopupScreen::instance;
    const bool sale = nextLevel >= 5 && screen && THIS && THIS->engine().HasTemplate(kSalePopup);
    if (!sale) {
        Core::InitScript::OpenMenuPlay(reachedLevel);
        return;
    }
    screen->OpenPopupByPath(kSalePopup, [reachedLevel](engine::GameObject& popup) {
        if (System::IPopupScreen* s = System::IPopupScreen::instance)
            s->AddOnClose(popup, [reachedLevel] { Core::InitScript::OpenMenuPlay(reachedLevel); });
    });
}

}  // namespace Zestora::Scripts::Menus
