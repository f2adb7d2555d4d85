#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Tavorin::Scripts::Menus {

// Shows `musicCloseBtn` when music is off.
class MusicBtn : public engine::Component {
public:
    engine::Handle<engine::GameObject> musicCloseBtn;
    void Start() override;
};

}  // namespace Tavorin::Scripts::Menus
