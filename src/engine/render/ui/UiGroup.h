#pragma once
#include "engine/core/Component.h"

namespace engine {

// Fades and locks a whole branch of the UI at once: alpha multiplies every widget below, and a
// group that is not interactable (or does not block the pointer) turns that off for all of them.
class UiGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
