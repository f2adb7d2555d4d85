/*
 * Builds the star chest window as a popup template: a tappable chest, a star bar, a column of
 * reward rows and a note that starts hidden. FillWindow is the root of the construction; it adds
 * the popup component, calls ChestPicture and Row for the larger parts, and stores handles to what
 * they return. The code here sets just the starting look and the wiring. Later changes go through
 * those handles, and taps are passed on to the window controller, the row or the popup. Sibling
 * order matters, since later widgets are drawn over earlier ones.
 */
#include "app/StarChestWindow.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/ui/UiBuilders.h"
#include "tavorin/popups/PopupTemplates.h"
#include "tavorin/popups/pops/StarChestPanelPop.h"
#include "tavorin/popups/pops/StarChestRewardSingle.h"
#include "tavorin/rewards/RewardIconPicture.h"
#include "tavorin/rewards/StarChestLine.h"
#include "tavorin/rewards/StarChestWindowController.h"
#include "zestora/menus/MenuWidgets.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UiPlace;
using Tavorin::Scripts::Popups::StarChestPanelPop;
using Tavorin::Scripts::Popups::pops::StarChestRewardSingle;
namespace Look = Zestora::Scripts::Menus::MenuLook;

// Row count and layout belong together: the rows start at -372, -460, -548 and -636 below the
// card's top. With rows 76 high the step of 88 leaves 12 between them, and the last one ends at
// 712, so another row needs a card with room below that.
constexpr int kRows = 4;
constexpr float kRowTop = -372, kRowStep = 88;

// Puts the picture on a holder object of its own, so a caller can keep either the component or the
// whole object, as the reward line does to have something it can show and hide.
RewardIconPicture& Picture(GameObject& parent, const char* name, const UiPlace& place,
                           const std::string& sprite) {
    GameObject& holder = engine::CreateUiObject(parent, name, place).gameObject();
    auto& picture = holder.AddComponent<RewardIconPicture>();
    picture.Set(sprite);
    return picture;
}

engine::UiImage& StarIcon(GameObject& parent, const UiPlace& place) {
    auto& star = engine::CreateUiImage(parent, "Star", place, Look::kGold);
    star.shape = engine::UiShape::Polygon;
    star.points = Zestora::Scripts::Menus::StarPoints();
    star.outlineColor = Look::kGoldEdge;
    star.outlineThickness = 2;
    // The star is decoration; letting the pointer through keeps it from taking presses meant for
    // what lies under it.
    star.raycastTarget = false;
    return star;
}

// A ring of sixteen soft rays.
std::vector<engine::Vector2> Sunburst() {
    std::vector<engine::Vector2> pts;
    // Two points make one ray. Even points lie at radius 0.5 and odd ones at 0.3, each turned
    // pi/16, or 11.25 degrees, from the last: point 0 is (0.5, 0), point 1 is about (0.29, 0.06),
    // and point 32 would be point 0 again, which closes the outline.
    for (int i = 0; i < 32; ++i) {
        const float a = static_cast<float>(i) * engine::kPi / 16;
        const float r = i % 2 ? 0.3f : 0.5f;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

// The chest picture: a light that pulses behind it once open, the chest that opens when tapped,
// and the reward line that pops out of it.
StarChestWindowController& ChestPicture(GameObject& card) {
    GameObject& holder =
        engine::CreateUiObject(card, "ChestPicture", {{0.5f, 1}, {240, 210}, {0, -70}}).gameObject();
    auto& controller = holder.AddComponent<StarChestWindowController>();
    // Created before the chest button so that it is drawn behind it. It is larger than the chest,
    // 250 against 170, so its rays stick out around the edges.
    auto& light =
        engine::CreateUiImage(holder, "ChestLight", {{0.5f, 0.5f}, {250, 250}, {0, 4}}, Color::White());
    light.shape = engine::UiShape::Polygon;
    light.points = Sunburst();
    light.tint = Color::Rgb(0xfff1a0);
    light.raycastTarget = false;
    // The light starts switched off to match the closed chest; the controller gets its handle to
    // turn it on.
    light.gameObject().SetActive(false);
    controller.chestLight = light.handle<engine::UiImage>();
    auto& button = engine::CreateUiButton(holder, "Chest", {{0.5f, 0.5f}, {170, 170}, {0, -6}}, "");
    auto* face = button.gameObject().GetComponent<engine::UiImage>();
    // The button's own plate and shadow are made transparent, so the chest picture added to the
    // same object is what the player sees, while the button still supplies the click.
    face->color = Color::Clear();
    face->shadowColor = Color::Clear();
    // This has to be the same name as closedChest below, so that the first picture shown agrees
    // with the controller's closed state.
    button.gameObject().AddComponent<RewardIconPicture>().Set("Chest/Closed");
    controller.chest = button.gameObject().handle();
    controller.openedChest = "Chest/Open";
    controller.closedChest = "Chest/Closed";
    controller.move = true;
    button.onClick.Add([self = controller.handle<StarChestWindowController>()] {
        if (StarChestWindowController* c = self.get()) c->Open_Click();
    });
    // Made after the button, so the reward appears in front of the chest, 84 above the button's
    // centre (78 against -6).
    GameObject& line =
        engine::CreateUiObject(holder, "RewardLine", {{0.5f, 0.5f}, {80, 80}, {0, 78}}).gameObject();
    auto& chestLine = line.AddComponent<StarChestLine>();
    chestLine.rewardImage =
        Picture(line, "RewardImage", {{0.5f, 0.5f}, {64, 64}}, "Icons/Bomb").gameObject().handle();
    // The controller takes a list of lines, and this window gives it a single one.
    controller.chestLines.push_back(chestLine.handle<StarChestLine>());
    return controller;
}

StarChestRewardSingle& Row(GameObject& card, int index) {
    // Row 0 stands out with a gold outline of 4 instead of 2, because it is the row for the full
    // chest.
    const bool first = index == 0;
    auto& back = engine::CreateUiImage(
        card, "Row" + std::to_string(index),
        {{0.5f, 1}, {420, 76}, {0, kRowTop - kRowStep * static_cast<float>(index)}}, Look::kInset);
    back.cornerRadius = 20;
    back.outlineColor = first ? Look::kGold : Look::kCardEdge;
    back.outlineThickness = first ? 4 : 2;
    GameObject& r = back.gameObject();
    auto& row = r.AddComponent<StarChestRewardSingle>();
    // The row keeps a handle to its own root object, through which the whole line can be shown or
    // hidden with its children.
    row.myself = r.handle();
    // The row reads from left to right in a width of 420: tile 10 to 74, reward count 80 to 160,
    // star 160 to 200, star count 204 to 284, button 292 to 408. Widening one part means moving
    // those after it. The picture is centred on the tile, as 13 + 29 and 10 + 32 both give 42.
    auto& tile = engine::CreateUiImage(r, "Tile", {{0, 0.5f}, {64, 64}, {10, 0}}, Color::Rgb(0x3d4f8f));
    tile.shape = engine::UiShape::Ellipse;
    tile.raycastTarget = false;
    row.rewardSprite =
        Picture(r, "RewardSprite", {{0, 0.5f}, {58, 58}, {13, 0}}, "Icons/Bomb").handle<RewardIconPicture>();
    // Gives both counts the same style. It captures r by reference, which is fine because it is
    // called just within this function and never stored.
    auto label = [&r](const char* name, float x, const char* text) -> engine::UiText& {
        auto& t = engine::CreateUiText(r, name, {{0, 0.5f}, {80, 40}, {x, 0}}, text, 28);
        t.bold = true;
        t.align = engine::TextAlign::Left;
        t.outlineColor = Color::Rgb(0x0c1228);
        return t;
    };
    row.rewardSpriteCountText = label("RewardCount", 80, "X1").handle<engine::UiText>();
    StarIcon(r, {{0, 0.5f}, {40, 40}, {160, 0}});
    row.starCountText = label("StarCount", 204, "X10").handle<engine::UiText>();
    auto& get = Zestora::Scripts::Menus::CreateMenuButton(r, "GetBtn", {{1, 0.5f}, {116, 56}, {-12, 0}},
                                                          "Open", Look::kGreen);
    // The button starts locked and grey, so a tap does nothing until code holding the GetBtn
    // handle makes it interactable.
    get.interactable = false;
    get.disabledColor = {0.42f, 0.44f, 0.55f, 0.85f};
    row.GetBtn = get.handle<engine::UiButton>();
    get.onClick.Add([self = row.handle<StarChestRewardSingle>()] {
        if (StarChestRewardSingle* s = self.get()) s->GetBtnOnClick();
    });
    return row;
}

void FillWindow(GameObject& root, GameObject& card) {
    auto& pop = root.AddComponent<StarChestPanelPop>();
    pop.chestPicture = ChestPicture(card).handle<StarChestWindowController>();
    auto& caption = engine::CreateUiImage(card, "StarBar", {{0.5f, 1}, {220, 50}, {0, -292}}, Look::kInset);
    caption.cornerRadius = 25;
    StarIcon(caption.gameObject(), {{0, 0.5f}, {44, 44}, {8, 2}});
    auto& text = engine::CreateUiText(caption.gameObject(), "CurentStarText",
                                      {{0.5f, 0.5f}, {150, 44}, {20, 0}}, "0 / 0", 30);
    text.bold = true;
    text.shrinkToFit = true;
    pop.CurentStarText = text.handle<engine::UiText>();
    // The position in rewardUIList equals the row index, which keeps the full chest's row at the
    // front. A change in the order of creation would also change which list entry is highlighted.
    for (int i = 0; i < kRows; ++i) pop.rewardUIList.push_back(Row(card, i).handle<StarChestRewardSingle>());
    // The note spans 470 to 590 below the card's top, over the second and third rows, so it must
    // stay hidden while those rows are in use.
    auto& note = engine::CreateUiText(card, "AllOpened", {{0.5f, 1}, {400, 120}, {0, -470}},
                                      "All chests opened!\nEvery star from now on is a bonus.", 30);
    note.bold = true;
    note.color = Look::kGold;
    note.outlineColor = Color::Rgb(0x3a1a00);
    note.gameObject().SetActive(false);
    // The handle is kept because the note starts inactive and the popup has to be able to switch
    // it on.
    pop.allOpenedNote = note.gameObject().handle();
    Zestora::Scripts::Menus::CreateCloseButton(card).onClick.Add([self = pop.handle<StarChestPanelPop>()] {
        if (StarChestPanelPop* p = self.get()) p->OnCloseButtonPressed();
    });
}

}  // namespace

void RegisterStarChestWindow(engine::Engine& engine) {
    Tavorin::Scripts::Popups::RegisterPopupTemplate(engine, "StarChestPanelPop", FillWindow);
}

}  // namespace app
