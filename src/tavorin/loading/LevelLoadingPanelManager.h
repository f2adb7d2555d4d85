#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "tavorin/loading/LoadingPictures.h"

namespace Tavorin::Scripts::Loading {

// The framework's loading panel: each time it is shown it brings up its backdrop and one random
// loading picture.
class LevelLoadingPanelManager : public engine::Component {
public:
    PictureList Loadings;
    engine::Handle<engine::GameObject> background;

    void OnEnable() override;
};

}  // namespace Tavorin::Scripts::Loading
