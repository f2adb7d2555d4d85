#pragma once
#include "engine/core/Component.h"
#include "engine/core/RunStatics.h"
#include "zestora/level/BoostType.h"

namespace Zestora::Scripts::Level {

// One boost button; a locked button ignores taps.
class BoostIcon : public engine::Component {
public:
    BoostType type = BoostType::None;
    bool locked = false;

    void LockBoost() { locked = true; }
    void UnLockBoost() { locked = false; }

    // Check mark of a pre-level boost chosen for the next level (Packages, Stripes,
    // MulticolorCandy, Marmalade); a checked button ignores taps.
    bool check = false;

    // The tap handler: deselects the active boost, checks a pre-level boost, makes an in-level
    // boost the active one, or opens the boost shop when the player owns none.
    void ActivateBoost();
    // The tap handler of the boost tutorial's highlighted button: tells the tutorial, then selects
    // the boost through the bar's own button of the same kind.
    void TurorialActivateBoost();
    // The boost shop calls this after a purchase: the tap that opened it is made again.
    static void RepeatAfterPurchase();
    // The kind of the button whose tap opened the boost shop, or None.
    [[nodiscard]] static BoostType WaitingForPurchase() {
        return waitingForPurchase_ ? waitingForPurchase_->type : BoostType::None;
    }
    [[nodiscard]] static bool IsPreLevelKind(BoostType type);

private:
    // The button whose tap opened the boost shop.
    static inline BoostIcon* waitingForPurchase_ = nullptr;

public:
    void OnDestroy() override;

private:
    static inline const engine::RunStatics::Hook statics_{"BoostIcon", waitingForPurchase_};
};

}  // namespace Zestora::Scripts::Level
