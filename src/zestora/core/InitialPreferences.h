#pragma once
#include "engine/core/Component.h"

namespace Zestora::Scripts::Core {

// Seeds the sound manager's two switches ("music_on", "sound_on") on when they were never stored.
class InitialPreferences : public engine::Component {
public:
    void Awake() override;
};

}  // namespace Zestora::Scripts::Core
