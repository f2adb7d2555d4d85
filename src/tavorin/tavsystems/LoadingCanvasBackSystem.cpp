/*
 * Takes the loading canvas away in answer to two events. Awake finds the canvas, OnEnable
 * subscribes, and both listeners can end in HideLooadingCanvas. When the scene is ready but no
 * level is stored, PlayerFirstPlayGame goes out instead and the canvas stays up until GameStart.
 */
#include "tavorin/tavsystems/LoadingCanvasBackSystem.h"

#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "tavorin/common/TavorinPrefKeys.h"
#include "tavorin/tavsystems/config/EnumEventId.h"

namespace Tavorin::Scripts::TavSystems {

using Config::EnumEventId;
using Config::EventName;

void LoadingCanvasBackSystem::Awake() {
    // A canvas that is already set wins; the search by name is the fallback.
    if (LoadingCanvasBack.get()) return;
    if (engine::GameObject* canvas = engine().Find(kCanvasName)) LoadingCanvasBack = canvas->handle();
}

void LoadingCanvasBackSystem::OnEnable() {
    gameStart_ = engine().events().SubscribeScoped(EventName(EnumEventId::GameStart),
                                                   [this] { GameStartEventListener(); });
    initOver_ = engine().events().SubscribeScoped(EventName(EnumEventId::GameSceneInitOver),
                                                  [this] { GameSceneInitOverEventListener(); });
}

void LoadingCanvasBackSystem::OnDisable() {
    gameStart_.Reset();
    initOver_.Reset();
}

void LoadingCanvasBackSystem::GameSceneInitOverEventListener() {
    // A missing key reads as 0 and so counts as a first play; a stored 3 hides the canvas at once.
    const int openLevel = engine().prefs().GetInt(PrefKeys::OpenLevel, 0);
    engine::Log("LoadingCanvasBackSystem currentLevel:" + std::to_string(openLevel));
    if (openLevel != 0) {
        HideLooadingCanvas();
    } else {
        engine().events().Emit(EventName(EnumEventId::PlayerFirstPlayGame));
    }
}

void LoadingCanvasBackSystem::GameStartEventListener() {
    HideLooadingCanvas();
}

void LoadingCanvasBackSystem::HideLooadingCanvas() {
    // The handle is resolved at each use, so a canvas never found or already destroyed makes this
    // a no-op.
    if (engine::GameObject* canvas = LoadingCanvasBack.get()) canvas->SetActive(false);
}

}  // namespace Tavorin::Scripts::TavSystems
