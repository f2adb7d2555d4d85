/*
 * Puts together the playable scene named "game" and registers it with the engine. RegisterGame
 * stores the templates, the popups and a scene builder; loading the scene then runs
 * BuildGameScene, which creates the objects in a deliberate order. Services and menus come first,
 * then the level root with its canvas, the controller that receives handles to them, and last the
 * map, the adverts and an optional starter. The pieces meet through MenuReference::THIS, which
 * BuildMenus sets up and BuildController reads, and through objects found by name, so both the
 * order and the names matter.
 */
#include "app/GameScene.h"

#include "app/AdvertPlacements.h"
#include "app/BlockerIntroPopup.h"
#include "app/GameHud.h"
#include "app/LevelStarter.h"
#include "app/MapRewards.h"
#include "app/MapScene.h"
#include "app/ShopPopups.h"
#include "app/TutorialOverlay.h"
#include "engine/render/Camera.h"
#include "engine/render/ui/UiBuilders.h"
#include "tavorin/menus/EscapeKey.h"
#include "zestora/core/GUIUtils.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/InitialPreferences.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/TapSwap.h"
#include "zestora/level/AI.h"
#include "zestora/level/OrientationGameCameraHandle.h"
#include "zestora/menus/BuildLevelMenus.h"
#include "zestora/menus/ContinueOfferOpener.h"
#include "zestora/menus/MenuPause.h"
#include "zestora/menus/TutorialPages.h"
#include "zestora/system/MenuReference.h"
#include "zestora/system/MusicBase.h"
#include "zestora/system/ServerTime.h"
#include "zestora/system/SoundBase.h"
#include "zestora/view/BackgroundView.h"
#include "zestora/view/CameraFit.h"
#include "zestora/view/PauseButton.h"
#include "zestora/view/PiecePalette.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UiPlace;
namespace Core = Zestora::Scripts::Core;
namespace View = Zestora::Scripts::View;

// Returns its argument so that an object can be created, switched off and stored in one
// expression.
GameObject& Inactive(GameObject& object) {
    object.SetActive(false);
    return object;
}

// Adds the registry component before anything else, because the lines below write through
// MenuReference::THIS without a null check. Moving the AddComponent call further down would leave
// them with no registry of this scene to write to.
void BuildMenus(engine::Scene& scene) {
    auto& canvas = engine::CreateUiCanvas(scene, "CanvasGlobal");
    canvas.sortingOrder = 10;
    GameObject& root = canvas.gameObject();
    root.AddComponent<Zestora::Scripts::System::MenuReference>();
    Zestora::Scripts::Menus::BuildLevelMenus(scene.engine(), root);
    root.AddComponent<Zestora::Scripts::Menus::ContinueOfferOpener>();
    Zestora::Scripts::System::MenuReference::THIS->Tutorials =
        Zestora::Scripts::Menus::BuildTutorialPages(root).handle();
    BuildCoinFlight(root);
    auto& banner =
        engine::CreateUiText(root, "PreCompleteBanner", UiPlace{{0.5f, 0.5f}, {500, 90}}, "Bonus!", 56);
    banner.bold = true;
    banner.color = Color::Rgb(0xffe27a);
    banner.outlineColor = Color::Rgb(0x3a1a00);
    // The banner is complete but switched off. The registry keeps its handle, through which it can
    // be switched on later.
    Zestora::Scripts::System::MenuReference::THIS->PreCompleteBanner = Inactive(banner.gameObject()).handle();
}

// The pause button of the HUD opens the pause popup.
void HookPauseButton(GameObject& canvas) {
    // The path has to match the names BuildGameHud gives its objects. If the object or its
    // PauseButton is missing, the tap stays unbound and nothing reports it.
    GameObject* pause = canvas.Find("TopBar/Pause");
    auto* button = pause ? pause->GetComponent<View::PauseButton>() : nullptr;
    if (button) button->OnPause.Add([] { Zestora::Scripts::Menus::MenuPause::Open(); });
}

// Camera, camera handle, controller and fit share one object, and the controller learns about the
// level, map and fields through handles. The caller must have created those three first, with the
// level's canvas already under the level root.
Core::LevelManager& BuildController(engine::Scene& scene, GameObject& level, GameObject& map,
                                    GameObject& fields) {
    GameObject& camera = scene.CreateObject("Camera");
    camera.AddComponent<engine::Camera>().orthographicSize = 8;
    auto& handle = camera.AddComponent<Zestora::Scripts::Level::OrientationGameCameraHandle>();
    // With 0.42 of the screen height reserved for the HUD, 0.58 is left for the field.
    handle.reservedHeight = kHudReservedHeight;
    auto& controller = camera.AddComponent<Core::LevelManager>();
    camera.AddComponent<View::CameraFit>();
    controller.Level = level.handle();
    controller.levelsMap = map.handle();
    controller.FieldsParent = fields.handle();
    controller.orientationGameCameraHandle =
        handle.handle<Zestora::Scripts::Level::OrientationGameCameraHandle>();
    // Both lists grow by one entry per turn, so index c is the same piece colour in each. The text
    // colour is the body colour moved 35% of the way to white: a channel of 0.4 becomes 0.4 + 0.35
    // * 0.6 = 0.61. The outline keeps the rim colour as it is.
    for (int c = 0; c < View::PiecePalette::kColors; ++c) {
        controller.scoresColors.push_back(Color::Lerp(View::PiecePalette::Body(c), Color::White(), 0.35f));
        controller.scoresColorsOutline.push_back(View::PiecePalette::Rim(c));
    }
    // The bonus trails start where the moves are shown, at the top left of the view.
    GameObject& moves = scene.CreateObject("MovesTransform", &camera.transform());
    // The position is local to the camera, so the start point keeps its place in the view when the
    // camera moves.
    moves.transform().localPosition({-3.2f, 7.5f, 10});
    controller.movesTransform = moves.handle();
    // The life shop is copied once, here, so the menus have to be built before the controller.
    // Without a registry the field is simply not assigned.
    if (auto* menus = Zestora::Scripts::System::MenuReference::THIS) controller.lifeShop = menus->LiveShop;
    // The HUD goes first, since HookPauseButton searches for a button that BuildGameHud creates. A
    // level root without a child called "Canvas" gets neither.
    if (GameObject* canvas = level.Find("Canvas")) {
        BuildGameHud(*canvas, controller);
        HookPauseButton(*canvas);
    }
    return controller;
}

}  // namespace

// Later steps use the results of earlier ones: BuildController needs the registry from BuildMenus,
// and the starter needs the controller. Check these links before moving a call.
void BuildGameScene(engine::Scene& scene, Core::LevelRequest request) {
    // The time source registers before the wallet reads the exit time; the sound switches are
    // seeded before anything reads them.
    scene.CreateObject("ServerTime").AddComponent<Zestora::Scripts::System::ServerTime>();
    scene.CreateObject("InitialPreferences").AddComponent<Core::InitialPreferences>();
    scene.CreateObject("Background").AddComponent<View::BackgroundView>();
    BuildMenus(scene);
    BuildShopProducts(scene);
    InstallShopHooks();
    scene.CreateObject("CanvasScore");
    scene.CreateObject("InitScript").AddComponent<Core::InitScript>();
    BuildRewardUtils(scene);
    scene.CreateObject("GUIUtils").AddComponent<Core::GUIUtils>();
    scene.CreateObject("AI").AddComponent<Zestora::Scripts::Level::AI>();
    scene.CreateObject("SoundBase").AddComponent<Zestora::Scripts::System::SoundBase>();
    scene.CreateObject("MusicBase").AddComponent<Zestora::Scripts::System::MusicBase>();

    // The root starts switched off, which keeps the level canvas and its HUD hidden until the root
    // is activated.
    GameObject& levelRoot = Inactive(scene.CreateObject("Level"));
    // BuildController looks this child up by the name "Canvas", so renaming it means changing the
    // lookup too.
    GameObject& canvas = scene.CreateObject("Canvas", &levelRoot.transform());
    canvas.AddComponent<engine::UiCanvas>();
    GameObject& map = scene.CreateObject("LevelsMap");
    GameObject& fields = scene.CreateObject("FieldsParent");
    Core::LevelManager& controller = BuildController(scene, levelRoot, map, fields);
    scene.CreateObject("TapSwap").AddComponent<Zestora::Scripts::Items::TapSwap>();
    scene.CreateObject("EscapeKey").AddComponent<Tavorin::Scripts::Menus::EscapeKey>();
    BuildTutorialOverlay(scene, levelRoot, canvas);
    BuildBlockerIntro(scene);
    // The flag is true only when no level was requested. A request therefore passes false here and
    // adds a LevelStarter below, while an empty one passes true and adds no starter.
    BuildMap(scene, !request.any());
    PlaceAdverts(scene);
    if (request.any()) scene.CreateObject("LevelStarter").AddComponent<LevelStarter>(request, controller);
}

// The request is captured by value, so it stays valid after this call returns, and loading "game"
// again opens the same level.
void RegisterGame(engine::Engine& engine, Core::LevelRequest request) {
    RegisterGameTemplates(engine);
    RegisterMapTemplates(engine);
    RegisterAdvertTemplates(engine);
    RegisterShopPopups(engine);
    RegisterBlockerIntroPopup(engine);
    engine.RegisterScene("game", [request](engine::Scene& scene) { BuildGameScene(scene, request); });
}

}  // namespace app
