/*
 * Shows a prompt for rating the game and remembers when the store page was opened.
 * RegisterRateTemplate binds the template key to BuildRate, which lays out the card, puts the
 * RatePrompt component on the template's root and wires the two buttons to Confirm and Later.
 * Either answer hides that root, but only a successful opening in Confirm writes the rated flag.
 */
#include "zestora/menus/RatePrompt.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/ui/UiButton.h"
#include "zestora/core/InitScript.h"
#include "zestora/menus/MenuWidgets.h"

namespace Zestora::Scripts::Menus {

void RatePrompt::Confirm() {
    const Core::InitScript* wallet = Core::InitScript::Instance;
    const bool ios = engine().app().platform() == engine::Platform::IOS;
    // Every platform other than iOS uses RateURL.
    const std::string url = wallet ? (ios ? wallet->RateURLIOS : wallet->RateURL) : std::string();
    // Only a store page that was really opened counts as rated: with no address set the prompt
    // would otherwise be silenced for good without the player having rated anything.
    if (engine().app().OpenUri(url)) {
        engine().prefs().SetInt(kRatedKey, 1);
        // Saved at once, because the player is leaving for the store and the game may not come
        // back to save later.
        engine().prefs().Save();
    } else {
        engine::Log("RatePrompt: no store page to open (RateURL '" + url + "')");
    }
    gameObject().SetActive(false);
}

void RatePrompt::Later() {
    gameObject().SetActive(false);
}

namespace {

void BuildRate(engine::GameObject& root) {
    PopupParts parts = CreatePopup(root, "Content", {440, 420}, "Enjoying Tavorin?", MenuLook::kPurple);
    // CreatePopup hands back an inactive object. The template's root controls the showing here, so
    // its content has to be active already.
    parts.root->SetActive(true);
    engine::GameObject& panel = *parts.panel;
    CreateStarRow(panel, "Stars", engine::UiPlace{{0.5f, 0.5f}, {300, 100}, {0, 50}});
    SetStars(*panel.Find("Stars"), 3);
    Label(panel, "Text", engine::UiPlace{{0.5f, 0.5f}, {380, 60}, {0, -30}},
          "Rate us five stars in the store!", 26, MenuLook::kSoftInk);
    auto& prompt = root.AddComponent<RatePrompt>();
    auto& rate = CreateMenuButton(panel, "Rate", engine::UiPlace{{0.5f, 0}, {180, 70}, {-100, 50}}, "Rate",
                                  MenuLook::kGreen);
    // A handle is captured instead of a reference, so a click that arrives after the prompt is
    // destroyed does nothing.
    rate.onClick.Add([h = prompt.handle<RatePrompt>()] {
        if (auto* p = h.get()) p->Confirm();
    });
    auto& later = CreateMenuButton(panel, "Later", engine::UiPlace{{0.5f, 0}, {180, 70}, {100, 50}}, "Later",
                                   MenuLook::kBlue);
    later.onClick.Add([h = prompt.handle<RatePrompt>()] {
        if (auto* p = h.get()) p->Later();
    });
}

}  // namespace

void RegisterRateTemplate(engine::Engine& engine) {
    engine.RegisterTemplate(RatePrompt::kTemplate, [](engine::GameObject& root) {
        root.name("Rate");
        BuildRate(root);
    });
}

}  // namespace Zestora::Scripts::Menus
