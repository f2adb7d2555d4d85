#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/ui/UiText.h"
#include "engine/task/Task.h"
#include "zestora/core/PrefKeys.h"

namespace Zestora::Scripts::Menus {

// The daily reward panel: seven days of gems in a row of tiles, today's lit. Collecting pays
// today's gems, records the time in "DateReward", flies the gems to the header and then asks the
// daily menu to close the panel.
class DailyRewardPanel : public engine::Component {
public:
    static constexpr const char* kDayKey = Core::PrefKeys::DailyRewardDay;
    static constexpr int kDays = 7;
    static constexpr std::array<int, kDays> kGems{10, 15, 20, 25, 30, 40, 60};
    // Longest wait for the gems' flight before the panel closes anyway.
    static constexpr float kFlightSeconds = 2.5f;

    using ObjectRef = engine::Handle<engine::GameObject>;
    // One tile per day: its gold ring (today), its tick (collected) and its dim cover (to come).
    std::vector<ObjectRef> todayRings, ticks;
    ObjectRef collectButton;
    // Where the gems fly from and to.
    ObjectRef flightStart, flightEnd;
    engine::Handle<engine::UiText> caption;

    // The day of the streak shown now, 0 to 6.
    [[nodiscard]] int today() const;
    void Collect();
    [[nodiscard]] bool collected() const { return collected_; }

    void OnEnable() override;

private:
    void Refresh();
    void FlyGems(int gems);
    engine::Task CloseAfterFlight();
    void Finish();

    bool collected_ = false;
    bool finished_ = false;
};

}  // namespace Zestora::Scripts::Menus
