/*
 * Builds the loading scene, registers the scenes and chooses the one a run begins with. LaunchGame
 * is the entry: a positive level goes straight to "game", otherwise RegisterPlayerLaunch is called
 * and "start" is loaded. BuildStartScene then creates the canvas with its pictures and progress
 * bar, and gives the start-up manager handles to the canvas, the pictures and the scene loader.
 * Scenes are loaded by name, so registration has to come before loading on both paths.
 */
#include "app/StartScene.h"

#include <string>

#include "app/GameScene.h"
#include "app/PersistentServices.h"
#include "engine/render/Camera.h"
#include "engine/render/ui/UiBuilders.h"
#include "tavorin/loading/LoadingStartManager.h"
#include "tavorin/loading/MapSwitcher.h"
#include "tavorin/loading/SceneLoader.h"
#include "zestora/menus/MenuPopup.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UiPlace;
namespace Loading = Tavorin::Scripts::Loading;

// One loading picture: a coloured sky with a big round piece in the middle.
GameObject& Picture(GameObject& canvas, int index, Color sky, Color sweet) {
    auto& picture =
        engine::CreateUiImage(canvas, "Loading" + std::to_string(index), {{0.5f, 0.5f}, {540, 960}}, sky);
    // The stretch ties the picture to the canvas, so the sky fills screens of another shape than
    // 540 by 960.
    auto& rect = *picture.gameObject().GetComponent<engine::UiRect>();
    rect.Stretch();
    auto& halo = engine::CreateUiImage(picture.gameObject(), "Halo", {{0.5f, 0.55f}, {380, 380}},
                                       Color::Rgb(0xffffff, 0.18f));
    halo.shape = engine::UiShape::Ellipse;
    auto& candy = engine::CreateUiImage(picture.gameObject(), "Sweet", {{0.5f, 0.55f}, {220, 220}}, sweet);
    candy.shape = engine::UiShape::Ellipse;
    // The rim is the piece's own colour mixed 35% towards black, so a new entry in the colour
    // table needs no matching outline colour.
    candy.outlineColor = Color::Lerp(sweet, Color::Black(), 0.35f);
    candy.outlineThickness = 10;
    candy.shadowColor = Color::Rgb(0x000000, 0.3f);
    // A child of the round piece and not of the sky, so its place is a fraction of the piece: 35%
    // across and 70% up, which puts the highlight at the upper left.
    auto& shine = engine::CreateUiImage(candy.gameObject(), "Shine", {{0.35f, 0.7f}, {70, 40}},
                                        Color::Rgb(0xffffff, 0.55f));
    shine.shape = engine::UiShape::Ellipse;
    return picture.gameObject();
}

}  // namespace

void BuildStartScene(engine::Scene& scene) {
    scene.CreateObject("Camera").AddComponent<engine::Camera>();
    PlacePersistentServices(scene);
    auto& canvas = engine::CreateUiCanvas(scene, "LoadingCanvasBack");
    // High enough to cover the HUD at 0 and the menus at 10, because this canvas stays on top
    // while "game" is loading and being built.
    canvas.sortingOrder = 100;
    GameObject& root = canvas.gameObject();
    auto& manager = scene.CreateObject("LoadingStartManager").AddComponent<Loading::LoadingStartManager>();
    manager.cavas = root.handle();
    const Color skies[] = {Color::Rgb(0x5b3cc4), Color::Rgb(0x1f8fa8), Color::Rgb(0xd1477a),
                           Color::Rgb(0x2f9e5b)};
    const Color sweets[] = {Color::Rgb(0xff6f91), Color::Rgb(0xffd23f), Color::Rgb(0x4cd3c2),
                            Color::Rgb(0xff9f43)};
    // Colours are paired by index, so both tables need an entry for each turn of the loop. Names
    // count from 1: index 0 becomes "Loading1" at the front of Loadings.
    for (int i = 0; i < 4; ++i)
        manager.Loadings.push_back(Picture(root, i + 1, skies[i], sweets[i]).handle());

    // The title, tip and bar are added after the pictures, which cover the whole canvas and would
    // otherwise be drawn over them.
    auto& title = engine::CreateUiText(root, "Title", {{0.5f, 0.82f}, {500, 110}}, "Tavorin", 84);
    title.bold = true;
    title.color = Color::Rgb(0xffe27a);
    title.outlineColor = Color::Rgb(0x5a1f00);
    title.shadowColor = Color::Rgb(0x000000, 0.35f);
    auto& tip =
        engine::CreateUiText(root, "Tip", {{0.5f, 0.2f}, {460, 50}}, "Line up three pieces of a colour!", 26);
    tip.color = Color::Rgb(0xffffff);
    auto& bar = engine::CreateUiProgressBar(root, "Progress", {{0.5f, 0.13f}, {360, 28}});
    // Set to the tween's first value, so the bar does not jump when the animation begins.
    bar.value(0.15f);
    // The bar fills while the game loads behind it.
    scene.engine().tweens().Value(0.15f, 0.95f, 2.5f,
                                  [barRef = bar.handle<engine::UiProgressBar>()](float v) {
                                      if (engine::UiProgressBar* b = barRef.get()) b->value(v);
                                  });

    auto& loader = scene.CreateObject("SceneLoader").AddComponent<Loading::SceneLoader>();
    manager.bl = loader.handle<Loading::SceneLoader>();
}

void RegisterPlayerLaunch(engine::Engine& engine) {
    // The empty request names no level, so "game" opens as it does for a player and not at a
    // chosen level.
    RegisterGame(engine, {});
    engine.RegisterScene("gameStatic", [](engine::Scene& scene) { BuildGameScene(scene, {}); });
    engine.RegisterScene("start", BuildStartScene);
    // A static hook, so the menus can return to the map without depending on the loading code. It
    // is set on this path alone; a direct start at a level leaves it as it was.
    Zestora::Scripts::Menus::MenuPopup::loadMapScene = [](engine::Engine& e) {
        Loading::MapSwitcher::LoadMapScene(e);
    };
}

void LaunchGame(engine::Engine& engine, int level) {
    // Level 7, for example, registers "game" with a request for level 7 and loads it at once. Zero
    // and negative numbers count as no level and lead to the start scene.
    if (level > 0) {
        RegisterGame(engine, Zestora::Scripts::Core::LevelRequest{level});
        engine.LoadSceneNow("game");
        // The start scene, which otherwise places these services, is skipped here. They go into
        // the active scene, so the load has to come first.
        PlacePersistentServices(engine.activeScene());
        return;
    }
    RegisterPlayerLaunch(engine);
    engine.LoadSceneNow("start");
}

}  // namespace app
