/*
 * Gives wallet tests an engine, a time source, a menu registry and a wallet, each built when first
 * needed. Wallet() calls Time() and Menus() before it adds the InitScript, and these go through
 * Engine(), so a test can start with any of them. The shared statics are reset before and after
 * each test, so nothing leaks into the next.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "support/FreshStatics.h"
#include "zestora/core/CrosssceneData.h"
#include "zestora/core/GUIUtils.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/system/DateTimeText.h"
#include "zestora/system/MenuReference.h"
#include "zestora/system/ServerTime.h"

namespace wallet_test {

using Zestora::Scripts::Core::CrosssceneData;
using Zestora::Scripts::Core::GUIUtils;
using Zestora::Scripts::Core::InitScript;
using Zestora::Scripts::Core::InitScriptSettings;
using Zestora::Scripts::System::DateTimeText;
using Zestora::Scripts::System::MenuReference;
using Zestora::Scripts::System::ServerTime;

// A headless game scene holding the time source and the menu registry, with the device clock
// pinned, and the wallet created on demand.
class WalletFixture : public ::testing::Test {
protected:
    // A static member, so the captureless lambda in SetUp can return it.
    static inline const auto kDeviceNow = DateTimeText::Make(2024, 3, 5, 17, 4, 9);

    void SetUp() override {
        testsupport::FreshStatics::Reset();
        ServerTime::deviceNowOverride = [] { return kDeviceNow; };
        CrosssceneData::totalLevels = 20;  // skips the level count unless a test asks for it
    }
    void TearDown() override {
        // The engine goes first, so its scene objects are torn down before the statics are
        // cleared.
        engine_.reset();
        testsupport::FreshStatics::Reset();
    }

    engine::Engine& Engine() {
        // The options are read here once. A test that changes options_ must do so before anything
        // calls Engine(), Prefs() or a helper below.
        if (!engine_) engine_ = std::make_unique<engine::Engine>(options_);
        return *engine_;
    }
    engine::Prefs& Prefs() { return Engine().prefs(); }

    ServerTime& Time() {
        // Adding the component is what fills ServerTime::THIS, so later calls return the same
        // object.
        if (!ServerTime::THIS) Engine().activeScene().CreateObject("ServerTime").AddComponent<ServerTime>();
        return *ServerTime::THIS;
    }
    void ReceiveTime() {
        ServerTime& time = Time();
        // Waits for the date to arrive. A failure here does not stop the calling test.
        ASSERT_TRUE(Engine().RunUntil([&] { return time.dateReceived; }, 10));
    }

    MenuReference& Menus() {
        if (!MenuReference::THIS) {
            auto& root = Engine().activeScene().CreateObject("CanvasGlobal");
            auto& menus = root.AddComponent<MenuReference>();
            // Creates the two menus as inactive children and stores their handles, so a test can
            // tell when the code under test opens one.
            for (auto [name, slot] :
                 {std::pair{"LiveShop", &menus.LiveShop}, std::pair{"Reward", &menus.Reward}}) {
                auto& child = Engine().activeScene().CreateObject(name, &root.transform());
                child.SetActive(false);
                *slot = child.handle();
            }
        }
        return *MenuReference::THIS;
    }

    InitScript& Wallet(InitScriptSettings settings = {}) {
        Time();
        Menus();
        // Unlike Time() and Menus(), this adds a new object on every call, so a test should keep
        // the returned reference.
        return Engine().activeScene().CreateObject("InitScript").AddComponent<InitScript>(settings);
    }

    engine::EngineOptions options_{};
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace wallet_test
