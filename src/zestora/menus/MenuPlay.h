#pragma once
#include <array>
#include <functional>

#include "engine/core/Lifetime.h"
#include "engine/core/RunStatics.h"
#include "zestora/level/BoostType.h"
#include "zestora/menus/MenuPopup.h"

namespace Zestora::Scripts::Menus {

// The level start menu: level number, targets, star goals, the four pre-level boost choices and
// the play button. Children it fills in: "Panel/Header/Title", "Panel/Targets/Target1..4",
// "Panel/Stars/Score1..3", "Panel/Boosts/<BoostType>" and "Panel/Lives/Count".
class MenuPlay : public MenuPopup {
public:
    static inline MenuPlay* THIS = nullptr;
    static constexpr std::array<Level::BoostType, 4> kPreBoosts{
        Level::BoostType::Packages, Level::BoostType::MulticolorCandy, Level::BoostType::Stripes,
        Level::BoostType::Marmalade};
    static constexpr int kTargetSlots = 4;
    // The advert layer's offer before a level: opens itself instead of the level starting and
    // returns true, or returns false and the play button starts the level.
    static inline std::function<bool(engine::Engine&)> PrePlayOffer;

    // How many pieces a checked choice turns special at the level start.
    [[nodiscard]] static int CheckedCount(Level::BoostType type);
    // Whether the choice of `type` is checked (its count on the controller is above 0).
    [[nodiscard]] static bool IsChecked(Level::BoostType type);

    // Starts the level (spending a life; with none left the life shop opens instead), unless the
    // pre-play offer opens in its place.
    void PlayClicked();
    void CloseClicked();
    // Checks or unchecks a choice; a boost the player has none of opens the boost shop for it.
    void BoostClicked(Level::BoostType type);
    // Redraws the texts and the choices from the controller's level and the wallet.
    void Refresh();

protected:
    void OnOpen() override;

private:
    void RefreshTargets();
    void RefreshBoosts();
    engine::InstanceSlot<MenuPlay> slot_{THIS, this};

    static inline const engine::RunStatics::Hook statics_{"MenuPlay", THIS, PrePlayOffer};
};

}  // namespace Zestora::Scripts::Menus
