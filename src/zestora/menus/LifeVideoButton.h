#pragma once
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace engine {
class GameObject;
class UiButton;
class UiText;
}  // namespace engine

namespace Zestora::Scripts::Menus {

// The life shop's video button ("Panel/Video"): pressable while lives are below the cap and the
// life video is loaded; its label says why not otherwise.
class LifeVideoButton : public engine::Component {
public:
    engine::Handle<engine::UiButton> button;
    engine::Handle<engine::UiText> label;

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
    int shown_ = -1;
};

// Adds the video button to the life shop built by BuildLiveShop: the card grows to make room
// between the message and the refill button, and the shop's root gets the action handler.
void AddLifeVideoButton(engine::GameObject& liveShop);

}  // namespace Zestora::Scripts::Menus
