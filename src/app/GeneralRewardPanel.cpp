/*
 * Builds the panel that shows a won reward, with one button to claim it and one to double it. The
 * logic sits in a manager on an object of its own, while the visible card hangs under the global
 * canvas, so the panel can be hidden with the manager still active. The manager gets handles to
 * the parts it controls, and the buttons call back into it. It is switched on only after those
 * handles are set.
 */
#include "app/BonusSpinPanel.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/ui/UiBuilders.h"
#include "tavorin/menus/TavPop.h"
#include "tavorin/menus/generalrewardpanel/GeneralRewardPanelManager.h"
#include "zestora/menus/MenuWidgets.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using Tavorin::Scripts::Menus::GeneralRewardPanel::GeneralRewardPanelManager;
namespace Look = Zestora::Scripts::Menus::MenuLook;
namespace Menus = Zestora::Scripts::Menus;

// Measured from the middle of the card. The halo is centred on this height and the start height is
// derived from it: a reward starting at -50 - kMoveBy and moved by kMoveBy lands at -50. Changing
// this one value moves the halo and the landing point together.
constexpr float kRewardEndY = -50;
// Where the reward appears, just under the ribbon, before the panel's move drops it onto its halo.
constexpr float kRewardStartY = kRewardEndY - GeneralRewardPanelManager::kMoveBy;

// Adds the claim button at the foot of the card. The animator gets its transitions by name, so
// "Enter4" and "Pressed" must match the names used to trigger them.
engine::UiButton& TakeButton(GameObject& card, GeneralRewardPanelManager& manager) {
    auto& take =
        Menus::CreateMenuButton(card, "GetRewardBtn", {{0.5f, 0}, {260, 84}, {0, 46}}, "Claim", Look::kGreen);
    auto& animator = take.gameObject().AddComponent<engine::Animator>();
    animator.AddTransition("Enter4", "Enter4");
    animator.AddTransition("Pressed", "Pressed");
    // Holds a handle instead of a reference, so a tap that comes after the manager is gone does
    // nothing.
    take.onClick.Add([self = manager.handle<GeneralRewardPanelManager>()] {
        if (auto* m = self.get()) m->GetRewardBtnOnClick();
    });
    return take;
}

// Anchored to the bottom of the card like the claim button but 104 higher. As both are 84 tall, a
// gap of 20 remains between them.
engine::UiButton& DubbleButton(GameObject& card, GeneralRewardPanelManager& manager) {
    // The leading spaces push the text to the right, leaving room for the picture placed at the
    // left edge.
    auto& dubble =
        Menus::CreateMenuButton(card, "DubbleBtn", {{0.5f, 0}, {260, 84}, {0, 150}}, "  x2", Look::kOrange);
    auto& screen = engine::CreateUiImage(dubble.gameObject(), "Video", {{0, 0.5f}, {48, 40}, {34, 0}},
                                         Color::Rgb(0xffffff));
    screen.cornerRadius = 9;
    // The picture lies on top of the button, so it must not catch taps itself, or touching it
    // would miss the button. The same goes for the play sign inside it.
    screen.raycastTarget = false;
    auto& play =
        engine::CreateUiImage(screen.gameObject(), "Play", {{0.5f, 0.5f}, {18, 22}, {2, 0}}, Look::kOrange);
    play.shape = engine::UiShape::Polygon;
    // Two corners on the left and one in the middle of the right side make a triangle that points
    // right.
    play.points = {{-0.5f, 0.5f}, {0.5f, 0}, {-0.5f, -0.5f}};
    play.raycastTarget = false;
    dubble.onClick.Add([self = manager.handle<GeneralRewardPanelManager>()] {
        if (auto* m = self.get()) m->DubbleBtnOnClick();
    });
    return dubble;
}

}  // namespace

void BuildGeneralRewardPanel(engine::Scene& scene, GameObject& canvasGlobal) {
    GameObject& holder = scene.CreateObject("GeneralRewardPanelManager");
    // Kept off while the manager is added and its fields are filled, so it never becomes active
    // with only some of its handles set.
    holder.SetActive(false);
    auto& manager = holder.AddComponent<GeneralRewardPanelManager>();
    GameObject& panel = engine::CreateUiObject(canvasGlobal, "GeneralRewardPanel", {}).gameObject();
    panel.GetComponent<engine::UiRect>()->Stretch();
    panel.AddComponent<Tavorin::Scripts::Menus::TavPop>();
    auto& card = engine::CreateUiImage(panel, "Card", {{0.5f, 0.5f}, {460, 840}, {0, -20}}, Look::kCard);
    card.cornerRadius = 34;
    card.outlineColor = Look::kGold;
    card.outlineThickness = 5;
    card.shadowColor = Color::Rgb(0x000000, 0.45f);
    card.shadowOffset = {0, -12};
    auto& ribbon =
        engine::CreateUiImage(card.gameObject(), "Header", {{0.5f, 1}, {360, 84}, {0, 38}}, Look::kPurple);
    ribbon.cornerRadius = 30;
    auto& title = Menus::Label(ribbon.gameObject(), "Title", {{0.5f, 0.5f}, {330, 70}}, "You Won!", 40,
                               Look::kInk, true);
    title.outlineColor = Color::Rgb(0x3d2177);
    auto& halo = engine::CreateUiImage(card.gameObject(), "Halo",
                                       {{0.5f, 0.5f}, {300, 300}, {0, kRewardEndY}}, Color::Rgb(0x3d4f8f));
    halo.outlineColor = Look::kGold;
    halo.outlineThickness = 6;
    halo.shape = engine::UiShape::Ellipse;
    halo.raycastTarget = false;
    // An empty holder, smaller than the halo (170 against 300), that gives the reward its place on
    // the card. It sits at the start height, not the end height, because the manager's move covers
    // the difference.
    GameObject& parent = engine::CreateUiObject(card.gameObject(), "RewardObjParent",
                                                {{0.5f, 0.5f}, {170, 170}, {0, kRewardStartY}})
                             .gameObject();
    manager.RewardObjParent = parent.handle();
    // Created without text; the manager keeps a handle to the text component itself, so it can set
    // the wording for each reward.
    auto& info = Menus::Label(card.gameObject(), "InfoText", {{0.5f, 1}, {420, 90}, {0, -140}}, "", 32,
                              Look::kGold, true);
    manager.InfoText = info.handle<engine::UiText>();
    manager.GetRewardBtn = TakeButton(card.gameObject(), manager).gameObject().handle();
    manager.DubbleBtn = DubbleButton(card.gameObject(), manager).gameObject().handle();
    manager.GeneralRewardPanel = panel.handle();
    // The panel ends up hidden and the manager active. The manager's handle is then the way to
    // bring the panel back.
    panel.SetActive(false);
    holder.SetActive(true);
}

}  // namespace app
