/*
 * Builds the star chest widget of the map screen and wires it to a StarChestManager.
 * BuildStarChestBar creates the manager on an inactive holder, lets Bar and ChestButton build the
 * visible parts and store handles to them in the manager's fields, and activates the holder last.
 * From then on the manager reaches its widgets through those handles, and a click on the chest
 * goes back to it. The reward bubble is not built here but registered as a template, whose name
 * the manager receives as a string.
 */
#include "app/MapStarChest.h"

#include <string>

#include "engine/Engine.h"
#include "engine/render/ui/UiBuilders.h"
#include "engine/render/ui/UiGroup.h"
#include "tavorin/levelandstarreward/StarChestManager.h"
#include "tavorin/rewards/RewardIconPicture.h"
#include "zestora/menus/MenuWidgets.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UiPlace;
using Tavorin::Scripts::LevelAndStarReward::StarChestManager;
namespace Look = Zestora::Scripts::Menus::MenuLook;

// Shared by the manager's field and the registration below, so the name asked for and the name
// registered cannot drift apart.
constexpr const char* kBubbleTemplate = "Templates/StarChestRewardBubble";

// Puts the picture component on a new child object of its own, so a caller can switch that object
// on and off without touching the parent.
RewardIconPicture& Picture(GameObject& parent, const char* name, const UiPlace& place,
                           const std::string& sprite) {
    GameObject& holder = engine::CreateUiObject(parent, name, place).gameObject();
    auto& picture = holder.AddComponent<RewardIconPicture>();
    picture.Set(sprite);
    return picture;
}

// The bar: a gold fill in a dark track, the stars so far and the next threshold over it.
void Bar(GameObject& panel, StarChestManager& manager) {
    auto& bar = engine::CreateUiProgressBar(panel, "IconSlider", {{0, 0.5f}, {150, 30}, {66, 0}});
    if (auto* back = bar.gameObject().Find("Background")->GetComponent<engine::UiImage>()) {
        back->color = Color::Rgb(0x1a1040);
        back->outlineColor = Color::Rgb(0xffffff, 0.7f);
        back->outlineThickness = 2;
    }
    // The fill is reached through a handle that may be empty; the bar then keeps its default fill
    // colour.
    if (engine::UiImage* fill = bar.fill.get()) fill->color = Look::kGold;
    manager.IconSlider = bar.handle<engine::UiProgressBar>();
    auto& icon = engine::CreateUiImage(bar.gameObject(), "Star", {{0, 0.5f}, {34, 34}, {-8, 1}}, Look::kGold);
    icon.shape = engine::UiShape::Polygon;
    icon.points = Zestora::Scripts::Menus::StarPoints();
    icon.outlineColor = Look::kGoldEdge;
    icon.outlineThickness = 2;
    // Makes one outlined, unwrapped text over the bar, placed from the bar's middle. The three
    // boxes are laid side by side: the star count spans -50 to 6, the slash 4 to 20 and the target
    // 20 to 76. Changing one width or offset means moving its neighbours too.
    auto label = [&bar](const char* name, float x, float width, engine::TextAlign align,
                        const char* text) -> engine::UiText& {
        auto& t = engine::CreateUiText(bar.gameObject(), name, {{0.5f, 0.5f}, {width, 30}, {x, 0}}, text, 22);
        t.bold = true;
        t.align = align;
        t.wrap = false;
        t.outlineColor = Color::Rgb(0x1a0f3c);
        return t;
    };
    // Right aligned here and left aligned for the target, so both numbers stay close to the slash
    // however many digits they have.
    manager.nowStarText = label("NowStar", -22, 56, engine::TextAlign::Right, "0").handle<engine::UiText>();
    label("Slash", 12, 16, engine::TextAlign::Center, "/");
    manager.targetStarText =
        label("TargetStar", 48, 56, engine::TextAlign::Left, "0").handle<engine::UiText>();
}

// Builds the round chest button with two pictures in the same place and a count badge in its
// corner. At 76 high in a 64 high panel, it stands out 6 above and 6 below.
void ChestButton(GameObject& panel, StarChestManager& manager) {
    auto& button = engine::CreateUiButton(panel, "StarChestIcon", {{0, 0.5f}, {76, 76}, {0, 0}}, "");
    auto* face = button.gameObject().GetComponent<engine::UiImage>();
    face->shape = engine::UiShape::Ellipse;
    face->color = Color::Rgb(0x2a1d5c);
    face->outlineColor = Look::kGold;
    face->outlineThickness = 4;
    GameObject& closed =
        Picture(button.gameObject(), "Closed", {{0.5f, 0.5f}, {62, 62}}, "Chest/Closed").gameObject();
    GameObject& opened =
        Picture(button.gameObject(), "AllOpened", {{0.5f, 0.5f}, {62, 62}}, "Chest/Open").gameObject();
    // Both pictures fill the same 62 by 62 spot, so only one may be active at a time; the closed
    // chest is the one shown first.
    opened.SetActive(false);
    manager.closedLook = closed.handle();
    manager.allOpenedLook = opened.handle();
    auto& badge = engine::CreateUiImage(button.gameObject(), "Red", {{1, 1}, {30, 30}, {-2, -2}}, Look::kRed);
    badge.shape = engine::UiShape::Ellipse;
    badge.outlineColor = Color::Rgb(0xffffff);
    badge.outlineThickness = 3;
    auto& count = engine::CreateUiText(badge.gameObject(), "Text", {{0.5f, 0.5f}, {28, 28}}, "1", 20);
    count.bold = true;
    // The badge starts hidden, and its "1" is only a starting text. The manager gets the badge
    // object and the text as separate handles, one to show or hide and one to rewrite.
    badge.gameObject().SetActive(false);
    manager.red = badge.gameObject().handle();
    manager.redText = count.handle<engine::UiText>();
    // Captures a handle to the manager, not the reference, so a click after the manager is gone
    // finds null and is ignored.
    button.onClick.Add([self = manager.handle<StarChestManager>()] {
        if (StarChestManager* m = self.get()) m->starChestIconBtnOnClick();
    });
}

// Makes a separate canvas for the bubbles, with its own sorting order, so they are not tied to the
// HUD canvas. The returned object is an anchor point 200 above the middle of the screen.
GameObject& BubbleParent(engine::Scene& scene) {
    auto& canvas = engine::CreateUiCanvas(scene, "RewardBubbles");
    canvas.sortingOrder = 40;
    return engine::CreateUiObject(canvas.gameObject(), "resultPanelFather",
                                  {{0.5f, 0.5f}, {10, 10}, {0, 200}})
        .gameObject();
}

// Template builder for one reward bubble. The dark glow, gold ring and shine lie under BubbleIcon,
// while the amount text hangs on the root beside it.
void FillBubble(GameObject& bubble) {
    bubble.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {240, 240});
    GameObject& icon =
        engine::CreateUiObject(bubble, "BubbleIcon", {{0.5f, 0.5f}, {140, 140}, {0, 20}}).gameObject();
    // The group sits on the icon object and not on the root, so it spans the glow, ring and shine
    // but leaves the amount text out.
    icon.AddComponent<engine::UiGroup>();
    auto& glow = engine::CreateUiImage(icon, "Glow", {{0.5f, 0.5f}, {200, 200}}, Color::Rgb(0x2a1d5c));
    glow.shape = engine::UiShape::Ellipse;
    glow.raycastTarget = false;
    glow.shadowColor = Color::Rgb(0x000000, 0.4f);
    auto& ring = engine::CreateUiImage(icon, "Bubble", {{0.5f, 0.5f}, {200, 200}}, Look::kGold);
    ring.shape = engine::UiShape::Ring;
    ring.ringThickness = 7;
    ring.raycastTarget = false;
    auto& shine = engine::CreateUiImage(icon, "Shine", {{0.5f, 0.5f}, {70, 30}, {-40, 60}},
                                        Color::Rgb(0xffffff, 0.35f));
    shine.shape = engine::UiShape::Ellipse;
    shine.raycastTarget = false;
    // No sprite is chosen here, unlike in Picture(); the template only provides the component.
    icon.AddComponent<RewardIconPicture>();
    auto& text =
        engine::CreateUiText(bubble, "BubbleIconInfoText", {{0.5f, 0.5f}, {220, 64}, {0, -110}}, "X 1", 56);
    text.bold = true;
    text.color = Look::kGold;
    text.outlineColor = Color::Rgb(0x3a1a00);
}

}  // namespace

void BuildStarChestBar(GameObject& hudCanvas) {
    GameObject& holder = hudCanvas.scene().CreateObject("StarChestManager", &hudCanvas.transform());
    // Kept inactive while the parts are built, so the manager does not become active with half of
    // its handles still empty.
    holder.SetActive(false);
    auto& manager = holder.AddComponent<StarChestManager>();
    manager.LevelAndStarChestRewardResultPanel = kBubbleTemplate;
    // Hangs below the header band at its right end.
    auto& panel = engine::CreateUiImage(holder, "StarChest", {{1, 1}, {236, 64}, {-12, -100}},
                                        Color::Rgb(0x2a1d5c, 0.85f));
    panel.cornerRadius = 32;
    panel.outlineColor = Color::Rgb(0xffffff, 0.8f);
    panel.outlineThickness = 3;
    GameObject& p = panel.gameObject();
    Bar(p, manager);
    ChestButton(p, manager);
    manager.resultPanelFather = BubbleParent(hudCanvas.scene()).handle();
    // Must stay the last step: every handle and the template name have been assigned by now.
    holder.SetActive(true);
}

void RegisterStarChestTemplates(engine::Engine& engine) {
    engine.RegisterTemplate(kBubbleTemplate, FillBubble);
}

}  // namespace app
