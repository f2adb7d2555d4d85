/*
 * Builds the level map in code, out of simple shapes and UI elements rather than a stored layout.
 * BuildMap turns the number of level files into a button count, and LevelPoint turns each level
 * number into a place that the landscape and the buttons share, so road and buttons line up. The
 * buttons' pivots then become the marker's path, and the camera, popup canvas and HUD follow. The
 * LevelsMap component comes last and is handed the marker and camera while the root is still
 * inactive. RegisterMapTemplates works apart from this: it stores builder functions under paths,
 * for effects and popups that are created on request.
 */
#include "app/MapScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/BonusSpinPanel.h"
#include "app/GiftAndSalePopups.h"
#include "app/MapDaily.h"
#include "app/MapHud.h"
#include "app/MapIdleLoop.h"
#include "app/MapNotices.h"
#include "app/MapPopups.h"
#include "app/MapRewards.h"
#include "app/MapStarChest.h"
#include "engine/core/Collider2D.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/ui/UiBuilders.h"
#include "tavorin/iap/StoreConfirmOpener.h"
#include "tavorin/loading/LoadingPanelPop.h"
#include "tavorin/menus/PlayerAvatar.h"
#include "tavorin/popups/MapScreen.h"
#include "tavorin/popups/PopupTemplates.h"
#include "tavorin/tavsystems/LoadingCanvasBackSystem.h"
#include "tavorin/tavsystems/TavPlayerSystem.h"
#include "zestora/core/InitScript.h"
#include "zestora/level/LoadingManager.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/map/MapCamera.h"
#include "zestora/map/MapLandscape.h"
#include "zestora/map/MapLevel.h"
#include "zestora/map/WaypointsMover.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::ShapeRenderer;
using engine::Vector2;
namespace Map = Zestora::Scripts::MapScripts;

// Distances are in world units, and BuildMap derives the map's height from the spacing. The ground
// is much wider (30 units) than the camera bounds (9 units), so changing one does not change the
// other.
constexpr float kLevelSpacing = 1.75f;
constexpr float kFirstLevelY = -6.0f;
constexpr float kMapHalfWidth = 4.5f;
// Three units under level 1, which leaves ground below the first button.
constexpr float kMapBottom = -9.0f;
constexpr float kGroundHalfWidth = 15.0f;

// Sorting orders of the map's layers, above the landscape.
enum Order : int {
    // Far below the others, which leaves room for the landscape and for the idle effect that draws
    // at order 0, between the ground and the button shadows.
    kLand = -50,
    kButtonShadow = 1,
    kButton = 2,
    kButtonTop = 3,
    kLock = 4,
    kStars = 5,
    kMarker = 8,
    kMarkerFace = 9
};

// Numbers start at 1, so level 1 sits at (0, -6) and level 2 at about (1.83, -4.25). The two sines
// add up to at most 2.9 either way, which keeps the buttons inside the map's half width of 4.5.
// Raising the factors needs a check against that bound.
Vector2 LevelPoint(int number) {
    const float i = static_cast<float>(number - 1);
    // A road that swings from side to side, wider in the middle of each swing.
    return {2.55f * std::sin(i * 0.62f) + 0.35f * std::sin(i * 1.7f), kFirstLevelY + i * kLevelSpacing};
}

// Adds a child with one shape and returns its renderer, so the caller can go on to set what
// depends on the kind: size for rectangles and ellipses, thickness for rings, points for polygons.
// The object itself is reached through the renderer's gameObject().
ShapeRenderer& Shape(GameObject& parent, const char* name, Vector2 at, ShapeKind kind, Color color,
                     int order) {
    GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    o.transform().localPosition({at.x, at.y, 0});
    auto& r = o.AddComponent<ShapeRenderer>();
    r.kind = kind;
    r.color = color;
    r.sortingOrder = order;
    return r;
}

// Walks the circle in ten steps of 36 degrees, starting straight up. Even steps take the outer
// radius and odd steps the inner one, which gives five tips: with outer 0.2 the first point is (0,
// 0.2) and the second lies on the inner radius at 126 degrees. The step count must stay even, or
// two tips would meet where the outline closes.
std::vector<Vector2> StarPoints(float outer, float inner) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = engine::kPi / 2 + static_cast<float>(i) * engine::kPi / 5;
        const float r = i % 2 ? inner : outer;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

// A dark star with a coloured one at 80 percent of its size on top, so the rim scales along: size
// 1.15 gives an outer radius of 0.23 and a face of 0.184. The face is a child of the dark star, so
// moving or hiding the returned object takes both with it.
GameObject& Star(GameObject& parent, const char* name, Vector2 at, Color color, float size, int order) {
    auto& back = Shape(parent, name, at, ShapeKind::Polygon, Color::Rgb(0x7a4b12), order);
    back.points = StarPoints(0.2f * size, 0.09f * size);
    auto& face = Shape(back.gameObject(), "Face", {}, ShapeKind::Polygon, color, order);
    face.points = StarPoints(0.16f * size, 0.072f * size);
    return back.gameObject();
}

// The lid's colour is derived from the wood, 15 percent towards white, so a new chest needs just
// two colours. The chest gets no position of its own; the caller places it through the parent.
GameObject& Chest(GameObject& parent, const char* name, Color wood, Color band) {
    GameObject& chest = parent.scene().CreateObject(name, &parent.transform());
    auto& body = Shape(chest, "Body", {0, -0.06f}, ShapeKind::Rect, wood, kStars);
    body.size = {0.5f, 0.3f};
    body.cornerRadius = 0.04f;
    auto& lid =
        Shape(chest, "Lid", {0, 0.13f}, ShapeKind::Rect, Color::Lerp(wood, Color::White(), 0.15f), kStars);
    lid.size = {0.54f, 0.16f};
    lid.cornerRadius = 0.07f;
    auto& strap = Shape(chest, "Band", {0, 0.02f}, ShapeKind::Rect, band, kStars);
    strap.size = {0.1f, 0.44f};
    auto& lockPlate = Shape(chest, "Latch", {0, 0.02f}, ShapeKind::Rect, Color::Rgb(0xffe27a), kStars);
    lockPlate.size = {0.1f, 0.1f};
    return chest;
}

// Builds one button and stores handles to its switchable parts (lock, stars, chests, pivot) in its
// MapLevel. A part added here without its handle could not be reached through those fields.
Map::MapLevel& BuildLevelButton(GameObject& parent, int number) {
    GameObject& root = parent.scene().CreateObject("Level_" + std::to_string(number), &parent.transform());
    const Vector2 at = LevelPoint(number);
    root.transform().localPosition({at.x, at.y, 0});
    // The touch area is slightly larger than the visible rim, whose radius is 0.51.
    engine::Collider2D::Circle(root, 0.55f);
    auto& level = root.AddComponent<Map::MapLevel>();
    level.Number = number;

    auto& shadow = Shape(root, "Shadow", {0.04f, -0.12f}, ShapeKind::Ellipse, Color::Rgb(0x000000, 0.28f),
                         kButtonShadow);
    shadow.size = {1.08f, 0.98f};
    auto& rim = Shape(root, "Rim", {}, ShapeKind::Ellipse, Color::Rgb(0xb8336a), kButton);
    rim.size = {1.02f, 1.02f};
    auto& body = Shape(root, "Body", {0, 0.03f}, ShapeKind::Ellipse, Color::Rgb(0xff6f91), kButton);
    body.size = {0.86f, 0.86f};
    auto& shine =
        Shape(root, "Shine", {-0.16f, 0.22f}, ShapeKind::Ellipse, Color::Rgb(0xffffff, 0.4f), kButtonTop);
    shine.size = {0.3f, 0.16f};
    auto& ring = Shape(root, "Ring", {}, ShapeKind::Ring, Color::Rgb(0xffffff, 0.9f), kButtonTop);
    ring.size = {1.02f, 1.02f};
    ring.thickness = 0.06f;
    GameObject& label = root.scene().CreateObject("Number", &root.transform());
    label.transform().localPosition({0, 0.02f, 0});
    auto& text = label.AddComponent<engine::TextRenderer>();
    text.text = std::to_string(number);
    // Numbers from 10 up are set smaller so that their extra digits fit on the button.
    text.size = number < 10 ? 0.46f : 0.4f;
    text.style.bold = true;
    text.style.outline = Color::Rgb(0x7a1c45);
    text.sortingOrder = kButtonTop;

    // Everything of the lock hangs under one object, so a single switch shows or hides it. Its
    // order is above the button's face and number, which the cover hides, and below the stars.
    GameObject& lockRoot = root.scene().CreateObject("Lock", &root.transform());
    auto& cover = Shape(lockRoot, "Cover", {0, 0.03f}, ShapeKind::Ellipse, Color::Rgb(0x8b93a8), kLock);
    cover.size = {0.98f, 0.98f};
    auto& coverRim = Shape(lockRoot, "CoverRim", {}, ShapeKind::Ring, Color::Rgb(0x5c637a), kLock);
    coverRim.size = {1.02f, 1.02f};
    coverRim.thickness = 0.08f;
    auto& shackle = Shape(lockRoot, "Shackle", {0, 0.1f}, ShapeKind::Ring, Color::Rgb(0xe9edf5), kLock);
    shackle.size = {0.34f, 0.38f};
    shackle.thickness = 0.07f;
    auto& padlock = Shape(lockRoot, "Padlock", {0, -0.08f}, ShapeKind::Rect, Color::Rgb(0xf4c542), kLock);
    padlock.size = {0.44f, 0.32f};
    padlock.cornerRadius = 0.06f;
    auto& keyhole = Shape(lockRoot, "Keyhole", {0, -0.07f}, ShapeKind::Ellipse, Color::Rgb(0x7a5a10), kLock);
    keyhole.size = {0.08f, 0.1f};
    level.Lock = lockRoot.handle();

    GameObject& stars = root.scene().CreateObject("Stars", &root.transform());
    const Vector2 slots[] = {{-0.42f, 0.52f}, {0, 0.66f}, {0.42f, 0.52f}};
    // The dark slots share the stars' parent and places, so a hidden star leaves its empty slot
    // behind. They are a little smaller than the stars (0.19 against 0.2), so no edge shows around
    // an earned one.
    for (const Vector2 slot : slots) {
        auto& empty = Shape(stars, "Slot", slot, ShapeKind::Polygon, Color::Rgb(0x000000, 0.25f), kStars);
        empty.points = StarPoints(0.19f, 0.085f);
    }
    level.StarsHoster = stars.handle();
    level.Star1 = Star(stars, "Star1", slots[0], Color::Rgb(0xffd23f), 1.0f, kStars).handle();
    level.Star2 = Star(stars, "Star2", slots[1], Color::Rgb(0xffd23f), 1.15f, kStars).handle();
    level.Star3 = Star(stars, "Star3", slots[2], Color::Rgb(0xffd23f), 1.0f, kStars).handle();

    // The second way to show stars: four ready-made rows, one for each result from 0 to 3. The
    // group starts hidden, while the rows inside keep their own active state.
    GameObject& solid = root.scene().CreateObject("SolidStars", &root.transform());
    solid.SetActive(false);
    // Pointers to the four fields, indexed by star count, so that the loop below can fill them.
    // The array's length has to match the loop's range of 0 to 3.
    Map::MapLevel::ObjectRef* solidStars[] = {&level.SolidStars0, &level.SolidStars1, &level.SolidStars2,
                                              &level.SolidStars3};
    for (int n = 0; n <= 3; ++n) {
        GameObject& row = root.scene().CreateObject("SolidStars" + std::to_string(n), &solid.transform());
        row.transform().localPosition({0, 0.62f, 0});
        // Row n gets n gold stars followed by grey ones. For n = 2 the stars at -0.3 and 0 are
        // gold and the one at 0.3 is grey.
        for (int k = 0; k < 3; ++k)
            Star(row, "Star", {0.3f * static_cast<float>(k - 1), 0},
                 k < n ? Color::Rgb(0xffd23f) : Color::Rgb(0x9096a8), 0.85f, kStars);
        *solidStars[n] = row.handle();
    }
    level.SolidStarsHoster = solid.handle();

    // The three chests are built on the same spot at the button's lower right, so they would cover
    // each other if shown together. The box that holds them starts hidden.
    GameObject& box = root.scene().CreateObject("Box", &root.transform());
    box.transform().localPosition({0.62f, -0.38f, 0});
    level.box1 = Chest(box, "box1", Color::Rgb(0xa0612b), Color::Rgb(0x6b3b17)).handle();
    level.box2 = Chest(box, "box2", Color::Rgb(0x9fb3c8), Color::Rgb(0x5e6f86)).handle();
    level.box3 = Chest(box, "box3", Color::Rgb(0xe8b830), Color::Rgb(0xb5522b)).handle();
    level.boxSpriteRender = box.handle();
    box.SetActive(false);

    // Gets no offset, so the marker's path runs through the middle of the button. Moving this
    // pivot would move the stop without moving the button.
    GameObject& pivot = root.scene().CreateObject("PathPivot", &root.transform());
    level.PathPivot = pivot.handle();
    return level;
}

// The marker has two levels: the mover sits on the outer object, and the picture hangs in the pin
// below it. The idle bob changes just the pin's local position, so it leaves the marker's place on
// the road alone, and the shadow stays on the ground.
Map::WaypointsMover& BuildMarker(GameObject& parent) {
    GameObject& marker = parent.scene().CreateObject("Player", &parent.transform());
    auto& mover = marker.AddComponent<Map::WaypointsMover>();
    mover.Speed = 3.5f;
    auto& shadow =
        Shape(marker, "Shadow", {0, -0.05f}, ShapeKind::Ellipse, Color::Rgb(0x000000, 0.3f), kMarker);
    shadow.size = {0.5f, 0.18f};
    GameObject& pin = marker.scene().CreateObject("Pin", &marker.transform());
    pin.transform().localPosition({0, 0.95f, 0});
    // The pin takes the colour of the avatar chosen in the settings.
    auto& avatar = pin.AddComponent<Tavorin::Scripts::Menus::PlayerAvatar>();
    engine::Handle<GameObject>* pictures[] = {&avatar.nvImage, &avatar.nanImage};
    const Color hair[] = {Color::Rgb(0xe8506e), Color::Rgb(0x2b7de9)};
    // Both avatar pictures are built in the same place, and the index ties colour, name and handle
    // together: 0 goes to nvImage and 1 to nanImage. The face, eyes and smile further down are
    // shared, and lie one order above both.
    for (int i = 0; i < 2; ++i) {
        GameObject& picture = pin.scene().CreateObject(i == 0 ? "AvatarNv" : "AvatarNan", &pin.transform());
        auto& tip = Shape(picture, "Tip", {0, -0.28f}, ShapeKind::Polygon, hair[i], kMarker);
        tip.points = {{-0.3f, 0.12f}, {0.3f, 0.12f}, {0, -0.42f}};
        auto& head = Shape(picture, "Head", {}, ShapeKind::Ellipse, hair[i], kMarker);
        head.size = {0.74f, 0.74f};
        *pictures[i] = picture.handle();
    }
    auto& face = Shape(pin, "Face", {}, ShapeKind::Ellipse, Color::Rgb(0xffe0bd), kMarkerFace);
    face.size = {0.5f, 0.5f};
    for (float side : {-1.0f, 1.0f}) {
        auto& eye =
            Shape(pin, "Eye", {0.09f * side, 0.04f}, ShapeKind::Ellipse, Color::Rgb(0x2a2040), kMarkerFace);
        eye.size = {0.07f, 0.09f};
    }
    auto& smile = Shape(pin, "Smile", {0, -0.09f}, ShapeKind::Ellipse, Color::Rgb(0xe8506e), kMarkerFace);
    smile.size = {0.14f, 0.06f};
    auto& ring = Shape(pin, "Ring", {}, ShapeKind::Ring, Color::Rgb(0xffffff), kMarkerFace);
    ring.size = {0.76f, 0.76f};
    ring.thickness = 0.06f;
    // The pin bobs gently over its level while the player is about.
    auto& bob = pin.AddComponent<MapIdleLoop>();
    // The same length as the tween below, where one leg is a single rise or fall. Change both
    // together.
    bob.legSeconds = 0.8f;
    // The tween starts at 0.95, the height the pin was placed at, so the bob begins without a
    // jump. With Yoyo each leg reverses the last, so an even number of legs ends back at 0.95. The
    // link ties the tween to the pin, and the setter goes through a handle, so it does nothing
    // once the pin is gone.
    bob.run = [&pin](int legs) {
        return pin.engine()
            .tweens()
            .Value(0.95f, 1.12f, 0.8f,
                   [pinRef = pin.handle()](float y) {
                       if (GameObject* p = pinRef.get()) p->transform().localPosition({0, y, 0});
                   })
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(legs, engine::LoopType::Yoyo)
            .SetLink(pin);
    };
    // Must come after run is assigned, since that function is what makes the tween.
    bob.Run();
    return mover;
}

// One button per level file, so no button leads to a level that does not exist.
int ButtonCount(engine::Engine& engine) {
    const int levels = Zestora::Scripts::Level::LoadingManager::GetLastLevelNum(engine.assets());
    if (levels < 1) engine::Log("MapScene: no level files under Levels, the map shows level 1 alone");
    // At least 1, so the road, the button list and the marker's path in BuildMap are not empty
    // even without level files.
    return std::max(1, levels);
}

// Order 20 puts popups over the map's HUD canvas, which has order 5. The canvas is a separate
// object of the scene, not a child of the map root, so hiding the root does not hide an open
// popup.
void BuildPopupScreen(engine::Scene& scene) {
    auto& canvas = engine::CreateUiCanvas(scene, "MapScreen");
    canvas.sortingOrder = 20;
    auto& screen = canvas.gameObject().AddComponent<Tavorin::Scripts::Popups::MapScreen>();
    screen.Canvas = canvas.gameObject().handle();
    canvas.gameObject().AddComponent<StoreConfirmOpener>();
}

}  // namespace

// Uses the scene's "LevelsMap" object if there is one and creates it otherwise. Call it once per
// scene, since it adds its objects without looking for those of an earlier call.
void BuildMap(engine::Scene& scene, bool gameDecidesStart) {
    GameObject* root = scene.Find("LevelsMap");
    if (!root) root = &scene.CreateObject("LevelsMap");
    // Built inactive, so the map's first refresh finds its buttons, marker and camera in place.
    const bool wasActive = root->activeSelf();
    root->SetActive(false);
    engine::Engine& engine = scene.engine();
    const int count = ButtonCount(engine);

    std::vector<Vector2> points;
    for (int n = 1; n <= count; ++n) points.push_back(LevelPoint(n));
    // Five units of ground above the last button. With 10 levels that button is at 9.75, so the
    // top is 14.75 and the map is 23.75 high from its bottom at -9.
    const float top = LevelPoint(count).y + 5.0f;
    GameObject& land = scene.CreateObject("Landscape", &root->transform());
    auto& landscape = land.AddComponent<Map::MapLandscape>();
    landscape.sortingOrder = kLand;
    // Wider than the road's bounds, so a landscape view shows meadow to its edges as well.
    landscape.Build(points, {-kGroundHalfWidth, kMapBottom, 2 * kGroundHalfWidth, top - kMapBottom});

    GameObject& levels = scene.CreateObject("Levels", &root->transform());
    std::vector<Map::MapLevel*> buttons;
    for (int n = 1; n <= count; ++n) buttons.push_back(&BuildLevelButton(levels, n));
    Map::WaypointsMover& marker = BuildMarker(*root);
    marker.Path.IsCurved = true;
    // Added in level order, so waypoint index n - 1 belongs to level n.
    for (Map::MapLevel* button : buttons) marker.Path.Waypoints.push_back(button->PathPivot);

    Map::MapCamera* mapCamera = nullptr;
    // An existing MapCamera is reused, so the object does not end up with two. Without a "Camera"
    // object the map is still built, and its MapCamera field stays unset.
    if (GameObject* camera = scene.Find("Camera")) {
        mapCamera = camera->GetComponent<Map::MapCamera>();
        if (!mapCamera) mapCamera = &camera->AddComponent<Map::MapCamera>();
        mapCamera->Bounds = {-kMapHalfWidth, kMapBottom, 2 * kMapHalfWidth, top - kMapBottom};
    }
    BuildPopupScreen(scene);
    BuildLoadingPanel(scene);
    auto& hudCanvas = engine::CreateUiCanvas(scene, "MapCanvas");
    hudCanvas.sortingOrder = 5;
    // Under the map root, so the HUD appears and disappears together with the map.
    hudCanvas.gameObject().transform().SetParent(&root->transform(), false);
    MapHud::Build(hudCanvas.gameObject());
    BuildStarChestBar(hudCanvas.gameObject());
    BuildLevelChest(scene);
    // These three need the shared menu canvas as a parent. In a scene without it they are left out
    // and the rest of the map still works.
    if (GameObject* global = scene.Find("CanvasGlobal")) {
        BuildBonusSpin(scene, *global, hudCanvas.gameObject());
        BuildGeneralRewardPanel(scene, *global);
        BuildDailyMenus(scene, *global, hudCanvas.gameObject());
    }
    // Last on the HUD, so the note lies over the map's buttons.
    MapNotices::Build(hudCanvas.gameObject());
    if (gameDecidesStart) {
        scene.CreateObject("LoadingCanvasBackSystem")
            .AddComponent<Tavorin::Scripts::TavSystems::LoadingCanvasBackSystem>();
        scene.CreateObject("TavPlayerSystem").AddComponent<Tavorin::Scripts::TavSystems::TavPlayerSystem>();
    }

    // Added once the buttons, marker and camera exist, and given its fields before the root is
    // switched on again.
    auto& map = root->AddComponent<Map::LevelsMap>();
    map.WaypointsMover = marker.handle<Map::WaypointsMover>();
    if (mapCamera) map.MapCamera = mapCamera->handle<Map::MapCamera>();
    map.TranslationType = Map::TranslationType::Walk;
    map.IsConfirmationEnabled = true;
    // Restores the state found at the start, so a root that was inactive on entry stays inactive
    // until someone else shows it.
    root->SetActive(wasActive);
}

void RegisterMapTemplates(engine::Engine& engine) {
    engine.RegisterTemplate("Templates/MapIdleEffect", [](GameObject& effect) {
        // Order 0 keeps the effect above the ground and under the button layers. Even at the
        // smallest pulse the ring is about 1.29 wide (1.4 times 0.92), so it still shows around a
        // button's rim of 1.02.
        auto& glow = Shape(effect, "Glow", {0, -0.02f}, ShapeKind::Ellipse, Color::Rgb(0xfff3a0, 0.35f), 0);
        glow.size = {1.5f, 1.3f};
        auto& ring = Shape(effect, "Ring", {0, -0.02f}, ShapeKind::Ring, Color::Rgb(0xffe066), 0);
        ring.size = {1.4f, 1.25f};
        ring.thickness = 0.08f;
        auto& pulse = effect.AddComponent<MapIdleLoop>();
        pulse.legSeconds = 0.7f;
        // Ring and glow are scaled together from handles that are checked on every step, so a part
        // that has been destroyed is skipped. The link ends the pulse with the effect object, and
        // the 0.7 seconds match legSeconds.
        pulse.run = [&effect, ringRef = ring.gameObject().handle(),
                     glowRef = glow.gameObject().handle()](int legs) {
            return effect.engine()
                .tweens()
                .Value(0.92f, 1.1f, 0.7f,
                       [ringRef, glowRef](float s) {
                           for (GameObject* o : {ringRef.get(), glowRef.get()})
                               if (o) o->transform().localScale({s, s, 1});
                       })
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(legs, engine::LoopType::Yoyo)
                .SetLink(effect);
        };
        pulse.Run();
    });
    RegisterSettingsPopup(engine);
    RegisterRewardTemplates(engine);
    RegisterGiftAndSalePopups(engine);
    MapNotices::RegisterTemplates(engine);
    using Tavorin::Scripts::Loading::LoadingPanelPop;
    Tavorin::Scripts::Popups::RegisterPopupTemplate(
        engine, "LoadingPanelPop", [](GameObject& root, GameObject& card) {
            auto& pop = root.AddComponent<LoadingPanelPop>();
            const Color tints[] = {Color::Rgb(0xff6f91), Color::Rgb(0x4cd3c2), Color::Rgb(0xffd23f),
                                   Color::Rgb(0x7c83fd)};
            // Four pictures that differ in tint alone are stacked at the same place on the card.
            // Their handles go into Loadings in the order of their names, Loading1 first.
            for (int i = 0; i < 4; ++i) {
                auto& picture = engine::CreateUiImage(card, "Loading" + std::to_string(i + 1),
                                                      {{0.5f, 0.5f}, {150, 150}, {0, -10}}, tints[i]);
                picture.shape = engine::UiShape::Ellipse;
                picture.outlineColor = Color::Rgb(0xffffff);
                picture.outlineThickness = 6;
                picture.shadowColor = Color::Rgb(0x000000, 0.35f);
                auto& swirl = engine::CreateUiImage(picture.gameObject(), "Swirl", {{0.5f, 0.5f}, {96, 96}},
                                                    Color::Rgb(0xffffff, 0.85f));
                swirl.shape = engine::UiShape::Ring;
                swirl.ringThickness = 12;
                // The ring is filled to 70 percent, which leaves a gap of 108 degrees and makes it
                // look like a swirl.
                swirl.fillMethod = engine::UiFillMethod::Radial;
                swirl.fillAmount = 0.7f;
                auto& shine = engine::CreateUiImage(picture.gameObject(), "Shine", {{0.3f, 0.75f}, {40, 22}},
                                                    Color::Rgb(0xffffff, 0.6f));
                shine.shape = engine::UiShape::Ellipse;
                pop.Loadings.push_back(picture.gameObject().handle());
            }
            auto& note =
                engine::CreateUiText(card, "Note", {{0.5f, 0}, {380, 50}, {0, 30}}, "Loading...", 28);
            note.bold = true;
        });
}

}  // namespace app
