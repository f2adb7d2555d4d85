// Layouts of the continue offer, the pause popup and the two shops.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "zestora/gui/LIFESAddCounter.h"
#include "zestora/menus/AnimationEventManager.h"
#include "zestora/menus/BoostShop.h"
#include "zestora/menus/BuildLevelMenus.h"
#include "zestora/menus/LiveShop.h"
#include "zestora/menus/MenuPause.h"
#include "zestora/menus/MenuWidgets.h"
#include "zestora/menus/PreFailed.h"

namespace Zestora::Scripts::Menus {

using engine::Color;
using engine::GameObject;
using engine::UiText;
using namespace MenuLook;

namespace {

// The outline is the fill colour at 55% of its brightness, so a channel of 0.8 becomes 0.44,
// always with full alpha. The disc is only a picture and gives up pointer hits. Callers may hang
// children on the returned image.
engine::UiImage& Disc(GameObject& parent, const char* name, const engine::UiPlace& place, Color color) {
    engine::UiImage& disc = engine::CreateUiImage(parent, name, place, color);
    disc.shape = engine::UiShape::Ellipse;
    disc.outlineColor = Color{color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, 1};
    disc.outlineThickness = 5;
    disc.raycastTarget = false;
    return disc;
}

}  // namespace

// Both variants are built up front, in the same place, and PreFailed switches between them by
// path. The object names used here are therefore a contract with the paths looked up in
// PreFailed.cpp, such as "Panel/Failed/TimeIcon". A renamed object is not reported there: the
// lookup finds nothing and that part of the popup stops changing.
GameObject& BuildPreFailed(GameObject& canvas) {
    PopupParts parts = CreatePopup(canvas, "PreFailed", {480, 620}, "Out of Moves!", kOrange);
    GameObject& panel = *parts.panel;
    // The button callbacks below keep plain references to these two components. That holds as long
    // as the components stay on the root that also carries the buttons, so neither may be removed
    // on its own.
    auto& offer = parts.root->AddComponent<PreFailed>();
    auto& actions = parts.root->AddComponent<AnimationEventManager>();

    GameObject& failed =
        engine::CreateUiObject(panel, "Failed", {{0.5f, 1}, {440, 260}, {0, -60}}).gameObject();
    engine::UiImage& moves = Disc(failed, "MovesIcon", {{0.5f, 1}, {150, 150}, {0, -6}}, kGreen);
    (void)moves;
    // Shares its spot with the moves disc, since a level is limited either by moves or by time.
    engine::UiImage& clock = Disc(failed, "TimeIcon", {{0.5f, 1}, {150, 150}, {0, -6}}, kBlue);
    engine::UiImage& face =
        engine::CreateUiImage(clock.gameObject(), "Ring", {{0.5f, 0.5f}, {122, 122}}, kInk);
    face.shape = engine::UiShape::Ring;
    face.ringThickness = 6;
    // A radial fill of 0.75 draws three quarters of the ring, which reads as a clock face.
    face.fillMethod = engine::UiFillMethod::Radial;
    face.fillAmount = 0.75f;
    face.raycastTarget = false;
    // Hidden until ShowVariant picks an icon from the level's limit type; otherwise both discs
    // would lie on top of each other.
    clock.gameObject().SetActive(false);
    // The text is a placeholder: ShowVariant replaces it with the level's own extra moves or
    // seconds.
    Label(failed, "Extra", {{0.5f, 1}, {140, 80}, {0, -40}}, "+5", 58, kInk, true).outlineColor =
        Color::Rgb(0x16324a);
    Label(failed, "Message", {{0.5f, 0}, {420, 80}, {0, 0}}, "", 28, kInk).wrap = true;

    GameObject& bomb =
        engine::CreateUiObject(panel, "BombFailed", {{0.5f, 1}, {440, 260}, {0, -60}}).gameObject();
    // The tile is only an illustration here, so it must not catch taps as a boost tile might
    // elsewhere.
    CreateBoostTile(bomb, "Bomb", {{0.5f, 1}, {150, 150}, {0, -6}}, Level::BoostType::Bomb).raycastTarget =
        false;
    Label(bomb, "Message", {{0.5f, 0}, {420, 80}, {0, 0}}, "", 28, kInk).wrap = true;
    bomb.SetActive(false);

    GameObject& buttons =
        engine::CreateUiObject(panel, "Buttons", {{0.5f, 0}, {440, 280}, {0, 24}}).gameObject();
    // The offsets of this button (0) and of "GiveUp" (8) are the places with the video button
    // between them. PreFailed::Update writes the same two numbers, so a change here has to be
    // repeated there or it is overwritten.
    engine::UiButton& buy =
        CreateMenuButton(buttons, "Continue", {{0.5f, 1}, {340, 92}, {0, 0}}, "Continue", kGreen);
    // Creates the "Price/Amount" text that ShowVariant later fills with the cost of continuing.
    AddPriceTag(buy);
    buy.onClick.Add([&offer] { offer.BuyContinueClicked(); });
    engine::UiButton& video =
        CreateMenuButton(buttons, "VideoBtn", {{0.5f, 1}, {340, 80}, {0, -104}}, "Watch a video", kPurple);
    video.onClick.Add([&actions] { actions.ShowAds(); });
    video.gameObject().SetActive(false);
    CreateMenuButton(buttons, "GiveUp", {{0.5f, 0}, {220, 72}, {0, 8}}, "Give up", kRed)
        .onClick.Add([&offer] { offer.GiveUpClicked(); });
    return *parts.root;
}

GameObject& BuildMenuPause(GameObject& canvas) {
    PopupParts parts = CreatePopup(canvas, "MenuPause", {440, 460}, "Paused", kBlue);
    GameObject& panel = *parts.panel;
    auto& menu = parts.root->AddComponent<MenuPause>();
    Label(panel, "Level", {{0.5f, 1}, {380, 44}, {0, -70}}, "Level 1", 32, kSoftInk, true);
    engine::UiImage& icon = Disc(panel, "Icon", {{0.5f, 1}, {110, 110}, {0, -124}}, kInset);
    // Two bars 22 wide with 36 between their centres leave a gap of 14, which makes the pause
    // sign.
    for (float x : {-18.f, 18.f})
        engine::CreateUiImage(icon.gameObject(), "Bar", {{0.5f, 0.5f}, {22, 56}, {x, 0}}, kInk).cornerRadius =
            6;
    CreateMenuButton(panel, "Resume", {{0.5f, 0}, {300, 88}, {0, 136}}, "Resume", kGreen)
        .onClick.Add([&menu] { menu.ResumeClicked(); });
    CreateMenuButton(panel, "Map", {{0.5f, 0}, {300, 80}, {0, 36}}, "Back to map", kBlue)
        .onClick.Add([&menu] { menu.MapClicked(); });
    return *parts.root;
}

// Only the frame is fixed here. The description and the owned count start blank, so nothing in
// this layout depends on a particular boost.
GameObject& BuildBoostShop(GameObject& canvas) {
    PopupParts parts = CreatePopup(canvas, "BoostShop", {460, 560}, "Boost", kPurple);
    GameObject& panel = *parts.panel;
    auto& shop = parts.root->AddComponent<BoostShop>();
    // The callback holds a plain reference to the shop component, which lives on the same popup
    // root as the button.
    CreateCloseButton(panel).onClick.Add([&shop] { shop.CloseClicked(); });
    Label(panel, "Description", {{0.5f, 1}, {400, 90}, {0, -250}}, "", 28, kInk).wrap = true;
    Label(panel, "Owned", {{0.5f, 1}, {400, 36}, {0, -346}}, "", 26, kSoftInk);
    engine::UiButton& buy = CreateMenuButton(panel, "Buy", {{0.5f, 0}, {320, 92}, {0, 40}}, "Buy", kGreen);
    AddPriceTag(buy);
    buy.onClick.Add([&shop] { shop.BuyClicked(); });
    return *parts.root;
}

GameObject& BuildLiveShop(GameObject& canvas) {
    PopupParts parts = CreatePopup(canvas, "LiveShop", {460, 540}, "Lives", kRed);
    GameObject& panel = *parts.panel;
    auto& shop = parts.root->AddComponent<LiveShop>();
    CreateCloseButton(panel).onClick.Add([&shop] { shop.CloseClicked(); });
    GameObject& lives = CreateHeartIcon(panel, "Lives", {{0.5f, 1}, {170, 170}, {0, -70}}).gameObject();
    Label(lives, "Count", {{0.5f, 0.5f}, {120, 80}, {0, 8}}, "0", 64, kInk, true).outlineColor =
        Color::Rgb(0x8c1f33);
    // The time to the next life on a badge across the heart's tip, so a player short of gems sees
    // when the next life comes.
    engine::UiImage& badge =
        engine::CreateUiImage(lives, "TimerBadge", {{0.5f, 0}, {150, 46}, {0, -12}}, kInset);
    // Half of the badge's height of 46, which rounds the ends completely. Change the two together.
    badge.cornerRadius = 23;
    badge.outlineColor = Color::Rgb(0xffffff, 0.85f);
    badge.outlineThickness = 3;
    badge.raycastTarget = false;
    UiText& timer = Label(badge.gameObject(), "Timer", {{0.5f, 0.5f}, {136, 40}}, "", 28, kInk, true);
    // One line that gets smaller when the text is too wide: a second line would not fit the height
    // of 40.
    timer.wrap = false;
    timer.shrinkToFit = true;
    // The counter goes on the object that holds the text; this layout writes no time itself.
    timer.gameObject().AddComponent<GUI::LIFESAddCounter>();
    Label(panel, "Message", {{0.5f, 1}, {400, 110}, {0, -276}}, "", 28, kInk).wrap = true;
    engine::UiButton& buy = CreateMenuButton(panel, "Buy", {{0.5f, 0}, {320, 92}, {0, 40}}, "Refill", kGreen);
    AddPriceTag(buy);
    buy.onClick.Add([&shop] { shop.BuyClicked(); });
    return *parts.root;
}

}  // namespace Zestora::Scripts::Menus
