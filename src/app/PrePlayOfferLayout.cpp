// The pre-play offer's popup and its reward display.
#include "app/AdvertPlacements.h"
#include "engine/Engine.h"
#include "engine/render/ui/UiBuilders.h"
#include "engine/render/ui/UiGroup.h"
#include "tavorin/popups/PopupTemplates.h"
#include "tavorin/popups/PrePlayRewardInnerPop.h"
#include "zestora/menus/MenuWidgets.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using Tavorin::Scripts::Popups::PrePlayRewardInnerPop;
namespace Look = Zestora::Scripts::Menus::MenuLook;
namespace Menus = Zestora::Scripts::Menus;

// One name for both uses: FillOffer hands it to the popup, and RegisterAdvertTemplates registers
// the builder under it.
constexpr const char* kRewardDisplay = "Templates/PrePlayRewardResultPanel";

// Builds the offer's content: the script component goes on the popup's root, the visible parts on
// the card. The script is added first because the tile, the countdown and the close button below
// all need it.
void FillOffer(GameObject& root, GameObject& card) {
    auto& pop = root.AddComponent<PrePlayRewardInnerPop>();
    pop.LevelAndStarChestRewardResultPanel = kRewardDisplay;
    auto& halo =
        engine::CreateUiImage(card, "Halo", {{0.5f, 1}, {190, 190}, {0, -62}}, Color::Rgb(0xffffff, 0.12f));
    halo.shape = engine::UiShape::Ellipse;
    halo.raycastTarget = false;
    // The 140 wide tile is centred in the 190 wide halo, leaving a rim of 25 on each side. It
    // takes no pointer hits, as it is shown and not pressed.
    Menus::CreateBoostTile(halo.gameObject(), "Boost", {{0.5f, 0.5f}, {140, 140}}, pop.zuanshi)
        .raycastTarget = false;
    auto& pitch = Menus::Label(card, "Pitch", {{0.5f, 0.5f}, {420, 80}, {0, -24}},
                               "Watch a short video and start with a free rainbow piece!", 27, Look::kInk);
    pitch.wrap = true;
    auto& plate =
        engine::CreateUiImage(card, "CountdownPlate", {{0.5f, 0}, {380, 74}, {0, 110}}, Look::kInset);
    plate.cornerRadius = 22;
    plate.outlineColor = Look::kCardEdge;
    plate.outlineThickness = 3;
    plate.raycastTarget = false;
    auto& countdown = Menus::Label(plate.gameObject(), "Countdown", {{0.5f, 0.5f}, {360, 60}},
                                   "Video Starting in 5...", 32, Look::kGold, true);
    // The popup gets the text by handle so it can rewrite it; "Starting in 5" above is just the
    // text it is built with.
    pop.countdownTextNum = countdown.handle<engine::UiText>();
    Menus::Label(card, "Skip", {{0.5f, 0}, {400, 40}, {0, 48}}, "Close to play without it", 22,
                 Look::kSoftInk);
    // Closing goes through the popup's own CloseOnClick. The handle is resolved at the click, so
    // nothing is called if the component no longer exists.
    Menus::CreateCloseButton(card).onClick.Add([handle = pop.handle<PrePlayRewardInnerPop>()] {
        if (PrePlayRewardInnerPop* p = handle.get()) p->CloseOnClick();
    });
}

// Builds the reward display with the same child names as the star chest's bubble, BubbleIcon and
// BubbleIconInfoText. Here the root stretches instead of having a fixed size, and the icon holder
// starts with a group but no picture.
void BuildRewardDisplay(GameObject& root) {
    root.AddComponent<engine::UiRect>().Stretch();
    auto& icon = engine::CreateUiObject(root, "BubbleIcon", {{0.5f, 0.5f}, {140, 140}, {0, 40}});
    icon.gameObject().AddComponent<engine::UiGroup>();
    auto& text =
        engine::CreateUiText(root, "BubbleIconInfoText", {{0.5f, 0.5f}, {200, 60}, {0, -60}}, "X 1", 44);
    text.bold = true;
    text.color = Look::kGold;
    text.outlineColor = Look::kGoldEdge;
}

}  // namespace

// Two kinds of registration: the offer goes through RegisterPopupTemplate, whose builder receives
// a root and a card, while the reward display is a plain engine template that receives its root
// alone.
void RegisterAdvertTemplates(engine::Engine& engine) {
    Tavorin::Scripts::Popups::RegisterPopupTemplate(engine, "PrePlayRewardInnerPop", FillOffer);
    engine.RegisterTemplate(kRewardDisplay, BuildRewardDisplay);
}

}  // namespace app
