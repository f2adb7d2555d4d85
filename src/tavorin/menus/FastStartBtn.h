#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/events/Subscription.h"
#include "engine/render/ui/UiText.h"

namespace Tavorin::Scripts::Menus {

// The map's play button: shows the next level to play and opens its start menu.
class FastStartBtn : public engine::Component {
public:
    engine::Handle<engine::UiText> btnText;
    int willGotoLevelNum = 1;

    void OnMapState() { Btn(); }
    // Reads the next level to play and shows it on the label.
    void Btn();
    void FastStartBtnOnClick();

    void Start() override;

private:
    engine::Subscription mapState_;
};

}  // namespace Tavorin::Scripts::Menus
