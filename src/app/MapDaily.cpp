/*
 * Builds the map's daily reward popup, its quick start button and its sale button, and connects
 * them to the classes that run them. BuildDailyMenus is the entry: it creates the DailyMenuManager
 * object, then the popup on the global canvas and both buttons on the HUD. The popup's tiles,
 * caption and button are handed to DailyRewardPanel as handles. The HUD's gem counter and
 * MenuReference should exist beforehand, because the links to them are made once, during the
 * build, and are skipped when they are not found.
 */
#include "app/MapDaily.h"

#include <string>

#include "engine/Engine.h"
#include "engine/render/ui/UiBuilders.h"
#include "tavorin/menus/FastStartBtn.h"
#include "tavorin/popups/MapScreen.h"
#include "zestora/menus/DailyMenuManager.h"
#include "zestora/menus/DailyRewardPanel.h"
#include "zestora/menus/MenuWidgets.h"
#include "zestora/system/MenuReference.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UiImage;
using Zestora::Scripts::Menus::DailyRewardPanel;
namespace Look = Zestora::Scripts::Menus::MenuLook;
namespace Menus = Zestora::Scripts::Menus;

constexpr float kTileW = 100, kTileH = 128;

// A tile of day `day` (0 to 6): its name, the gems and their amount, with today's gold ring and
// the tick of a collected day laid over it.
void DayTile(GameObject& card, DailyRewardPanel& panel, int day, engine::Vector2 at) {
    const bool last = day == DailyRewardPanel::kDays - 1;
    // The last day's tile takes the room of two tiles and the gap of 14 between them: 2 * 100 + 14
    // = 214.
    const float width = last ? 2 * kTileW + 14 : kTileW;
    UiImage& tile =
        engine::CreateUiImage(card, "Day" + std::to_string(day + 1), {{0.5f, 0.5f}, {width, kTileH}, at},
                              last ? Color::Rgb(0x5b3fb0) : Look::kInset);
    tile.cornerRadius = 16;
    tile.outlineColor = Color::Rgb(0xffffff, 0.35f);
    tile.outlineThickness = 2;
    GameObject& t = tile.gameObject();
    Menus::Label(t, "Name", {{0.5f, 1}, {width - 10, 30}, {0, -6}}, "Day " + std::to_string(day + 1), 22,
                 Look::kInk, true);
    Menus::CreateGemIcon(t, "Gem", {{0.5f, 0.5f}, {last ? 58.0f : 46.0f, last ? 58.0f : 46.0f}, {0, 2}});
    // The panel's own table supplies the amount, so changing kGems also changes the tiles; it
    // needs an entry for each of the kDays days.
    const int gems = DailyRewardPanel::kGems[static_cast<std::size_t>(day)];
    Menus::Label(t, "Amount", {{0.5f, 0}, {width - 10, 30}, {0, 6}}, "x" + std::to_string(gems), 24,
                 Look::kGold, true);
    UiImage& ring = engine::CreateUiImage(t, "Today", {{0.5f, 0.5f}, {width + 10, kTileH + 10}},
                                          Color::Rgb(0xffd54f, 0.12f));
    ring.cornerRadius = 20;
    ring.outlineColor = Look::kGold;
    ring.outlineThickness = 6;
    ring.raycastTarget = false;
    // Rings and ticks are appended once per tile, so index `day` in both lists belongs to that day
    // only while the tiles are built in ascending order.
    panel.todayRings.push_back(ring.gameObject().handle());
    UiImage& tick =
        engine::CreateUiImage(t, "Collected", {{0.5f, 0.5f}, {width, kTileH}}, Color::Rgb(0x12182e, 0.7f));
    tick.cornerRadius = 16;
    tick.raycastTarget = false;
    // A child of the "Collected" shade, so the mark shows and hides together with it.
    UiImage& mark = engine::CreateUiImage(tick.gameObject(), "Tick", {{0.5f, 0.5f}, {52, 52}}, Look::kGreen);
    mark.shape = engine::UiShape::Ellipse;
    Menus::Label(mark.gameObject(), "Check", {{0.5f, 0.5f}, {44, 44}}, "OK", 20, Look::kInk, true);
    panel.ticks.push_back(tick.gameObject().handle());
}

void BuildDailyPanel(GameObject& canvasGlobal, GameObject& hud) {
    Menus::PopupParts parts =
        Menus::CreatePopup(canvasGlobal, "Daily", {500, 660}, "Daily Reward", Look::kOrange);
    GameObject& card = *parts.panel;
    auto& panel = parts.root->AddComponent<DailyRewardPanel>();
    auto& caption =
        Menus::Label(card, "Caption", {{0.5f, 1}, {440, 44}, {0, -78}}, "", 30, Look::kGold, true);
    // The caption starts without text; the panel gets a handle through which it can set it.
    panel.caption = caption.handle<engine::UiText>();
    Menus::Label(card, "Note", {{0.5f, 1}, {440, 34}, {0, -118}}, "Come back every day for more!", 24);
    // Centres of four columns, 114 apart: a tile of 100 and a gap of 14.
    const float xs[] = {-171, -57, 57, 171};
    for (int day = 0; day < DailyRewardPanel::kDays; ++day) {
        const bool top = day < 4;
        // Days 0 to 3 fill the top row, 4 and 5 the first two columns below. Day 6 is centred at
        // 114, midway between 57 and 171, and spans 7 to 221, so its right edge lines up with the
        // tile above.
        const float x = top ? xs[day] : (day == 6 ? 114.0f : xs[day - 4]);
        DayTile(card, panel, day, {x, top ? 90.0f : -58.0f});
    }
    auto& collect =
        Menus::CreateMenuButton(card, "Collect", {{0.5f, 0}, {280, 76}, {0, 40}}, "Collect", Look::kGreen);
    // Captures a handle, not the panel's address, and tests it on each click, so a click after the
    // panel is gone does nothing.
    collect.onClick.Add([self = panel.handle<DailyRewardPanel>()] {
        if (DailyRewardPanel* p = self.get()) p->Collect();
    });
    panel.collectButton = collect.gameObject().handle();
    // The flight starts at the button that is pressed and ends at the HUD's gem counter.
    panel.flightStart = collect.gameObject().handle();
    // The path must match the names in the HUD; without such an object flightEnd stays as it was.
    if (GameObject* gems = hud.Find("TopBar/Gems")) panel.flightEnd = gems->handle();
    // Registers the popup's root, not the card, under MenuReference, so that the whole popup can
    // be reached from there.
    if (auto* menus = Zestora::Scripts::System::MenuReference::THIS) menus->Daily = parts.root->handle();
}

void BuildFastStart(GameObject& hud) {
    auto& button =
        Menus::CreateMenuButton(hud, "FastStartBtn", {{0.5f, 0}, {230, 92}, {0, 24}}, "", Look::kGreen);
    auto& fast = button.gameObject().AddComponent<Tavorin::Scripts::Menus::FastStartBtn>();
    Menus::Label(button.gameObject(), "Play", {{0.5f, 1}, {200, 30}, {0, -8}}, "Play level", 24, Look::kInk,
                 true);
    // "1" is only the starting text; FastStartBtn receives the label's handle below and can
    // replace it.
    auto& number = Menus::Label(button.gameObject(), "Number", {{0.5f, 0}, {200, 50}, {0, 6}}, "1", 44,
                                Look::kInk, true);
    number.outlineColor = Color::Rgb(0x1d5c2a);
    fast.btnText = number.handle<engine::UiText>();
    button.onClick.Add([self = fast.handle<Tavorin::Scripts::Menus::FastStartBtn>()] {
        if (auto* f = self.get()) f->FastStartBtnOnClick();
    });
}

// The sale button above the wheel button: a red present with a gold ribbon.
void BuildSaleButton(GameObject& hud) {
    // The offset of 178 from the bottom edge leaves the space below it to the wheel button.
    auto& button = engine::CreateUiButton(hud, "MapSaleButton", {{1, 0}, {96, 96}, {-24, 178}}, "");
    if (auto* face = button.gameObject().GetComponent<UiImage>()) {
        face->shape = engine::UiShape::Ellipse;
        face->color = Look::kRed;
        face->outlineColor = Color::Rgb(0xffffff);
        face->outlineThickness = 4;
        face->shadowColor = Color::Rgb(0x000000, 0.35f);
    }
    // The box sits 4 above the button's centre. Ribbon and band are its children and match its 40
    // height and 50 width, so resizing the box means resizing them too.
    UiImage& box = engine::CreateUiImage(button.gameObject(), "Box", {{0.5f, 0.5f}, {50, 40}, {0, 4}},
                                         Color::Rgb(0x4cd37a));
    box.cornerRadius = 6;
    box.raycastTarget = false;
    engine::CreateUiImage(box.gameObject(), "Ribbon", {{0.5f, 0.5f}, {10, 40}}, Look::kGold).raycastTarget =
        false;
    engine::CreateUiImage(box.gameObject(), "Band", {{0.5f, 0.5f}, {50, 8}}, Look::kGold).raycastTarget =
        false;
    auto& caption = Menus::Label(button.gameObject(), "Caption", {{0.5f, 0}, {110, 30}, {0, -22}}, "Sale", 24,
                                 Look::kInk, true);
    caption.outlineColor = Color::Rgb(0x5a0f26);
    // Looks the map screen up at the time of the click, so it need not exist while the button is
    // built, and a click without one has no effect.
    button.onClick.Add([] {
        if (auto* screen = Tavorin::Scripts::Popups::MapScreen::THIS) screen->MapSaleOnClick();
    });
}

}  // namespace

// `hud` must already contain its top bar, as BuildDailyPanel searches it for the gem counter.
void BuildDailyMenus(engine::Scene& scene, GameObject& canvasGlobal, GameObject& hud) {
    scene.CreateObject("DailyMenuManager").AddComponent<Zestora::Scripts::Menus::DailyMenuManager>();
    BuildDailyPanel(canvasGlobal, hud);
    BuildFastStart(hud);
    BuildSaleButton(hud);
}

}  // namespace app
