#pragma once
#include <string>

#include "engine/core/Component.h"

// Draws a reward icon by picture name ("Icons/Bomb", "Icons/Life", ...) from shapes, filling the
// rect of its object: one picture per boost, the package and a life, in the look of the board's
// pieces. An unknown name draws a plain sweet.
class RewardIconPicture : public engine::Component {
public:
    // Draws `sprite` now, replacing the picture drawn before (its shapes go at the frame's end).
    void Set(const std::string& sprite);
    [[nodiscard]] const std::string& sprite() const { return sprite_; }

private:
    std::string sprite_;
};
