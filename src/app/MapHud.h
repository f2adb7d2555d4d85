#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/render/ui/UiText.h"

namespace app {

// The map's top bar: lives, gems and the stars earned so far, kept up to date every frame.
class MapHud : public engine::Component {
public:
    // Canvas units of the header band behind the bar; the map's top edge lies under it.
    static constexpr float kBandHeight = 90;

    engine::Handle<engine::UiText> lives, gems, stars;

    void Update() override;

    // Builds the bar and the settings button on `canvas`.
    static MapHud& Build(engine::GameObject& canvas);

private:
    int shownLives_ = -1, shownGems_ = -1, shownStars_ = -1;
};

}  // namespace app
