#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RunStatics.h"
#include "engine/events/Subscription.h"
#include "zestora/core/PrefKeys.h"

namespace Zestora::Scripts::Menus {

// Shows and hides the daily reward panel and runs the daily first-open sequence of the map: the
// daily reward, then perhaps the spin wheel, then perhaps the sale popup, then the level start menu.
class DailyMenuManager : public engine::Component {
public:
    static inline DailyMenuManager* THIS = nullptr;
    static constexpr const char* kDateRewardKey = Core::PrefKeys::DateReward;
    static constexpr const char* kSalePopup = "Popups/ShengDanPanelPop";

    // Runs once when the daily panel closes, then is cleared.
    std::function<void()> CloseAction;

    void Show();
    void Close();

    // Opens the daily panel when the last daily reward lies a whole day or more behind the server
    // time; waits for the server time first when it has not arrived.
    void ShowDailyReward();
    void EveryDayFirstPop();

    // Whether the day rule lets the daily reward show now.
    [[nodiscard]] static bool RewardDue(const std::string& stored, long long serverSeconds);

    DailyMenuManager();
    ~DailyMenuManager() override;

private:
    static void AfterDaily(int nextLevel, int reachedLevel);
    static void AfterSpin(int nextLevel, int reachedLevel);

    engine::Subscription dateWait_;
    engine::InstanceSlot<DailyMenuManager> slot_{THIS, this};

    static inline const engine::RunStatics::Hook statics_{"DailyMenuManager", THIS};
};

}  // namespace Zestora::Scripts::Menus
