#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"

// Holder of the particle bursts a destroyed block shows with the block's own look.
class BlockEffect : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> BlockEffects;
};
