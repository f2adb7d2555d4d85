#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Tavorin::Scripts::Menus {

// Shows `soundCloseBtn` when sound effects are off.
class SoundBtn : public engine::Component {
public:
    engine::Handle<engine::GameObject> soundCloseBtn;
    void Start() override;
};

}  // namespace Tavorin::Scripts::Menus
