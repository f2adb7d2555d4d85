#include "zestora/system/MenuReference.h"

#include <vector>

#include "zestora/core/ITutorialGifts.h"
#include "zestora/system/IPopupScreen.h"

namespace Zestora::Scripts::System {
namespace {

[[nodiscard]] bool Active(const MenuReference::ObjectRef& ref) {
    const engine::GameObject* o = ref.get();
    return o && o->activeSelf();
}

}  // namespace

void MenuReference::Awake() {
    HideAll();
}

// NOTE: a scene builder adds the registry before the menus under it, so the menus exist only by
// the first frame; hiding again then gives the clean start-up the registry promises.
void MenuReference::Start() {
    HideAll();
}

bool MenuReference::KeepsState(std::string_view name) {
    for (std::string_view exact : {"SettingsButton", "Tutorials", "Orientations", "TutorialManager"})
        if (name == exact) return true;
    for (std::string_view part : {"Rate", "TavTutorialManager", "CoinAnimPanel"})
        if (name.find(part) != std::string_view::npos) return true;
    return false;
}

void MenuReference::HideAll() {
    std::vector<engine::GameObject*> children;
    for (engine::Transform* child : transform().children()) children.push_back(&child->gameObject());
    for (engine::GameObject* child : children)
        if (!KeepsState(child->name())) child->SetActive(false);
}

bool MenuReference::MeneShow() const {
    if (Active(BonusSpinPanel) || Active(BoostShop) || Active(MenuPlay) || Active(Daily) || Active(Reward))
        return true;
    if (const Core::ITutorialGifts* tutorial = Core::ITutorialGifts::instance;
        tutorial && tutorial->OverlayActive())
        return true;
    const IPopupScreen* screen = IPopupScreen::instance;
    return screen && screen->OpenPopupCount() > 0;
}

}  // namespace Zestora::Scripts::System
