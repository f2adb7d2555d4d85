/*
 * Tests the menu registry on the canvas: which children it hides when it is added, and when it
 * reports that a menu is showing. Hiding happens as the component is added, so the children must
 * exist before it. The report follows the active flag of the registered menus and the overlay flag
 * of the tutorial, and both are read at the time of the call.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/FreshStatics.h"
#include "zestora/core/ITutorialGifts.h"
#include "zestora/system/MenuReference.h"

namespace {

using Zestora::Scripts::System::MenuReference;

TEST(MenuReference, HideAllKeepsOnlyTheNamedChildren) {
    struct Case {
        const char* name;
        bool startsActive;
        bool activeAfter;
    };
    // SettingsButton2 shows that starting with a kept name is not enough, while
    // xTavTutorialManagerx is kept despite the extra letters around it. The inactive RatePanel
    // shows that a kept child is left as it was, not switched on.
    const Case cases[] = {
        {"SettingsButton", true, true},
        {"SettingsButton2", true, false},
        {"Tutorials", true, true},
        {"Orientations", true, true},
        {"TutorialManager", true, true},
        {"MenuPlay", true, false},
        {"RatePanel", true, true},
        {"RatePanel", false, false},
        {"xTavTutorialManagerx", true, true},
        {"CoinAnimPanelTop", true, true},
        {"Daily", true, false},
    };
    engine::Engine engine;
    engine::GameObject& root = engine.activeScene().CreateObject("CanvasGlobal");
    // Kept in the order of the cases, because two children share the name RatePanel and a search
    // by name could not tell them apart.
    std::vector<engine::GameObject*> children;
    for (const Case& c : cases) {
        engine::GameObject& child = engine.activeScene().CreateObject(c.name, &root.transform());
        child.SetActive(c.startsActive);
        children.push_back(&child);
    }
    root.AddComponent<MenuReference>();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(children[i]->activeSelf(), cases[i].activeAfter);
    }
}

TEST(MenuReference, AnyActiveMenuCountsAsShowing) {
    engine::Engine engine;
    engine::GameObject& root = engine.activeScene().CreateObject("CanvasGlobal");
    auto& registry = root.AddComponent<MenuReference>();
    engine.RunFrames(1);
    EXPECT_FALSE(registry.MeneShow());
    // Pointers to the registry's own fields, so the loop can fill one after another.
    MenuReference::ObjectRef* menus[] = {&registry.BonusSpinPanel, &registry.BoostShop, &registry.MenuPlay,
                                         &registry.Daily, &registry.Reward};
    for (MenuReference::ObjectRef* menu : menus) {
        engine::GameObject& o = engine.activeScene().CreateObject("Menu", &root.transform());
        *menu = o.handle();
        EXPECT_TRUE(registry.MeneShow());
        // Hiding the menu again leaves the earlier ones registered but inactive, so each round
        // depends on its own menu alone.
        o.SetActive(false);
        EXPECT_FALSE(registry.MeneShow());
    }
    // Menus the map does not wait for, such as the life shop, do not count.
    engine::GameObject& shop = engine.activeScene().CreateObject("LiveShop", &root.transform());
    registry.LiveShop = shop.handle();
    EXPECT_FALSE(registry.MeneShow());
}

class OverlayTutorial : public Zestora::Scripts::Core::ITutorialGifts {
public:
    bool overlay = false;
    int CrusherLevel() const override { return 6; }
    int BombLevel() const override { return 9; }
    bool CrusherHadGet() override { return true; }
    bool ExploadHadGet() override { return true; }
    void SendCrusher() override {}
    void SendExpload() override {}
    bool OverlayActive() const override { return overlay; }
};

TEST(MenuReference, TheTutorialOverlayCountsAsShowing) {
    testsupport::FreshStatics fresh;
    OverlayTutorial tutorial;
    engine::Engine engine;
    auto& registry = engine.activeScene().CreateObject("CanvasGlobal").AddComponent<MenuReference>();
    // The static holds the plain address of a local object, so the tutorial has to live for as
    // long as the registry may ask it.
    Zestora::Scripts::Core::ITutorialGifts::instance = &tutorial;
    EXPECT_FALSE(registry.MeneShow());
    // No frame runs between the change and the check, so the registry must ask the tutorial anew
    // on each call.
    tutorial.overlay = true;
    EXPECT_TRUE(registry.MeneShow());
}

}  // namespace
