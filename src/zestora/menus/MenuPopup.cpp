/*
 * Runs the show and hide cycle of a popup with one tween that scales the panel and fades the
 * group. Enabling the object calls OnOpen, animates in and then calls OnOpened; Close animates
 * out, deactivates the object and then runs its follow-up.
 */
#include "zestora/menus/MenuPopup.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/ui/UiGroup.h"
#include "zestora/system/MenuReference.h"
#include "zestora/system/SoundBase.h"

namespace Zestora::Scripts::Menus {

void MenuPopup::OnEnable() {
    closing_ = false;
    OnOpen();
    Animate(0.82f, 1.f, 0.f, 1.f, kOpenSeconds, [this] { OnOpened(); });
}

void MenuPopup::OnDisable() {
    tween_.Kill();
    closing_ = false;
}

void MenuPopup::Close(std::function<void()> after) {
    if (closing_) return;
    if (!gameObject().activeInHierarchy()) {
        // The menu can be hidden through an inactive parent while its own flag is still on;
        // clearing the flag keeps it from reappearing with that parent.
        gameObject().SetActive(false);
        if (after) after();
        return;
    }
    closing_ = true;
    Animate(1.f, 0.85f, 1.f, 0.f, kCloseSeconds, [this, after = std::move(after)] {
        gameObject().SetActive(false);
        if (after) after();
    });
}

void MenuPopup::ShowGemsShop() {
    System::MenuReference* menus = System::MenuReference::THIS;
    if (engine::GameObject* shop = menus ? menus->GemsShop.get() : nullptr) {
        shop->SetActive(true);
    } else if (gemsShopHook) {
        gemsShopHook();
    } else {
        engine::Log("MenuPopup: not enough gems and no gem shop to open");
    }
}

void MenuPopup::LoadMapScene(engine::Engine& engine) {
    System::MenuReference* menus = System::MenuReference::THIS;
    if (engine::GameObject* loading = menus ? menus->LoadingPanel.get() : nullptr) loading->SetActive(true);
    if (loadMapScene) {
        loadMapScene(engine);
        return;
    }
    engine.LoadScene(engine.activeScene().name());
}

void MenuPopup::Click() {
    System::SoundBase::PlayClick(engine());
}

void MenuPopup::Animate(float scaleFrom, float scaleTo, float alphaFrom, float alphaTo, float seconds,
                        std::function<void()> done) {
    // Opening and closing share one handle, so a close during the opening animation replaces it
    // instead of both writing the scale.
    tween_.Kill();
    engine::GameObject* panel = gameObject().Find(panelName);
    engine::UiGroup* group = gameObject().GetComponent<engine::UiGroup>();
    auto apply = [panel, group, scaleFrom, scaleTo, alphaFrom, alphaTo](float t) {
        if (panel) {
            const float s = scaleFrom + (scaleTo - scaleFrom) * t;
            panel->transform().localScale({s, s, 1});
        }
        // The fade is complete at t = 0.625, before the scaling ends. The clamp also keeps the
        // overshoot of OutBack out of the alpha, while the scale is left free to pass its end
        // value.
        if (group) group->alpha = alphaFrom + (alphaTo - alphaFrom) * std::min(1.f, t * 1.6f);
    };
    // Sets the start values at once, so the panel is not drawn at its old size and alpha before
    // the first tween step.
    apply(0);
    tween_ = engine()
                 .tweens()
                 .Value(0, 1, seconds, apply)
                 .SetEase(scaleTo > scaleFrom ? engine::Ease::OutBack : engine::Ease::InQuad)
                 .SetUnscaled()
                 .SetTarget(life().Watch())
                 .OnComplete(std::move(done));
}

}  // namespace Zestora::Scripts::Menus
