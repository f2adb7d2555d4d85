/*
 * Supplies the contents of two popups, a gift of one free boost and a holiday sale, for the shared
 * popup template. Registration pairs a popup name with a filler, which receives the popup's root
 * and card. A filler adds the popup's component to the root, draws its pictures and texts on the
 * card, and finishes with buttons whose callback closes the popup through that component.
 */
#include "app/GiftAndSalePopups.h"

#include <string>

#include "engine/Engine.h"
#include "engine/render/ui/UiBuilders.h"
#include "tavorin/popups/PopupTemplates.h"
#include "tavorin/popups/pops/ShengDanPanelPop.h"
#include "tavorin/popups/pops/TurorialGiftPanelPop.h"
#include "tavorin/rewards/BoostTypeSpriteConfig.h"
#include "zestora/menus/MenuWidgets.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using Tavorin::Scripts::Popups::ShengDanPanelPop;
using Tavorin::Scripts::Popups::TurorialGiftPanelPop;
using Zestora::Scripts::Level::BoostType;
namespace Look = Zestora::Scripts::Menus::MenuLook;
namespace Menus = Zestora::Scripts::Menus;

// Looks up the sprite of a boost in the config asset. If the config cannot be loaded, the result
// is "Icons/Bomb" whatever boost was asked for, so both gift pictures would then look the same.
std::string BoostSprite(engine::Engine& engine, BoostType boost) {
    const BoostTypeSpriteConfig* icons = BoostTypeSpriteConfig::LoadFromResource(engine.assets());
    return icons ? icons->getByEnum(boost) : "Icons/Bomb";
}

// The popup receives two sprite names and a handle to the picture, which starts with the first of
// them. Go by the boost types when changing these: Chuizi holds the sprite for Bomb, and Bombl the
// one for ExplodeArea.
void FillGift(GameObject& root, GameObject& card) {
    auto& pop = root.AddComponent<TurorialGiftPanelPop>();
    pop.Chuizi = BoostSprite(root.engine(), BoostType::Bomb);
    pop.Bombl = BoostSprite(root.engine(), BoostType::ExplodeArea);
    GameObject& holder = Menus::CreatePictureHalo(card, "BoostImg", 150);
    auto& picture = holder.AddComponent<RewardIconPicture>();
    picture.Set(pop.Chuizi);
    pop.boostImg = picture.handle<RewardIconPicture>();
    Menus::Label(card, "Free", {{0.5f, 0.5f}, {400, 40}, {0, -50}}, "One free boost!", 32, Look::kGold, true);
    auto& text = Menus::Label(card, "Text", {{0.5f, 0.5f}, {400, 90}, {0, -110}},
                              "It is waiting in your boosts.\nTry it on this level!", 26);
    text.wrap = true;
    // The handle is resolved at the moment of the tap, so a popup that has already been destroyed
    // is left alone.
    auto close = [self = pop.handle<TurorialGiftPanelPop>()] {
        if (TurorialGiftPanelPop* p = self.get()) p->OnCloseButtonPressed();
    };
    Menus::CreateOkAndCloseButtons(card, "Great!", close);
}

// Holds display texts only. Nothing is calculated from them, so editing an amount or a percentage
// here changes the label and not what the shop gives.
struct Offer {
    const char* name;
    const char* gems;
    const char* bonus;
};

// The index starts at 0 but the object names start at 1: i = 0 gives "Offer1" at -96, and i = 2
// gives "Offer3" at -96 - 236 = -332. Rows are 104 tall and 118 apart, which leaves a gap of 14.
void OfferRow(GameObject& card, int i, const Offer& offer) {
    auto& row =
        engine::CreateUiImage(card, std::string("Offer") + std::to_string(i + 1),
                              {{0.5f, 1}, {420, 104}, {0, -96 - 118 * static_cast<float>(i)}}, Look::kInset);
    row.cornerRadius = 18;
    row.outlineColor = Color::Rgb(0xffffff, 0.3f);
    row.outlineThickness = 2;
    GameObject& r = row.gameObject();
    Menus::CreateGemIcon(r, "Gem", {{0, 0.5f}, {64, 64}, {18, 0}});
    // Name and gems share the same x and width, and both are aligned left, so their texts begin on
    // one vertical line whatever their length.
    Menus::Label(r, "Name", {{0, 1}, {190, 34}, {96, -12}}, offer.name, 24, Look::kInk, true).align =
        engine::TextAlign::Left;
    Menus::Label(r, "Gems", {{0, 0}, {190, 40}, {96, 12}}, offer.gems, 32, Look::kGold, true).align =
        engine::TextAlign::Left;
    auto& tag = engine::CreateUiImage(r, "Bonus", {{1, 0.5f}, {110, 56}, {-14, 0}}, Look::kRed);
    tag.cornerRadius = 28;
    Menus::Label(tag.gameObject(), "Text", {{0.5f, 0.5f}, {100, 44}}, offer.bonus, 26, Look::kInk, true);
}

void FillSale(GameObject& root, GameObject& card) {
    auto& pop = root.AddComponent<ShengDanPanelPop>();
    const Offer offers[] = {{"Snow pack", "120 gems", "+20%"},
                            {"Sleigh pack", "300 gems", "+50%"},
                            {"Star pack", "800 gems", "+100%"}};
    // The count is written out by hand, so a fourth offer needs a higher limit here as well. Its
    // row would sit at -96 - 354 = -450, so check that it stays clear of the note and the buttons
    // below.
    for (int i = 0; i < 3; ++i) OfferRow(card, i, offers[i]);
    auto& note = Menus::Label(card, "Note", {{0.5f, 0}, {420, 76}, {0, 118}},
                              "Extra gems on every pack in the gem shop until the holidays end.", 24);
    note.wrap = true;
    auto close = [self = pop.handle<ShengDanPanelPop>()] {
        if (ShengDanPanelPop* p = self.get()) p->OnCloseButtonPressed();
    };
    Menus::CreateOkAndCloseButtons(card, "Got it", close);
}

}  // namespace

// Each name goes with the filler that adds the component of the same name. Exchanging the fillers
// would open one popup with the other's contents and component.
void RegisterGiftAndSalePopups(engine::Engine& engine) {
    Tavorin::Scripts::Popups::RegisterPopupTemplate(engine, "TurorialGiftPanelPop", FillGift);
    Tavorin::Scripts::Popups::RegisterPopupTemplate(engine, "ShengDanPanelPop", FillSale);
}

}  // namespace app
