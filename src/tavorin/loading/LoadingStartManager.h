#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "tavorin/loading/LoadingPictures.h"
#include "tavorin/loading/SceneLoader.h"

namespace Tavorin::Scripts::Loading {

// The start scene: shows a loading picture on the surviving loading canvas and loads "game" once,
// as soon as the scene loader and the analytics service are ready (a run without an analytics
// manager does not wait for one).
class LoadingStartManager : public engine::Component {
public:
    // How long the start scene waits for the analytics service before it goes on without it.
    static constexpr double kAnalyticsWaitSeconds = 3.0;

    engine::Handle<SceneLoader> bl;
    bool loading = false;
    PictureList Loadings;
    // The loading canvas; it survives the load of "game".
    engine::Handle<engine::GameObject> cavas;
    bool ATTInToNextScene = false;
    bool loadNextScene = false;

    // The tracking-permission answer; nothing reads what it stores.
    void AppTrackingTransparencyExampleOn_OnAuthorizationed();

    void Start() override;
    void Update() override;

private:
    [[nodiscard]] bool AnalyticsReady();

    double waitStart_ = 0;
    bool gaveUpWaiting_ = false;
};

}  // namespace Tavorin::Scripts::Loading
