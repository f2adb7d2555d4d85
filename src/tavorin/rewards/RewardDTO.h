#pragma once
#include <optional>
#include <string>

// One reward as the player is shown it: the icon (a picture name of BoostTypeSpriteConfig), the
// amount paid and the boost's enumeration name (absent for lives).
struct RewardDTO {
    std::string rewardSprite;
    int count = 0;
    std::optional<std::string> rewardName;
};
