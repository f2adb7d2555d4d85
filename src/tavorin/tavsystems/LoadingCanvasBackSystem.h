#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/events/Subscription.h"

namespace Tavorin::Scripts::TavSystems {

// Hides the loading canvas carried over from the start scene: when the main scene is ready for a
// returning player, or, on a first launch, only once level 1 has begun.
class LoadingCanvasBackSystem : public engine::Component {
public:
    static constexpr const char* kCanvasName = "LoadingCanvasBack";

    engine::Handle<engine::GameObject> LoadingCanvasBack;

    void GameSceneInitOverEventListener();
    void GameStartEventListener();
    void HideLooadingCanvas();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription gameStart_;
    engine::Subscription initOver_;
};

}  // namespace Tavorin::Scripts::TavSystems
