#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Tavorin::Scripts::Menus::GeneralRewardPanel {

// The picture of one reward: an icon over its amount, filling the object's rect. It is drawn from
// its two fields alone, so a copy of it can be made anywhere.
class RewardPicture : public engine::Component {
public:
    // The gem icon; any other name is a picture of RewardIconPicture ("Icons/Bomb", "Icons/Life").
    static constexpr const char* kGems = "Gems";

    std::string sprite;
    std::string amount;

    // Draws the picture now, under the object (call once, after the fields are set).
    void Draw();

    // A copy of `source` under `parent`, at local position zero, scale one, no rotation, drawn to
    // the size of `parent`'s rect. A source without a RewardPicture gives an empty object.
    static engine::GameObject& CopyOf(const engine::GameObject& source, engine::GameObject& parent);
};

}  // namespace Tavorin::Scripts::Menus::GeneralRewardPanel
