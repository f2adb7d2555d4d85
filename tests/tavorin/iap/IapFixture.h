/*
 * Builds a small shop for the purchase tests: a wallet, product records and the integration that
 * connects them to a store. A test that brings its own store must install it before BuildShop,
 * because the products are registered while the shop starts. After that the test presses the
 * buttons made by Button and compares the wallet.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/sdk/fakes/FakePurchaseStore.h"
#include "tavorin/iap/InAppsIntegration.h"
#include "tavorin/iap/TavGemShopPanelManager.h"
#include "tavorin/iap/TavProductsTemplateInfo.h"
#include "zestora/core/WalletFixture.h"

namespace iap_test {

using Zestora::Scripts::Core::TavShopGiftDTO;

// The amounts differ, so a credit tells which pack was paid: 60, 350, or 410 for both.
inline const TavShopGiftDTO kSmall{.gems = 60};
inline const TavShopGiftDTO kPack{.gems = 350, .BombCount = 2, .addLife = 1};

// A game scene with the wallet, the shop's records ("small", "pack", and "small" once more) and
// the purchase integration.
class IapFixture : public wallet_test::WalletFixture {
protected:
    void TearDown() override {
        WalletFixture::TearDown();
        // A static that outlives the engine; left set, the last ask of one test would show up in
        // the next.
        Zestora::Scripts::Core::InitScript::waitedPurchaseGems.reset();
    }

    void BuildShop() {
        Wallet();
        engine::Scene& scene = Engine().activeScene();
        auto& manager = scene.CreateObject("TavGemShopPanelManager").AddComponent<TavGemShopPanelManager>();
        const std::pair<const char*, TavShopGiftDTO> records[] = {
            {"small", kSmall}, {"pack", kPack}, {"small", kSmall}};
        for (const auto& [id, gift] : records) {
            auto& record = scene.CreateObject(id).AddComponent<TavProducts>();
            record.productsId = id;
            record.waitedPurchaseGems = gift;
            manager.TavProductses.push_back(record.handle<TavProducts>());
        }
        // Added last, once the manager holds its records, so that the integration finds the
        // complete list when it starts.
        scene.CreateObject("Controller").AddComponent<InAppsIntegration>();
        Engine().RunFrames(2);
    }

    // A buy button of the shop, as the popup holds them.
    TavProductsTemplateInfo& Button(const std::string& id) {
        engine::GameObject& object = Engine().activeScene().CreateObject("Buy_" + id);
        auto& price = object.AddComponent<engine::UiText>();
        auto& info = object.AddComponent<TavProductsTemplateInfo>();
        info.productsId = id;
        info.localizedPriceText = price.handle<engine::UiText>();
        return info;
    }

    // The engine's services own the store; the returned reference is valid for as long as they
    // keep it.
    engine::FakePurchaseStore& FakeStore() {
        auto fake = std::make_unique<engine::FakePurchaseStore>();
        engine::FakePurchaseStore& store = *fake;
        Engine().services().SetPurchases(std::move(fake));
        return store;
    }
};

}  // namespace iap_test
