#include "zestora/menus/DailyRewardPanel.h"

#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/task/Waits.h"
#include "zestora/core/ICoinEffect.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/menus/DailyMenuManager.h"
#include "zestora/system/DateTimeText.h"
#include "zestora/system/ServerTime.h"

namespace Zestora::Scripts::Menus {
namespace {

void Show(const engine::Handle<engine::GameObject>& ref, bool on) {
    if (engine::GameObject* o = ref.get()) o->SetActive(on);
}

}  // namespace

int DailyRewardPanel::today() const {
    const int day = engine().prefs().GetInt(kDayKey, 0);
    return ((day % kDays) + kDays) % kDays;
}

void DailyRewardPanel::OnEnable() {
    collected_ = false;
    finished_ = false;
    Refresh();
}

void DailyRewardPanel::Refresh() {
    const int day = today();
    for (int i = 0; i < static_cast<int>(todayRings.size()); ++i)
        Show(todayRings[static_cast<std::size_t>(i)], i == day);
    for (int i = 0; i < static_cast<int>(ticks.size()); ++i)
        Show(ticks[static_cast<std::size_t>(i)], i < day);
    if (engine::UiText* text = caption.get())
        text->text = "Day " + std::to_string(day + 1) + ": " +
                     std::to_string(kGems[static_cast<std::size_t>(day)]) + " gems for you!";
}

void DailyRewardPanel::Collect() {
    if (collected_) return;
    collected_ = true;
    engine::Prefs& prefs = engine().prefs();
    const int day = today();
    const int gems = kGems[static_cast<std::size_t>(day)];
    const auto* time = System::ServerTime::THIS;
    const System::DateTime now = time ? time->Now() : System::ServerTime::DeviceNow();
    // The gems, the streak and the time of collection go to the store in one save, so a kill at
    // any moment leaves either the reward collected and recorded or neither.
    Core::InitScript::Gems += gems;
    prefs.SetInt(Core::PrefKeys::Gems, Core::InitScript::Gems);
    prefs.SetInt(kDayKey, day + 1);
    prefs.SetString(DailyMenuManager::kDateRewardKey, System::DateTimeText::Format(now));
    prefs.Save();
    engine::Log("DailyReward: day " + std::to_string(day + 1) + ", " + std::to_string(gems) + " gems");
    Show(collectButton, false);
    FlyGems(gems);
}

void DailyRewardPanel::FlyGems(int gems) {
    Core::ICoinEffect* coins = Core::ICoinEffect::instance;
    engine::GameObject* from = flightStart.get();
    engine::GameObject* to = flightEnd.get();
    StartTask(CloseAfterFlight());
    if (!coins || !from || !to) return;
    coins->PlayByCondition(*from, *to, gameObject(), gems / 5 + 4,
                           [self = handle<DailyRewardPanel>()](int arrived) {
                               if (DailyRewardPanel* panel = self.get(); panel && arrived == 1)
                                   panel->Finish();
                           });
}

// NOTE: the panel closes after the flight's longest time even when the flight never reports
// its end (no coin effect, or one destroyed on the way), so the map is never left blocked.
engine::Task DailyRewardPanel::CloseAfterFlight() {
    co_await engine::RealSeconds{kFlightSeconds};
    Finish();
}

void DailyRewardPanel::Finish() {
    if (finished_ || !collected_) return;
    finished_ = true;
    if (DailyMenuManager* manager = DailyMenuManager::THIS) {
        manager->Close();
    } else {
        gameObject().SetActive(false);
    }
}

}  // namespace Zestora::Scripts::Menus
