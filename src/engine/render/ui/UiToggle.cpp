/*
 * Shows the on state by enabling or disabling the graphic, which is updated before listeners hear
 * of a change; setting the same value does nothing.
 */
#include "engine/render/ui/UiToggle.h"

namespace engine {

void UiToggle::Awake() {
    UiSelectable::Awake();
    ShowGraphic();
}

void UiToggle::isOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Raise(on);
}

void UiToggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void UiToggle::ShowGraphic() {
    if (UiGraphic* g = graphic.get()) g->enabled(isOn_);
}

}  // namespace engine
