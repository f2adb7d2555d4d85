#include "app/GameScene.h"

#include "app/GameHud.h"
#include "app/LevelStarter.h"
#include "app/MapScene.h"
#include "engine/render/Camera.h"
#include "engine/render/ui/UiBuilders.h"
#include "zestora/core/GUIUtils.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/level/AI.h"
#include "zestora/level/OrientationGameCameraHandle.h"
#include "zestora/menus/PreFailed.h"
#include "zestora/system/MenuReference.h"
#include "zestora/view/BackgroundView.h"
#include "zestora/view/CameraFit.h"
#include "zestora/view/PiecePalette.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UiPlace;
namespace Core = Zestora::Scripts::Core;
namespace View = Zestora::Scripts::View;

GameObject& Inactive(GameObject& object) {
    object.SetActive(false);
    return object;
}

// A centred card with a title: the framework's popups fill these in.
GameObject& Popup(GameObject& canvas, const char* name, const char* title) {
    auto& card = engine::CreateUiImage(canvas, name, UiPlace{{0.5f, 0.5f}, {440, 360}, {0, 40}}, Color::Rgb(0x241a55));
    card.cornerRadius = 28;
    card.outlineColor = Color::Rgb(0x8f7bff);
    card.outlineThickness = 3;
    card.shadowColor = Color::Rgb(0x000000, 0.45f);
    auto& heading = engine::CreateUiText(card.gameObject(), "Title", UiPlace{{0.5f, 1}, {400, 60}, {0, -24}}, title, 38);
    heading.bold = true;
    heading.color = Color::Rgb(0xffe27a);
    return Inactive(card.gameObject());
}

void BuildMenus(engine::Scene& scene) {
    auto& canvas = engine::CreateUiCanvas(scene, "CanvasGlobal");
    canvas.sortingOrder = 10;
    GameObject& root = canvas.gameObject();
    auto& registry = root.AddComponent<Zestora::Scripts::System::MenuReference>();
    GameObject& complete = Popup(root, "MenuComplete", "Level complete!");
    GameObject& image = engine::CreateUiObject(complete, "Image", UiPlace{{0.5f, 0.5f}, {400, 200}, {0, -30}}).gameObject();
    engine::CreateUiText(image, "WinGetCoinText", UiPlace{{0.5f, 0.5f}, {380, 40}, {0, -40}}, "", 24);
    engine::CreateUiObject(image, "CoinIcon", UiPlace{{0.5f, 0.5f}, {40, 40}, {-120, 30}});
    engine::CreateUiObject(image, "CoinAnimEnd", UiPlace{{0.5f, 1}, {40, 40}, {120, 60}});
    GameObject& gems = engine::CreateUiObject(complete, "Gems", UiPlace{{0.5f, 1}, {200, 40}, {0, -90}}).gameObject();
    GameObject& gemsImage = engine::CreateUiObject(gems, "Image", UiPlace{{0.5f, 0.5f}, {200, 40}}).gameObject();
    engine::CreateUiText(gemsImage, "Gems", UiPlace{{0.5f, 0.5f}, {200, 40}}, "", 28);
    registry.MenuComplete = complete.handle();
    registry.MenuFailed = Popup(root, "MenuFailed", "Level failed").handle();
    GameObject& preFailed = Popup(root, "PreFailed", "Out of moves");
    preFailed.AddComponent<Zestora::Scripts::Menus::PreFailed>();
    registry.PreFailed = preFailed.handle();
    auto& banner = engine::CreateUiText(root, "PreCompleteBanner", UiPlace{{0.5f, 0.5f}, {500, 90}}, "Bonus!", 56);
    banner.bold = true;
    banner.color = Color::Rgb(0xffe27a);
    banner.outlineColor = Color::Rgb(0x3a1a00);
    registry.PreCompleteBanner = Inactive(banner.gameObject()).handle();
}

void BuildController(engine::Scene& scene, GameObject& level, GameObject& map, GameObject& fields) {
    GameObject& camera = scene.CreateObject("Camera");
    camera.AddComponent<engine::Camera>().orthographicSize = 8;
    auto& handle = camera.AddComponent<Zestora::Scripts::Level::OrientationGameCameraHandle>();
    handle.reservedHeight = kHudReservedHeight;
    auto& controller = camera.AddComponent<Core::LevelManager>();
    camera.AddComponent<View::CameraFit>();
    controller.Level = level.handle();
    controller.levelsMap = map.handle();
    controller.FieldsParent = fields.handle();
    controller.orientationGameCameraHandle = handle.handle<Zestora::Scripts::Level::OrientationGameCameraHandle>();
    for (int c = 0; c < View::PiecePalette::kColors; ++c) {
        controller.scoresColors.push_back(Color::Lerp(View::PiecePalette::Body(c), Color::White(), 0.35f));
        controller.scoresColorsOutline.push_back(View::PiecePalette::Rim(c));
    }
    // The bonus trails start where the moves are shown, at the top left of the view.
    GameObject& moves = scene.CreateObject("MovesTransform", &camera.transform());
    moves.transform().localPosition({-3.2f, 7.5f, 10});
    controller.movesTransform = moves.handle();
    if (GameObject* canvas = level.Find("Canvas")) BuildGameHud(*canvas, controller);
}

}  // namespace

void BuildGameScene(engine::Scene& scene, int level) {
    scene.CreateObject("Background").AddComponent<View::BackgroundView>();
    BuildMenus(scene);
    scene.CreateObject("CanvasScore");
    scene.CreateObject("InitScript").AddComponent<Core::InitScript>();
    scene.CreateObject("GUIUtils").AddComponent<Core::GUIUtils>();
    scene.CreateObject("AI").AddComponent<Zestora::Scripts::Level::AI>();

    GameObject& levelRoot = Inactive(scene.CreateObject("Level"));
    GameObject& canvas = scene.CreateObject("Canvas", &levelRoot.transform());
    canvas.AddComponent<engine::UiCanvas>();
    GameObject& map = scene.CreateObject("LevelsMap");
    GameObject& fields = scene.CreateObject("FieldsParent");
    BuildController(scene, levelRoot, map, fields);
    BuildMap(scene, level == 0);
    if (level > 0) scene.CreateObject("LevelStarter").AddComponent<LevelStarter>(level);
}

void RegisterGame(engine::Engine& engine, int level) {
    RegisterGameTemplates(engine);
    RegisterMapTemplates(engine);
    engine.RegisterScene("game", [level](engine::Scene& scene) { BuildGameScene(scene, level); });
}

}  // namespace app
