/*
 * Checks two buttons of the settings popup: one returns to the map at normal speed, the other
 * restarts the tutorial and closes the popup. The tutorial object is reached through the menu
 * registry, so the second test fills that in before the press.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tavorin/menus/SetttingPanelPop.h"
#include "zestora/system/MenuReference.h"

namespace {

using Tavorin::Scripts::Menus::SetttingPanelPop;

TEST(SetttingPanelPop, BackToTheMapRestoresNormalTimeAndLoadsTheMapScene) {
    engine::Engine e;
    int mapLoads = 0;
    e.RegisterScene("game", [&mapLoads](engine::Scene&) { ++mapLoads; });
    engine::GameObject& popup = e.activeScene().CreateObject("SetttingPanelPop");
    auto& pop = popup.AddComponent<SetttingPanelPop>();
    e.RunFrames(1);
    e.clock().timeScale(0);
    pop.BackBtnOnClick();
    EXPECT_FLOAT_EQ(e.clock().timeScale(), 1.0f);
    e.RunFrames(2);
    EXPECT_EQ(mapLoads, 1);
}

TEST(SetttingPanelPop, TheInfoButtonClosesAndRestartsTheTutorialPages) {
    int restarts = 0;  // outlives the engine and the component that counts into it
    engine::Engine e;
    engine::GameObject& canvas = e.activeScene().CreateObject("CanvasGlobal");
    engine::GameObject& tutorials = e.activeScene().CreateObject("Tutorials", &canvas.transform());
    auto& registry = canvas.AddComponent<Zestora::Scripts::System::MenuReference>();
    registry.Tutorials = tutorials.handle();
    struct Pages : engine::Component {
        int* restarts = nullptr;
        void OnEnable() override {
            // Adding the component may enable it before the pointer is assigned, so an unset
            // pointer is skipped.
            if (restarts) ++*restarts;
        }
    };
    tutorials.AddComponent<Pages>().restarts = &restarts;
    // Read after the set-up so that the comparison counts just the enabling caused by the press.
    // The object is already active, so it must be switched off and on again to be enabled once
    // more.
    const int before = restarts;
    engine::GameObject& popup = e.activeScene().CreateObject("SetttingPanelPop");
    auto& pop = popup.AddComponent<SetttingPanelPop>();
    e.RunFrames(1);
    pop.InfoBttnOnClick();
    EXPECT_EQ(restarts, before + 1);
    EXPECT_TRUE(tutorials.activeSelf());
    e.RunFrames(2);
    EXPECT_EQ(e.activeScene().Find("SetttingPanelPop"), nullptr) << "without an animator it goes at once";
}

}  // namespace
