#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/render/ui/UiButton.h"
#include "engine/render/ui/UiText.h"

namespace Zestora::Scripts::GUI {

// A reward window's parts: the picture of the reward, its name and the button that takes it.
class RewardIcon : public engine::Component {
public:
    engine::Handle<engine::GameObject> icon;
    engine::Handle<engine::UiText> rewardName;
    engine::Handle<engine::UiButton> okBtn;
};

}  // namespace Zestora::Scripts::GUI
