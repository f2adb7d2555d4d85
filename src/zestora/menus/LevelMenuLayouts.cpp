// Layouts of the start, complete and failure menus (canvas units of the 540 × 960 reference).
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "zestora/menus/BuildLevelMenus.h"
#include "zestora/menus/MenuComplete.h"
#include "zestora/menus/MenuFailed.h"
#include "zestora/menus/MenuPlay.h"
#include "zestora/menus/MenuWidgets.h"

namespace Zestora::Scripts::Menus {

using engine::Color;
using engine::GameObject;
using engine::UiText;
using namespace MenuLook;

namespace {

// A rounded backdrop for a group of labels or stars. It takes no pointer hits of its own.
engine::UiImage& Inset(GameObject& parent, const char* name, const engine::UiPlace& place) {
    engine::UiImage& inset = engine::CreateUiImage(parent, name, place, kInset);
    inset.cornerRadius = 22;
    inset.raycastTarget = false;
    return inset;
}

// The offset is measured from the panel's top left corner. The corner radius of 25 is half the
// height of 50, which gives the badge fully round ends.
void LivesBadge(GameObject& panel, engine::Vector2 at) {
    engine::UiImage& badge = engine::CreateUiImage(panel, "Lives", {{0, 1}, {112, 50}, at}, kInset);
    badge.cornerRadius = 25;
    badge.raycastTarget = false;
    CreateHeartIcon(badge.gameObject(), "Heart", {{0, 0.5f}, {44, 44}, {6, 0}});
    Label(badge.gameObject(), "Count", {{1, 0.5f}, {56, 44}, {-8, 0}}, "5", 30, kInk, true);
}

}  // namespace

// Lays the start menu out from the top down: a piece anchored at {0.5, 1} has a negative y
// measured from the panel's top edge, while Play is placed from the bottom edge. Moving one block
// means checking the y and height of its neighbours, since nothing here flows by itself.
GameObject& BuildMenuPlay(GameObject& canvas) {
    PopupParts parts = CreatePopup(canvas, "MenuPlay", {480, 780}, "Level 1", kPurple);
    GameObject& panel = *parts.panel;
    auto& menu = parts.root->AddComponent<MenuPlay>();
    CreateCloseButton(panel).onClick.Add([&menu] { menu.CloseClicked(); });
    LivesBadge(panel, {24, -62});

    Label(panel, "GoalsTitle", {{0.5f, 1}, {420, 36}, {0, -126}}, "Goals", 28, kSoftInk, true);
    engine::UiImage& targets = Inset(panel, "Targets", {{0.5f, 1}, {432, 120}, {0, -166}});
    // Slots are named from 1 ("Target1" and on) and are built at the same spot, the middle of the
    // strip, with just a count label inside. Their spread and pictures are not set by this layout.
    for (int i = 0; i < MenuPlay::kTargetSlots; ++i) {
        engine::UiRect& slot = engine::CreateUiObject(targets.gameObject(), "Target" + std::to_string(i + 1),
                                                      {{0.5f, 0.5f}, {96, 104}});
        Label(slot.gameObject(), "Count", {{0.5f, 0}, {96, 36}, {0, 4}}, "0", 28, kInk, true);
    }
    Label(panel, "NoTargets", {{0.5f, 1}, {400, 40}, {0, -206}}, "", 26, kSoftInk);
    Label(panel, "Limit", {{0.5f, 1}, {420, 32}, {0, -296}}, "", 24, kSoftInk);

    engine::UiImage& stars = Inset(panel, "Stars", {{0.5f, 1}, {432, 118}, {0, -338}});
    for (int i = 0; i < 3; ++i) {
        // The three goals stand at x = -138, 0 and 138.
        const float x = (static_cast<float>(i) - 1) * 138;
        engine::UiRect& row = CreateStarRow(stars.gameObject(), "Goal" + std::to_string(i + 1),
                                            {{0.5f, 1}, {28, 30}, {x, -14}});
        // Lights the whole row first; the loop below then hides the stars that are too many, so
        // the ones left are lit.
        SetStars(row.gameObject(), 3);
        // One, two or three stars per goal: hide the ones this goal does not earn.
        for (int s = i + 1; s < 3; ++s)
            row.gameObject().Find("Star" + std::to_string(s + 1))->SetActive(false);
        // Hiding stars at the right end would leave the rest off centre, so the row moves right by
        // 15.5 for each hidden star. Goal 1 hides two and moves by 31, from -138 to -107; goal 2
        // hides one and moves to 15.5; goal 3 stays at 138.
        row.offset = {x + static_cast<float>(2 - i) * 15.5f, -14};
        // The score keeps the goal's unshifted x, so it stays under the middle of the stars still
        // shown.
        Label(stars.gameObject(), ("Score" + std::to_string(i + 1)).c_str(), {{0.5f, 0}, {130, 40}, {x, 12}},
              "0", 28, kGold, true);
    }

    Label(panel, "BoostsTitle", {{0.5f, 1}, {420, 36}, {0, -470}}, "Pick your boosts", 28, kSoftInk, true);
    GameObject& boosts =
        engine::CreateUiObject(panel, "Boosts", {{0.5f, 1}, {432, 100}, {0, -512}}).gameObject();
    for (std::size_t i = 0; i < MenuPlay::kPreBoosts.size(); ++i) {
        const Level::BoostType type = MenuPlay::kPreBoosts[i];
        // The 1.5 centres a row of four: x = -162, -54, 54 and 162. Tiles 92 wide at a step of 108
        // leave gaps of 16, and the row ends at 208, inside the box's half width of 216. Another
        // number of boosts needs other numbers here.
        const float x = (static_cast<float>(i) - 1.5f) * 108;
        // The tile is named after its boost type, so a change to the type's name also changes the
        // path to the tile.
        engine::UiImage& tile = CreateBoostTile(boosts, std::string(Level::BoostTypeName(type)),
                                                {{0.5f, 0.5f}, {92, 92}, {x, 0}}, type);
        GameObject& t = tile.gameObject();
        auto& button = t.AddComponent<engine::UiButton>();
        button.targetGraphic = tile.handle<engine::UiGraphic>();
        // The type is captured by value because the loop variable is gone by the time of a click;
        // the menu is a component that outlives this function, so a reference serves.
        button.onClick.Add([&menu, type] { menu.BoostClicked(type); });
        engine::UiImage& badge = engine::CreateUiImage(t, "Badge", {{1, 0}, {40, 34}, {8, -8}}, kBlue);
        badge.cornerRadius = 17;
        badge.outlineColor = Color::Rgb(0x1d3f8a);
        badge.outlineThickness = 2;
        // The badge overlaps the tile's corner, and without hits of its own it does not stand
        // between a press and the tile.
        badge.raycastTarget = false;
        Label(badge.gameObject(), "Count", {{0.5f, 0.5f}, {36, 30}}, "+", 22, kInk, true);
        engine::UiImage& check = engine::CreateUiImage(t, "Check", {{1, 1}, {36, 36}, {8, 8}}, kGreen);
        check.shape = engine::UiShape::Ellipse;
        check.outlineColor = Color::Rgb(0x1d6b34);
        check.outlineThickness = 3;
        check.raycastTarget = false;
        engine::UiImage& tick =
            engine::CreateUiImage(check.gameObject(), "Tick", {{0.5f, 0.5f}, {22, 22}}, kInk);
        tick.shape = engine::UiShape::Polygon;
        // Six corners of a tick, given as fractions of the square around its centre.
        tick.points = {{-0.5f, 0.05f}, {-0.3f, 0.25f}, {-0.1f, 0.0f},
                       {0.32f, 0.45f}, {0.5f, 0.25f},  {-0.1f, -0.4f}};
        // Built hidden, so a boost starts out without its check mark.
        check.gameObject().SetActive(false);
    }

    CreateMenuButton(panel, "Play", {{0.5f, 0}, {300, 90}, {0, 34}}, "Play", kGreen).onClick.Add([&menu] {
        menu.PlayClicked();
    });
    return *parts.root;
}

// MenuComplete finds its pieces by path, such as "Image/Level", "Image/Score/Value" and
// "Image/Stars". The card's name "Image" given here must therefore match the panelName set in its
// constructor, and the children must keep their names and nesting.
GameObject& BuildMenuComplete(GameObject& canvas) {
    PopupParts parts = CreatePopup(canvas, "MenuComplete", {480, 600}, "Level Complete!", kGreen, "Image");
    GameObject& root = *parts.root;
    GameObject& card = *parts.panel;
    auto& menu = root.AddComponent<MenuComplete>();

    Label(card, "Level", {{0.5f, 1}, {420, 40}, {0, -64}}, "Level 1", 30, kSoftInk, true);
    CreateStarRow(card, "Stars", {{0.5f, 1}, {120, 120}, {0, -120}});
    engine::UiImage& score = Inset(card, "Score", {{0.5f, 1}, {360, 92}, {0, -282}});
    Label(score.gameObject(), "Caption", {{0.5f, 1}, {340, 30}, {0, -6}}, "Score", 24, kSoftInk);
    Label(score.gameObject(), "Value", {{0.5f, 0}, {340, 50}, {0, 6}}, "0", 44, kGold, true);
    // The icon ends at x = -147 and the text box beside it starts at -140 (centre 30, half width
    // 170), which leaves a gap of 7.
    CreateGemIcon(card, "CoinIcon", {{0.5f, 1}, {46, 46}, {-170, -402}});
    UiText& coins = Label(card, "WinGetCoinText", {{0.5f, 1}, {340, 46}, {30, -402}}, "", 26, kInk, true);
    coins.align = engine::TextAlign::Left;
    // Where the flying coins land: the balance badge above the card.
    engine::CreateUiObject(card, "CoinAnimEnd", {{0.5f, 1}, {10, 10}, {0, 110}});
    CreateMenuButton(card, "Continue", {{0.5f, 0}, {300, 92}, {0, 40}}, "Continue", kGreen)
        .onClick.Add([&menu] { menu.ContinueClicked(); });

    // The gem balance at the top of the screen, written by the controller.
    engine::UiImage& gems = engine::CreateUiImage(root, "Gems", {{0.5f, 1}, {200, 64}, {0, -40}}, kInset);
    gems.cornerRadius = 32;
    gems.outlineColor = kCardEdge;
    gems.outlineThickness = 3;
    gems.raycastTarget = false;
    // The number has to stay a child of the icon, not of the badge, because it is looked up as
    // "Gems/Image/Gems".
    GameObject& holder =
        CreateGemIcon(gems.gameObject(), "Image", {{0, 0.5f}, {48, 48}, {12, 0}}).gameObject();
    UiText& balance = Label(holder, "Gems", {{1, 0.5f}, {120, 48}, {10, 0}}, "0", 32, kInk, true);
    // Anchored to the icon's right edge with its pivot on the left, the text runs rightwards from
    // there. The icon covers 12 to 60 of the badge, so the text covers 70 to 190 of its 200.
    balance.gameObject().GetComponent<engine::UiRect>()->pivot = {0, 0.5f};
    balance.align = engine::TextAlign::Left;
    return root;
}

GameObject& BuildMenuFailed(GameObject& canvas) {
    PopupParts parts = CreatePopup(canvas, "MenuFailed", {480, 560}, "Level Failed", kRed);
    GameObject& panel = *parts.panel;
    auto& menu = parts.root->AddComponent<MenuFailed>();
    // Closing the failure menu is the same as pressing Map; there is no way to dismiss it and stay
    // on the lost level.
    CreateCloseButton(panel).onClick.Add([&menu] { menu.MapClicked(); });

    Label(panel, "Level", {{0.5f, 1}, {420, 40}, {0, -64}}, "Level 1", 30, kSoftInk, true);
    engine::UiImage& heart = CreateHeartIcon(panel, "Heart", {{0.5f, 1}, {130, 130}, {0, -116}});
    heart.color = Color::Rgb(0x7a2a3c);
    // The crack through the heart: a life is gone.
    engine::UiImage& crack =
        engine::CreateUiImage(heart.gameObject(), "Crack", {{0.5f, 0.5f}, {40, 120}}, kCard);
    // Filled with the card's colour, the polygon looks like a gap cut through the heart.
    crack.shape = engine::UiShape::Polygon;
    crack.points = {{0.1f, 0.5f},   {-0.3f, 0.12f}, {0.25f, -0.05f},
                    {-0.2f, -0.5f}, {0.45f, 0.0f},  {-0.05f, 0.15f}};
    Label(heart.gameObject(), "Minus", {{0.5f, 0.5f}, {120, 50}, {0, 6}}, "-1", 40, kInk, true);
    Label(panel, "Message", {{0.5f, 1}, {400, 70}, {0, -266}}, "", 26, kInk).wrap = true;
    // An x of 184 centres the badge although it is placed from the left: (480 - 112) / 2 = 184.
    LivesBadge(panel, {184, -346});
    // Retry covers x from -208 to -8 and Map from 8 to 208, which leaves 16 between them.
    CreateMenuButton(panel, "Retry", {{0.5f, 0}, {200, 88}, {-108, 40}}, "Retry", kGreen)
        .onClick.Add([&menu] { menu.RetryClicked(); });
    CreateMenuButton(panel, "Map", {{0.5f, 0}, {200, 88}, {108, 40}}, "Map", kBlue).onClick.Add([&menu] {
        menu.MapClicked();
    });
    return *parts.root;
}

}  // namespace Zestora::Scripts::Menus
