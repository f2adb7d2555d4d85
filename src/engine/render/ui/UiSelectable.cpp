/*
 * Picks a tint from the interactable, hover and press state and writes it to the target graphic on
 * each Update, replacing tints set elsewhere.
 */
#include "engine/render/ui/UiSelectable.h"

#include "engine/core/GameObject.h"

namespace engine {

void UiSelectable::Awake() {
    if (!targetGraphic)
        if (UiGraphic* own = gameObject().GetComponent<UiGraphic>()) targetGraphic = own->handle<UiGraphic>();
}

Color UiSelectable::CurrentTint() const {
    if (!interactable) return disabledColor;
    // A press whose pointer has slid off falls through to the normal color.
    if (pressed_ && hovered_) return pressedColor;
    if (hovered_ && !pressed_) return highlightedColor;
    return normalColor;
}

void UiSelectable::Update() {
    if (UiGraphic* g = targetGraphic.get()) g->tint = CurrentTint();
}

}  // namespace engine
