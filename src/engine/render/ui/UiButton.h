#pragma once
#include "engine/events/SubscriberList.h"
#include "engine/render/ui/UiSelectable.h"

namespace engine {

// A pressable button: onClick is raised when a press that began on it is released over it, while
// it is interactable.
class UiButton : public UiSelectable {
public:
    SubscriberList<> onClick;

    void OnClick() override { onClick.Raise(); }
};

}  // namespace engine
