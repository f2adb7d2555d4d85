/*
 * Assembles the map's header and settings button from UI primitives, then keeps three numbers
 * current by polling. Build attaches the component to the canvas, lays down the band before the
 * bar of pills, and stores handles to the texts that Pill returns. From then on Update recounts
 * the stars, reads lives and gems from InitScript, and rewrites a text when its number differs
 * from the one last shown. The pills' object names matter, because the countdown and the shop
 * button find their pills by name.
 */
#include "app/MapHud.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/MapLivesCountdown.h"
#include "app/MapShopButton.h"
#include "engine/render/ui/UiBuilders.h"
#include "tavorin/popups/MapScreen.h"
#include "zestora/core/InitScript.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/menus/MenuWidgets.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;

// Ten corners 36 degrees apart, alternating between radius 0.5 (tips) and 0.22 (notches). Starting
// at 90 degrees puts the first tip straight up at (0, 0.5); i = 5 is a notch at (0, -0.22).
std::vector<engine::Vector2> StarShape() {
    std::vector<engine::Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = engine::kPi / 2 + static_cast<float>(i) * engine::kPi / 5;
        const float r = i % 2 ? 0.22f : 0.5f;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

// Samples a heart curve at 28 angles and scales it to fit a unit box. The raw y runs lower than it
// runs high, so 2 is added to centre it: the bottom point at t = pi has y = -17 and becomes
// -15/34, about -0.44, while the notch at t = 0 has y = 5 and becomes 7/34, about 0.21.
std::vector<engine::Vector2> HeartShape() {
    std::vector<engine::Vector2> pts;
    for (int i = 0; i < 28; ++i) {
        const float t = 2 * engine::kPi * static_cast<float>(i) / 28;
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        pts.push_back({x / 34, (y + 2) / 34});
    }
    return pts;
}

// A rounded pill with an icon on its left end and a number.
engine::UiText& Pill(GameObject& bar, const char* name, float x, Color iconColor, engine::UiShape shape,
                     std::vector<engine::Vector2> points) {
    auto& pill =
        engine::CreateUiImage(bar, name, {{0.5f, 0.5f}, {150, 50}, {x, 0}}, Color::Rgb(0x2a1d5c, 0.85f));
    // Half of the height of 50, which makes the ends full half circles.
    pill.cornerRadius = 25;
    pill.outlineColor = Color::Rgb(0xffffff, 0.8f);
    pill.outlineThickness = 3;
    auto& icon = engine::CreateUiImage(pill.gameObject(), "Icon", {{0, 0.5f}, {56, 56}, {4, 0}}, iconColor);
    icon.shape = shape;
    icon.points = std::move(points);
    icon.outlineColor = Color::Lerp(iconColor, Color::Black(), 0.4f);
    icon.outlineThickness = 3;
    // Shifted 18 to the right to leave room for the icon. The "0" stands until the first Update,
    // which replaces it because the last shown values start at -1.
    auto& text = engine::CreateUiText(pill.gameObject(), "Count", {{0.5f, 0.5f}, {96, 44}, {18, 0}}, "0", 28);
    text.bold = true;
    text.outlineColor = Color::Rgb(0x1a0f3c);
    return text;
}

// The round settings button in the lower-left corner: a white cog on blue.
void SettingsButton(GameObject& canvas) {
    auto& settings = engine::CreateUiButton(canvas, "SettingsButton", {{0, 0}, {84, 84}, {24, 24}}, "");
    if (auto* image = settings.gameObject().GetComponent<engine::UiImage>()) {
        image->shape = engine::UiShape::Ellipse;
        image->color = Color::Rgb(0x5b63e8);
        image->outlineColor = Color::Rgb(0xffffff);
        image->outlineThickness = 4;
        image->shadowColor = Color::Rgb(0x000000, 0.35f);
    }
    auto& gear =
        engine::CreateUiImage(settings.gameObject(), "Gear", {{0.5f, 0.5f}, {54, 54}}, Color::Rgb(0xffffff));
    gear.shape = engine::UiShape::Polygon;
    gear.points = Zestora::Scripts::Menus::GearPoints();
    auto& hub =
        engine::CreateUiImage(gear.gameObject(), "Hub", {{0.5f, 0.5f}, {20, 20}}, Color::Rgb(0x5b63e8));
    hub.shape = engine::UiShape::Ellipse;
    // The screen is looked up at the moment of the click, so the button holds no pointer to it,
    // and a click while there is no screen does nothing.
    settings.onClick.Add([] {
        if (auto* screen = Tavorin::Scripts::Popups::MapScreen::THIS) screen->SettingOnClick();
    });
}

}  // namespace

MapHud& MapHud::Build(GameObject& canvas) {
    auto& hud = canvas.AddComponent<MapHud>();
    // A header band across the top, so the map scrolls under the bar instead of peeking between
    // its pills.
    auto& band =
        engine::CreateUiImage(canvas, "TopBand", {{0.5f, 1}, {0, kBandHeight}}, Color::Rgb(0x3b2a7a, 0.94f));
    // Anchoring to both upper corners makes the band follow the canvas width; the width of 0 given
    // above adds nothing to it.
    if (auto* rect = band.gameObject().GetComponent<engine::UiRect>()) {
        rect->anchorMin = {0, 1};
        rect->anchorMax = {1, 1};
        rect->pivot = {0.5f, 1};
    }
    band.shadowColor = Color::Rgb(0x000000, 0.3f);
    band.shadowOffset = {0, -5};
    auto& edge = engine::CreateUiImage(band.gameObject(), "Edge", {{0.5f, 0}, {0, 4}}, Color::Rgb(0xffd23f));
    if (auto* rect = edge.gameObject().GetComponent<engine::UiRect>()) {
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 0};
        rect->pivot = {0.5f, 0};
    }
    GameObject& bar = engine::CreateUiObject(canvas, "TopBar", {{0.5f, 1}, {540, 70}, {0, -10}}).gameObject();
    hud.lives = Pill(bar, "Lives", -175, Color::Rgb(0xff4f6d), engine::UiShape::Polygon, HeartShape())
                    .handle<engine::UiText>();
    // Has to come after the "Lives" pill is made, since it searches the bar for that pill and its
    // "Count" text.
    BuildLivesCountdown(bar);
    hud.gems = Pill(bar, "Gems", 0, Color::Rgb(0x4cd3c2), engine::UiShape::Polygon,
                    {{0, 0.5f}, {0.45f, 0.1f}, {0, -0.5f}, {-0.45f, 0.1f}})
                   .handle<engine::UiText>();
    if (GameObject* gemsPill = bar.Find("Gems")) BuildMapShopButton(*gemsPill);
    hud.stars = Pill(bar, "Stars", 175, Color::Rgb(0xffd23f), engine::UiShape::Polygon, StarShape())
                    .handle<engine::UiText>();

    SettingsButton(canvas);
    return hud;
}

// Stars of locked levels are left out: open levels with 3 and 2 stars show 5, whatever a locked
// one holds.
void MapHud::Update() {
    namespace Core = Zestora::Scripts::Core;
    int starTotal = 0;
    for (const auto* level : Zestora::Scripts::MapScripts::LevelsMap::GetMapLevels())
        if (!level->IsLocked) starTotal += level->StarsCount;
    // Compares before formatting, so an unchanged number costs no string and leaves the text
    // untouched. The handle is checked because the text may have been destroyed before this
    // component.
    auto show = [](const engine::Handle<engine::UiText>& text, int value, int& shown) {
        if (value == shown) return;
        shown = value;
        if (engine::UiText* t = text.get()) t->text = std::to_string(value);
    };
    show(lives, Core::InitScript::lifes(), shownLives_);
    show(gems, Core::InitScript::Gems, shownGems_);
    show(stars, starTotal, shownStars_);
}

}  // namespace app
