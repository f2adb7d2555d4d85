/*
 * Sets up the objects behind the map's rewards: the level chest with its window, the flying coins
 * and the shared reward helper. The builders create objects, attach the managers and give them
 * handles to what they control. The two managers are wired while their objects are inactive, and
 * those are activated as the last step. Coins are not built here but come from a template, so
 * RegisterRewardTemplates has to run before the first coin is requested.
 */
#include "app/MapRewards.h"

#include "app/MapStarChest.h"
#include "app/StarChestWindow.h"
#include "engine/Engine.h"
#include "engine/render/ui/UiBuilders.h"
#include "tavorin/rewards/CoinAnimManager.h"
#include "tavorin/rewards/LevelChestManager.h"
#include "tavorin/rewards/RewardIconPicture.h"
#include "tavorin/rewards/TavorinRewardUtils.h"
#include "zestora/gui/RewardIcon.h"
#include "zestora/menus/MenuWidgets.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
namespace Look = Zestora::Scripts::Menus::MenuLook;
namespace Menus = Zestora::Scripts::Menus;

constexpr const char* kCoinTemplate = "Templates/FlyingCoin";

// The level chest's window: a dimmed screen, a card with the chest's first reward and its name,
// and the button that takes it.
GameObject& RewardWindow(engine::Scene& scene) {
    auto& canvas = engine::CreateUiCanvas(scene, "LevelChestCanvas");
    // A sorting order of its own lets the window be layered against other canvases.
    canvas.sortingOrder = 30;
    Menus::PopupParts parts = Menus::CreatePopup(canvas.gameObject(), "LevelChestRewardWindow", {420, 470},
                                                 "Level Chest!", Look::kOrange);
    GameObject& card = *parts.panel;
    // This component gets the picture, the name and the button below, so that a reward can be put
    // into the window after it is built.
    auto& parts2 = parts.root->AddComponent<Zestora::Scripts::GUI::RewardIcon>();
    Menus::Label(card, "Caption", {{0.5f, 1}, {360, 40}, {0, -70}}, "A chest on your road holds", 26,
                 Look::kSoftInk);
    auto& halo =
        engine::CreateUiImage(card, "Halo", {{0.5f, 0.5f}, {200, 200}, {0, 30}}, Color::Rgb(0x3d4f8f));
    halo.shape = engine::UiShape::Ellipse;
    halo.outlineColor = Look::kGold;
    halo.outlineThickness = 6;
    // The halo is decoration and must not catch presses.
    halo.raycastTarget = false;
    GameObject& icon = engine::CreateUiObject(card, "Icon", {{0.5f, 0.5f}, {160, 160}, {0, 30}}).gameObject();
    // The bomb picture and the "Bomb" name below are starting content; change them as a pair so
    // that the window stays consistent.
    icon.AddComponent<RewardIconPicture>().Set("Icons/Bomb");
    parts2.icon = icon.handle();
    parts2.rewardName =
        Menus::Label(card, "RewardName", {{0.5f, 0}, {360, 50}, {0, 130}}, "Bomb", 38, Look::kGold, true)
            .handle<engine::UiText>();
    parts2.okBtn =
        Menus::CreateMenuButton(card, "OkBtn", {{0.5f, 0}, {240, 84}, {0, 30}}, "Great!", Look::kGreen)
            .handle<engine::UiButton>();
    // Returned still active; BuildLevelChest hides it.
    return *parts.root;
}

void FillCoin(GameObject& coin) {
    // The coin arrives as a plain object, so it gets its rectangle here before the gem is placed
    // in it, both 44 by 44.
    coin.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {44, 44});
    Menus::CreateGemIcon(coin, "Gem", {{0.5f, 0.5f}, {44, 44}});
}

}  // namespace

void BuildLevelChest(engine::Scene& scene) {
    GameObject& holder = scene.CreateObject("LevelChestManager");
    // Kept inactive until rewardWindow is set, so the manager does not become active without its
    // window.
    holder.SetActive(false);
    auto& manager = holder.AddComponent<LevelChestManager>();
    GameObject& window = RewardWindow(scene);
    window.SetActive(false);
    manager.rewardWindow = window.handle();
    holder.SetActive(true);
}

void BuildCoinFlight(GameObject& canvasGlobal) {
    GameObject& panel = engine::CreateUiObject(canvasGlobal, "CoinAnimPanel", {}).gameObject();
    panel.GetComponent<engine::UiRect>()->Stretch();
    // Same order as for the chest: the manager is added to an inactive panel, and activated after
    // its effect, template path and pool are in place.
    panel.SetActive(false);
    auto& manager = panel.AddComponent<CoinAnimManager>();
    auto& effect = panel.AddComponent<ResEffect>();
    // Canvas units: a flight across the screen takes about a second.
    effect.moveSpeed = 1000;
    manager.resEffect = effect.handle<ResEffect>();
    // The same constant that RegisterRewardTemplates registers, so the two cannot drift apart.
    manager.templatePath = kCoinTemplate;
    manager.CoinAnimPanel = panel.handle();
    // Under the stretched panel, so pooled coins share its coordinate space.
    manager.poolRoot = engine::CreateUiObject(panel, "CoinPool", {}).gameObject().handle();
    panel.SetActive(true);
}

void BuildRewardUtils(engine::Scene& scene) {
    // Keeps a single helper: when one already exists, a repeated call adds no second.
    if (TavorinRewardUtils::THIS) return;
    scene.CreateObject("TavorinRewardUtils").AddComponent<TavorinRewardUtils>();
}

// Also forwards to the star chest's own registrations, so one call covers the reward templates
// used on the map.
void RegisterRewardTemplates(engine::Engine& engine) {
    RegisterStarChestWindow(engine);
    RegisterStarChestTemplates(engine);
    engine.RegisterTemplate(kCoinTemplate, FillCoin);
}

}  // namespace app
