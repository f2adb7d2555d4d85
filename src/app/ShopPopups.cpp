/*
 * Turns the product list in the assets into two shop popups and the purchase records behind them.
 * BuildShopProducts and FillShop both read the list through LoadOffers, so a shop row and its
 * record are linked by nothing but an equal productsId. RegisterShopPopups stores builders that
 * fill a popup's root and card; they create the widgets and leave handles to them in the popup's
 * component. Clicks then go back through handles to that component, or to the row's own product
 * info. InstallShopHooks fills static hooks through which other code adds the purchase integration
 * or opens the shop.
 */
#include "app/ShopPopups.h"

#include <string>
#include <vector>

#include "engine/render/ui/UiBuilders.h"
#include "tavorin/iap/GiftText.h"
#include "tavorin/iap/InAppsIntegration.h"
#include "tavorin/iap/StoreConfirmPop.h"
#include "tavorin/iap/TavGemShopPanelManager.h"
#include "tavorin/iap/TavGemShopPanelPop.h"
#include "tavorin/iap/TavProductsTemplateInfo.h"
#include "tavorin/popups/MapScreen.h"
#include "tavorin/popups/PopupTemplates.h"
#include "zestora/core/LevelManager.h"
#include "zestora/menus/MenuPopup.h"
#include "zestora/menus/MenuWidgets.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using Zestora::Scripts::Core::TavShopGiftDTO;
namespace Look = Zestora::Scripts::Menus::MenuLook;
namespace Menus = Zestora::Scripts::Menus;

constexpr const char* kProductsPath = "Configs/ShopProducts";

// One record of "Configs/ShopProducts" with what its buttons show.
struct ShopOffer {
    std::string productsId;
    std::string title;
    // Puts the offer in the short list as well; the full list shows it either way.
    bool shortList = false;
    bool consumable = true;
    TavShopGiftDTO gift;
};

TavShopGiftDTO ReadGift(const nlohmann::json& j) {
    TavShopGiftDTO g;
    // Copies a count when the key is present and holds a whole number; otherwise the field keeps
    // its default from TavShopGiftDTO. So 5 is taken, while 5.0 and "5" are passed over without an
    // error.
    auto get = [&j](const char* key, int& out) {
        if (j.contains(key) && j[key].is_number_integer()) out = j[key].get<int>();
    };
    get("gems", g.gems);
    get("MulticolorCandyCount", g.MulticolorCandyCount);
    get("StripesCount", g.StripesCount);
    get("MarmaladeCount", g.MarmaladeCount);
    get("ExtraMovesCount", g.ExtraMovesCount);
    get("FreeMoveCount", g.FreeMoveCount);
    get("ExplodeAreaCount", g.ExplodeAreaCount);
    get("BombCount", g.BombCount);
    get("infiniteLifeSeconds", g.infiniteLifeSeconds);
    get("addLife", g.addLife);
    if (j.contains("removeAds") && j["removeAds"].is_boolean()) g.removeAds = j["removeAds"].get<bool>();
    return g;
}

std::vector<ShopOffer> LoadOffers(engine::Engine& engine) {
    std::vector<ShopOffer> offers;
    const std::optional<nlohmann::json> json = engine.assets().LoadJson(kProductsPath);
    if (!json || !json->is_object() || !(*json)["products"].is_array()) return offers;
    for (const auto& entry : (*json)["products"]) {
        // A record without a string productsId could not be tied to a purchase, so it is dropped
        // and the rest of the list still loads.
        if (!entry.is_object() || !entry.contains("productsId") || !entry["productsId"].is_string()) continue;
        ShopOffer offer;
        offer.productsId = entry["productsId"].get<std::string>();
        // Absent optional keys have fallbacks: the title shows the productsId, the offer stays out
        // of the short list, and the product counts as consumable.
        offer.title = entry.value("title", offer.productsId);
        offer.shortList = entry.value("short", false);
        offer.consumable = entry.value("consumable", true);
        if (entry.contains("gift") && entry["gift"].is_object()) offer.gift = ReadGift(entry["gift"]);
        offers.push_back(std::move(offer));
    }
    return offers;
}

// One offer: the pack's name and contents on the left, its buy button with the price on the right.
void OfferRow(GameObject& panel, const ShopOffer& offer, float y, float height) {
    auto& row = engine::CreateUiImage(panel, "Offer_" + offer.productsId, {{0.5f, 1}, {430, height}, {0, y}},
                                      Look::kInset);
    row.cornerRadius = 18;
    row.outlineColor = Look::kCardEdge;
    row.outlineThickness = 2;
    // Sizes follow from the row height, so one function serves both lists. At height 112 the icon
    // is 69.44 wide and the text starts at 93.44; at height 76 these are 47.12 and 71.12. The text
    // is 280 - textX wide, so it ends at 280 in both cases and leaves the right side to the
    // button.
    const float icon = height * 0.62f;
    Menus::CreateGemIcon(row.gameObject(), "Icon", {{0, 0.5f}, {icon, icon}, {14, 0}});
    const float textX = 24 + icon;
    Menus::Label(row.gameObject(), "Title", {{0, 0.5f}, {280 - textX, height * 0.4f}, {textX, height * 0.2f}},
                 offer.title, height * 0.26f, Look::kInk, true)
        .align = engine::TextAlign::Left;
    Menus::Label(row.gameObject(), "Contents",
                 {{0, 0.5f}, {280 - textX, height * 0.36f}, {textX, -height * 0.2f}}, GiftText(offer.gift),
                 height * 0.22f, Look::kSoftInk)
        .align = engine::TextAlign::Left;
    auto& buy = Menus::CreateMenuButton(row.gameObject(), "Buy", {{1, 0.5f}, {128, height * 0.62f}, {-12, 0}},
                                        "", Look::kGreen);
    auto& info = buy.gameObject().AddComponent<TavProductsTemplateInfo>();
    info.productsId = offer.productsId;
    // The button is made with an empty label, and its text widget is handed over to show the
    // price. This relies on CreateMenuButton naming that child "Text"; a rename there has to be
    // repeated here.
    info.localizedPriceText =
        buy.gameObject().Find("Text")->GetComponent<engine::UiText>()->handle<engine::UiText>();
    // The callback keeps a handle instead of a reference, so a click after the component is gone
    // finds null and does nothing.
    buy.onClick.Add([handle = info.handle<TavProductsTemplateInfo>()] {
        if (TavProductsTemplateInfo* i = handle.get()) i->Buy();
    });
}

// Keeps the first offer for each productsId, in list order, so a repeated record adds no second
// row and its title and gift are not shown. The nested search is quadratic, which suits a short
// product list.
std::vector<ShopOffer> Distinct(const std::vector<ShopOffer>& offers) {
    std::vector<ShopOffer> distinct;
    for (const ShopOffer& offer : offers) {
        bool seen = false;
        for (const ShopOffer& d : distinct) seen = seen || d.productsId == offer.productsId;
        if (!seen) distinct.push_back(offer);
    }
    return distinct;
}

void GemCount(GameObject& card, TavGemShopPanelPop& pop) {
    auto& pill = engine::CreateUiImage(card, "Balance", {{0.5f, 1}, {220, 54}, {0, -66}}, Look::kInset);
    pill.cornerRadius = 27;
    Menus::CreateGemIcon(pill.gameObject(), "Gem", {{0, 0.5f}, {44, 44}, {10, 0}});
    auto& count = Menus::Label(pill.gameObject(), "Gems", {{0.5f, 0.5f}, {140, 44}, {20, 0}}, "0", 30,
                               Look::kInk, true);
    pop.gemText = count.handle<engine::UiText>();
}

void FillShop(engine::Engine& engine, GameObject& root, GameObject& card) {
    auto& pop = root.AddComponent<TavGemShopPanelPop>();
    GemCount(card, pop);
    const std::vector<ShopOffer> offers = Distinct(LoadOffers(engine));
    GameObject& simple = engine::CreateUiObject(card, "SimplePanel", {{0.5f, 0.5f}, {480, 640}}).gameObject();
    // Offsets count down from the panel's top: rows sit at -140, -266 and -392, and the step of
    // 126 leaves 14 between rows of 112. The third row ends at 504 of the panel's 640, while the
    // button below fills 534 to 600, so a fourth short offer would run into it.
    float y = -140;
    for (const ShopOffer& offer : offers) {
        // Skipping before y moves means that offers left out of the short list leave no hole in
        // it.
        if (!offer.shortList) continue;
        OfferRow(simple, offer, y, 112);
        y -= 126;
    }
    auto& more = Menus::CreateMenuButton(simple, "MoreOffers", {{0.5f, 0}, {260, 66}, {0, 40}}, "More offers",
                                         Look::kBlue);
    more.onClick.Add([handle = pop.handle<TavGemShopPanelPop>()] {
        if (TavGemShopPanelPop* p = handle.get()) p->MoreOffersOnClick();
    });
    GameObject& all = engine::CreateUiObject(card, "AllPanel", {{0.5f, 0.5f}, {480, 640}}).gameObject();
    // The full list packs tighter, with 6 between rows of 76. Its sixth row starts at -544 and
    // ends at 620, the last one that fits the panel's 640.
    y = -134;
    for (const ShopOffer& offer : offers) {
        OfferRow(all, offer, y, 76);
        y -= 82;
    }
    // Both panels lie in the same place on the card, so the popup needs both handles to swap one
    // for the other.
    pop.SimplePanel = simple.handle();
    pop.AllPanel = all.handle();
    auto& close = Menus::CreateCloseButton(card);
    close.onClick.Add([handle = pop.handle<TavGemShopPanelPop>()] {
        if (TavGemShopPanelPop* p = handle.get()) p->OnCloseButtonPressed();
    });
}

void FillConfirm(GameObject& root, GameObject& card) {
    auto& pop = root.AddComponent<StoreConfirmPop>();
    Menus::Label(card, "Store", {{0.5f, 1}, {380, 30}, {0, -62}}, "Tavorin desktop store", 22,
                 Look::kSoftInk);
    Menus::CreateGemIcon(card, "Gem", {{0.5f, 1}, {70, 70}, {0, -102}});
    pop.productText =
        Menus::Label(card, "Product", {{0.5f, 1}, {390, 40}, {0, -186}}, "", 26, Look::kInk, true)
            .handle<engine::UiText>();
    pop.priceText = Menus::Label(card, "Price", {{0.5f, 1}, {300, 48}, {0, -232}}, "", 34, Look::kGold, true)
                        .handle<engine::UiText>();
    // Positions count from the bottom centre of the card. The lower two buttons span -157 to -7
    // and 7 to 157, a gap of 14, and the wide Buy button starts 14 above them.
    const struct {
        const char* name;
        const char* label;
        float x, y, width;
        Color face;
        engine::ConfirmAnswer answer;
    } buttons[] = {{"Buy", "Buy", 0, 110, 300, Look::kGreen, engine::ConfirmAnswer::Buy},
                   {"AskLater", "Ask later", -82, 36, 150, Look::kBlue, engine::ConfirmAnswer::Defer},
                   {"Cancel", "Cancel", 82, 36, 150, Look::kRed, engine::ConfirmAnswer::Cancel}};
    for (const auto& b : buttons) {
        auto& button =
            Menus::CreateMenuButton(card, b.name, {{0.5f, 0}, {b.width, 60}, {b.x, b.y}}, b.label, b.face);
        // The answer is copied into the callback because the table is local and no longer exists
        // when a button is clicked.
        button.onClick.Add([handle = pop.handle<StoreConfirmPop>(), answer = b.answer] {
            if (StoreConfirmPop* p = handle.get()) p->Answer(answer);
        });
    }
}

}  // namespace

void BuildShopProducts(engine::Scene& scene) {
    GameObject& object = scene.CreateObject("TavGemShopPanelManager");
    auto& manager = object.AddComponent<TavGemShopPanelManager>();
    for (const ShopOffer& offer : LoadOffers(scene.engine())) {
        // The record becomes a child of the manager's object and is also listed in it by handle,
        // so the manager can reach it without searching the scene.
        auto& record = scene.CreateObject(offer.productsId, &object.transform()).AddComponent<TavProducts>();
        record.productsId = offer.productsId;
        record.waitedPurchaseGems = offer.gift;
        record.Consumable = offer.consumable;
        manager.TavProductses.push_back(record.handle<TavProducts>());
    }
}

void RegisterShopPopups(engine::Engine& engine) {
    // The template keeps a reference to the engine for FillShop, which loads the offers anew at
    // each build; the engine must therefore outlive the registered template.
    Tavorin::Scripts::Popups::RegisterPopupTemplate(
        engine, "TavGemShopPanelPop",
        [&engine](GameObject& root, GameObject& card) { FillShop(engine, root, card); });
    Tavorin::Scripts::Popups::RegisterPopupTemplate(engine, "StoreConfirmPop", FillConfirm);
}

void InstallShopHooks() {
    Zestora::Scripts::Core::LevelManager::addInAppsIntegration = [](GameObject& controller) {
        controller.AddComponent<InAppsIntegration>();
    };
    // The hook takes no argument, so it borrows the engine from the current map screen. With no
    // map screen there is nothing to open the shop on, and the call does nothing.
    Menus::MenuPopup::gemsShopHook = [] {
        if (auto* screen = Tavorin::Scripts::Popups::MapScreen::THIS)
            TavGemShopPanelPop::Open(screen->engine());
    };
}

}  // namespace app
