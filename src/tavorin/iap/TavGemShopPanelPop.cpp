/*
 * Opens the gem shop and switches it between its two panels. Open needs no instance: it asks the
 * map's popup screen to create one, or only logs when there is no screen. Start then shows the
 * short panel and fills in the gem count, and MoreOffersOnClick swaps the panels.
 */
#include "tavorin/iap/TavGemShopPanelPop.h"

#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "tavorin/common/TavorinPrefKeys.h"
#include "tavorin/popups/MapScreen.h"
#include "zestora/system/SoundBase.h"

namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->SetActive(on);
}

}  // namespace

void TavGemShopPanelPop::Open(engine::Engine& engine) {
    Zestora::Scripts::System::SoundBase::PlayClick(engine);
    if (auto* screen = Tavorin::Scripts::Popups::MapScreen::THIS) {
        screen->OpenPopup<TavGemShopPanelPop>(kPath);
    } else {
        engine::Log("TavGemShopPanelPop: no popup screen to open the gem shop on");
    }
}

void TavGemShopPanelPop::Start() {
    TavorinPopup::Start();
    Show(SimplePanel, true);
    Show(AllPanel, false);
    // The count is read from the prefs at Start; nothing in this class refreshes it while the
    // popup stays open.
    if (engine::UiText* text = gemText.get())
        text->text = std::to_string(engine().prefs().GetInt(Tavorin::Scripts::PrefKeys::Gems, 0));
}

void TavGemShopPanelPop::MoreOffersOnClick() {
    Zestora::Scripts::System::SoundBase::PlayClick(engine());
    Show(SimplePanel, false);
    Show(AllPanel, true);
}

void TavGemShopPanelPop::OnCloseButtonPressed() {
    Close(false);
}
