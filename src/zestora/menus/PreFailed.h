#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RunStatics.h"
#include "zestora/menus/MenuPopup.h"

namespace Zestora::Scripts::Menus {

// The continue offer after a failed level, in two variants: out of moves or time ("Panel/Failed"),
// or a time bomb ran out ("Panel/BombFailed"). A paid continue costs the controller's FailedCost
// gems; the video continue button "Panel/Buttons/VideoBtn" stays hidden until adverts show it.
class PreFailed : public MenuPopup {
public:
    static inline PreFailed* THIS = nullptr;
    // Moves a video continue gives on a move-limited level.
    static constexpr int kAdsExtraMoves = 3;

    // The offer was opened because a time bomb ran out.
    bool bombFailed = false;

    // Prepares the moves-or-time variant (its icon shows the clock on a timed level).
    void SetFailed();
    void SetBombFailed();
    // Extends the limit (moves-or-time variant), defuses run-out bombs, closes and sets Playing.
    void Continue(bool isAdsContinue);
    // Closes the offer; the level is lost (GameOver).
    void GiveUp();

    // Pays FailedCost gems and continues; short of gems it only shows the gem shop.
    void BuyContinueClicked();
    void GiveUpClicked();

    // Keeps the buttons together whether or not the video button shows.
    void Update() override;

protected:
    void OnOpen() override;

private:
    void ShowVariant();
    void DefuseBombs(int extra);
    engine::InstanceSlot<PreFailed> slot_{THIS, this};

    static inline const engine::RunStatics::Hook statics_{"PreFailed", THIS};
};

}  // namespace Zestora::Scripts::Menus
