/*
 * Polls the boost's owned count, lock and selection every frame and writes them into the linked
 * text and images, so no other code has to notify the button of a change.
 */
#include "zestora/view/BoostIconView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ui/UiImage.h"
#include "engine/render/ui/UiText.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/level/BoostIcon.h"

namespace Zestora::Scripts::View {

void BoostIconView::Update() {
    const auto* icon = gameObject().GetComponent<Level::BoostIcon>();
    if (!icon) return;
    const auto* wallet = Core::InitScript::Instance;
    // Without a wallet the count is 0, so the text shows "+".
    const int owned = wallet ? wallet->BoostCount(icon->type) : 0;
    if (engine::UiText* t = countText.get()) t->text = owned > 0 ? std::to_string(owned) : "+";
    if (engine::UiImage* b = body.get())
        b->tint = icon->locked ? engine::Color{0.45f, 0.45f, 0.5f, 0.7f} : engine::Color::White();
    const auto* controller = Core::LevelManager::THIS;
    // The ring is hidden when there is no level controller.
    const bool selected = controller && controller->IsActivatedBoost(icon);
    if (engine::UiImage* ring = selectedRing.get()) ring->gameObject().SetActive(selected);
}

}  // namespace Zestora::Scripts::View
