#pragma once
#include "engine/core/Lifetime.h"
#include "engine/events/SubscriberList.h"
#include "engine/render/ui/UiSelectable.h"

namespace engine {

// An on/off switch flipped by a click. Its graphic (the check mark) is shown while it is on.
class UiToggle : public UiSelectable {
public:
    SubscriberList<bool> onValueChanged;
    Handle<UiGraphic> graphic;

    [[nodiscard]] bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void isOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Awake() override;
    void OnClick() override { isOn(!isOn_); }

private:
    void ShowGraphic();
    bool isOn_ = false;
};

}  // namespace engine
