#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace Zestora::Scripts::Menus {

// The objects BuildLevelMenus made (all inactive until shown).
struct LevelMenus {
    engine::GameObject* MenuPlay = nullptr;
    engine::GameObject* MenuComplete = nullptr;
    engine::GameObject* MenuFailed = nullptr;
    engine::GameObject* PreFailed = nullptr;
    engine::GameObject* MenuPause = nullptr;
    engine::GameObject* BoostShop = nullptr;
    engine::GameObject* LiveShop = nullptr;
};

// Builds the level's framework menus as direct children of `canvas` (the menu canvas, named
// "CanvasGlobal" so the map can tell an open start menu or life shop) and enters them in the
// menu registry, adding one to the canvas when the scene has none. The life shop also becomes the
// controller's `lifeShop` when a controller exists.
LevelMenus BuildLevelMenus(engine::Engine& engine, engine::GameObject& canvas);

// Each menu on its own, as BuildLevelMenus lays it out.
engine::GameObject& BuildMenuPlay(engine::GameObject& canvas);
engine::GameObject& BuildMenuComplete(engine::GameObject& canvas);
engine::GameObject& BuildMenuFailed(engine::GameObject& canvas);
engine::GameObject& BuildPreFailed(engine::GameObject& canvas);
engine::GameObject& BuildMenuPause(engine::GameObject& canvas);
engine::GameObject& BuildBoostShop(engine::GameObject& canvas);
engine::GameObject& BuildLiveShop(engine::GameObject& canvas);

}  // namespace Zestora::Scripts::Menus
