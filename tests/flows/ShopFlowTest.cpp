/*
 * Plays the gem shop and the life shop through a real engine running the game scene, raising
 * button clicks and then reading what opened. SetUp builds a fresh engine, and OpenMap has to come
 * next because it writes the player's preferences before the scene loads. Press, Find and Newest
 * then work on the loaded scene. Popups are seen through the map screen's list of current popups,
 * whose last entry counts as the newest.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/GameScene.h"
#include "app/HeadlessLevel.h"
#include "app/UiObjects.h"
#include "engine/Engine.h"
#include "engine/render/ui/UiButton.h"
#include "engine/sdk/LocalPurchaseStore.h"
#include "support/FreshStatics.h"
#include "tavorin/iap/InAppsIntegration.h"
#include "tavorin/iap/StoreConfirmPop.h"
#include "tavorin/iap/TavGemShopPanelPop.h"
#include "tavorin/popups/MapScreen.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/menus/LiveShop.h"
#include "zestora/menus/MenuPopup.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

using Tavorin::Scripts::Popups::MapScreen;
using Zestora::Scripts::Core::InitScript;

// The shipped game on the map, as a returning player with `gems` sees it.
class ShopFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::FreshStatics::Reset();
        engine_ = std::make_unique<engine::Engine>();
        engine_->services().Configure(engine::ServiceSettings::Load(engine_->assets(), {}));
        engine_->input().Resize({540, 960});
    }
    void TearDown() override {
        // The engine goes first, so objects torn down with it still find the statics they ran
        // with; whatever they leave behind is cleared by the reset after it.
        engine_.reset();
        testsupport::FreshStatics::Reset();
    }
    void OpenMap(int gems) {
        // Written before RegisterGame and LoadSceneNow, so code that reads a preference while the
        // scene loads already sees these values.
        for (auto [key, value] : {std::pair{PrefKeys::Lauched, 1},
                                  {PrefKeys::OpenLevel, 1},
                                  {PrefKeys::Lifes, 5},
                                  {PrefKeys::Gems, gems}})
            engine_->prefs().SetInt(key, value);
        app::RegisterGame(*engine_, {});
        engine_->LoadSceneNow("game");
        engine_->RunSeconds(2);
    }
    // Presses the button at `path` (below the scene's root objects) and lets what it opens settle.
    void Press(const char* path) {
        // A failed ASSERT leaves only Press; the test that called it goes on with its next line.
        engine::GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        auto* button = object->GetComponent<engine::UiButton>();
        ASSERT_NE(button, nullptr) << path;
        // Raising the event directly needs no pointer position, so the button's place on the
        // screen does not matter.
        button->onClick.Raise();
        engine_->RunSeconds(1);
    }
    // A visible object by name or the end of its child path.
    [[nodiscard]] engine::GameObject* Find(const char* path) const {
        // Visible objects are tried first, so one on screen wins over a namesake elsewhere in the
        // scene.
        for (const app::UiObject& object : app::VisibleUiObjects(*engine_))
            if (app::NamesObject(object, path)) return object.object;
        // This second search makes no visibility check of its own; the first root with a match
        // wins.
        for (engine::GameObject* root : engine_->activeScene().RootObjects())
            if (engine::GameObject* found = root->Find(path)) return found;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] T* Newest() const {
        // Null has several causes: no map screen, no popup, a popup already gone, or a newest
        // popup without a T. A null result therefore does not prove that no T is open further down
        // the list.
        auto* screen = MapScreen::THIS;
        if (!screen || screen->CurrentPopups.empty()) return nullptr;
        engine::GameObject* popup = screen->CurrentPopups.back().get();
        return popup ? popup->GetComponent<T>() : nullptr;
    }

    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(ShopFlowTest, TheHeaderOpensTheShortListAndMoreOffersTheFullOne) {
    OpenMap(37);
    Press("TopBar/Gems/GemShopButton");
    TavGemShopPanelPop* shop = Newest<TavGemShopPanelPop>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->gemText.get()->text, "37");
    EXPECT_TRUE(shop->SimplePanel.get()->activeSelf());
    EXPECT_FALSE(shop->AllPanel.get()->activeSelf());
    EXPECT_EQ(
        Find("SimplePanel/Offer_tavorin.gems.small/Buy")->Find("Text")->GetComponent<engine::UiText>()->text,
        "$0.99");
    Press("SimplePanel/MoreOffers");
    EXPECT_FALSE(shop->SimplePanel.get()->activeSelf());
    EXPECT_TRUE(shop->AllPanel.get()->activeSelf());
    Press("Card/Close");
    EXPECT_EQ(Newest<TavGemShopPanelPop>(), nullptr);
    // Changed while the shop is closed: the first showing read 37, so 41 can appear only if
    // opening the shop reads the count again.
    engine_->prefs().SetInt(PrefKeys::Gems, 41);
    Press("TopBar/Gems/GemShopButton");
    // Fetched again because closing took the earlier popup off the top of the list; the old
    // pointer must not be used after that.
    shop = Newest<TavGemShopPanelPop>();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->SimplePanel.get()->activeSelf()) << "the shop opens on the short list again";
    EXPECT_EQ(shop->gemText.get()->text, "41") << "the count comes from the store";
}

TEST_F(ShopFlowTest, ABuyConfirmedInTheStoresDialogCreditsThePack) {
    OpenMap(10);
    Press("TopBar/Gems/GemShopButton");
    Press("SimplePanel/Offer_tavorin.pack.starter/Buy");
    EXPECT_EQ(Newest<TavGemShopPanelPop>(), nullptr) << "the shop closes";
    ASSERT_NE(Newest<StoreConfirmPop>(), nullptr);
    Press("Card/Buy");
    // The pack adds 120 gems to the 10 the player started with, giving 130, and the next check
    // expects its 2 bombs.
    EXPECT_EQ(InitScript::Gems, 10 + 120);
    EXPECT_EQ(engine_->prefs().GetInt("Bomb"), 2);
    // The reference cast throws std::bad_cast if another kind of store is configured, so the test
    // cannot pass against the wrong one.
    auto& store = dynamic_cast<engine::LocalPurchaseStore&>(engine_->services().purchases());
    EXPECT_TRUE(store.unconfirmed().empty());
}

TEST_F(ShopFlowTest, TheLifeShopShortOfGemsOpensTheGemShop) {
    OpenMap(0);
    InitScript::lifes(1);
    // The shop is switched on directly, and the second that follows gives it frames to start up
    // before BuyClicked is called on it.
    Find("LiveShop")->SetActive(true);
    engine_->RunSeconds(1);
    Zestora::Scripts::Menus::LiveShop::THIS->BuyClicked();
    engine_->RunSeconds(1);
    EXPECT_NE(Newest<TavGemShopPanelPop>(), nullptr);
}

}  // namespace
