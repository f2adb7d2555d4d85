// What the screen shows as objects a script can find, press and write down.
#include <gtest/gtest.h>

#include <memory>

#include "app/EngineTestScene.h"
#include "app/ScriptedPlayer.h"
#include "app/UiObjects.h"
#include "engine/Engine.h"
#include "engine/render/ui/UiBuilders.h"

namespace {

// The widget scene in a portrait view of the reference size: canvas units are pixels.
class UiObjectsTest : public ::testing::Test {
protected:
    // Resizes the view before the scene is loaded and runs two frames before a test looks at it.
    // The pixel numbers below hold for this 540 by 960 view, so another size means working them
    // out again.
    void SetUp() override {
        engine_.input().Resize({540, 960});
        engine_.RegisterScene("engine-test", app::BuildEngineTestScene);
        engine_.LoadSceneNow("engine-test");
        engine_.RunFrames(2);
    }
    // Matches the whole path exactly and returns null when nothing has it. The result points into
    // the caller's vector, which must therefore stay alive and unchanged; that is why the tests
    // keep the list in a local instead of passing a temporary.
    const app::UiObject* Named(const std::vector<app::UiObject>& objects, const std::string& path) {
        for (const app::UiObject& o : objects)
            if (o.path == path) return &o;
        return nullptr;
    }

    engine::Engine engine_;
};

TEST_F(UiObjectsTest, AButtonIsFoundWithItsLabelAndTheRectItIsDrawnIn) {
    const auto objects = app::VisibleUiObjects(engine_);
    const app::UiObject* play = Named(objects, "Canvas/Card/PlayButton");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->text, "Play");
    EXPECT_TRUE(play->pressable);
    EXPECT_TRUE(play->enabled);
    EXPECT_FALSE(play->world);
    EXPECT_FLOAT_EQ(play->rect.x, 60);
    EXPECT_FLOAT_EQ(play->rect.y, 600);
    EXPECT_FLOAT_EQ(play->rect.w, 260);
    EXPECT_FLOAT_EQ(play->rect.h, 72);
    // The centre is the rect's corner plus half its size: 60 + 260 / 2 = 190 and 600 + 72 / 2 =
    // 636.
    EXPECT_FLOAT_EQ(play->centre.x, 190);
    EXPECT_FLOAT_EQ(play->centre.y, 636);
    EXPECT_TRUE(play->reachable);

    const app::UiObject* locked = Named(objects, "Canvas/Card/LockedButton");
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(locked->pressable);
    EXPECT_FALSE(locked->enabled);
    // A button that is not enabled counts as out of reach even though it is still listed as
    // pressable, so pressable alone does not mean that a press would work.
    EXPECT_FALSE(locked->reachable);

    const app::UiObject* heading = Named(objects, "Canvas/Card/Heading");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text, "Widgets");
    EXPECT_FALSE(heading->pressable);
}

TEST_F(UiObjectsTest, ANameOrTheEndOfAChildPathNamesTheObject) {
    const auto objects = app::VisibleUiObjects(engine_);
    const app::UiObject* play = Named(objects, "Canvas/Card/PlayButton");
    ASSERT_NE(play, nullptr);
    struct Case {
        const char* given;
        bool names;
    };
    // A given name must match whole path segments counted from the end. "ard/PlayButton" is a
    // plain text suffix of the path but starts inside a segment, "Card" is only the parent,
    // "PlayButton/Text" is a child, and an empty name matches nothing.
    for (const Case& c :
         {Case{"PlayButton", true}, Case{"Card/PlayButton", true}, Case{"Canvas/Card/PlayButton", true},
          Case{"ard/PlayButton", false}, Case{"Button", false}, Case{"Card", false},
          Case{"PlayButton/Text", false}, Case{"", false}})
        EXPECT_EQ(app::NamesObject(*play, c.given), c.names) << c.given;
}

TEST_F(UiObjectsTest, AHiddenObjectIsNotListed) {
    // Only the button is switched off, yet its Text child must vanish from the list with it, while
    // its sibling LockedButton stays.
    engine_.Find("Canvas/Card/PlayButton")->SetActive(false);
    const auto objects = app::VisibleUiObjects(engine_);
    EXPECT_EQ(Named(objects, "Canvas/Card/PlayButton"), nullptr);
    EXPECT_EQ(Named(objects, "Canvas/Card/PlayButton/Text"), nullptr);
    EXPECT_NE(Named(objects, "Canvas/Card/LockedButton"), nullptr);
}

TEST_F(UiObjectsTest, AButtonUnderACoverIsEnabledButOutOfReach) {
    engine::GameObject* canvas = engine_.Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    // Centred and as large as the view, the cover lies over the play button's centre at 190, 636.
    engine::CreateUiImage(*canvas, "Cover", {{0.5f, 0.5f}, {540, 960}}, engine::Color::Rgb(0x000000, 0.5f));
    const auto objects = app::VisibleUiObjects(engine_);
    const app::UiObject* play = Named(objects, "Canvas/Card/PlayButton");
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->enabled);
    EXPECT_FALSE(play->reachable);
    const app::UiObject* cover = Named(objects, "Canvas/Cover");
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->reachable) << "a plain picture on top is reached by a press on it";
    EXPECT_FALSE(cover->pressable);
}

TEST_F(UiObjectsTest, AButtonWhoseCentreIsOffScreenIsSeenButOutOfReach) {
    // The shift moves the button from x 60 to -240. Its right edge is then at -240 + 260 = 20, so
    // a strip 20 pixels wide is still on screen, but its centre is at 190 - 300 = -110.
    engine_.Find("Canvas/Card")->GetComponent<engine::UiRect>()->offset.x = -300;
    const auto objects = app::VisibleUiObjects(engine_);
    const app::UiObject* play = Named(objects, "Canvas/Card/PlayButton");
    ASSERT_NE(play, nullptr) << "a part of it is on screen";
    EXPECT_FLOAT_EQ(play->rect.x, -240);
    EXPECT_LT(play->centre.x, 0);
    EXPECT_FALSE(play->reachable);
}

TEST_F(UiObjectsTest, APressStepClicksTheButtonThroughTheInput) {
    int clicks = 0;
    engine_.Find("Canvas/Card/PlayButton")->GetComponent<engine::UiButton>()->onClick.Add([&clicks] {
        ++clicks;
    });
    std::string error;
    auto steps = app::ParseScript("press Card/PlayButton", error);
    ASSERT_TRUE(steps) << error;
    app::ScriptedPlayer player(std::move(*steps), true);
    // A true result only says that the script came to its end within the bound; a failed script
    // ends too, so success is asked of the player separately.
    ASSERT_TRUE(app::PlayScriptHeadless(engine_, player, 600));
    EXPECT_TRUE(player.succeeded()) << player.failure();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiObjectsTest, TheJsonListsEachObjectWithItsRect) {
    const nlohmann::json dump = app::UiObjectsJson(engine_);
    // Whole JSON objects are compared here and for the rect below, so an added or renamed key
    // fails the test as well as a wrong number.
    EXPECT_EQ(dump["screen"], (nlohmann::json{{"width", 540.0}, {"height", 960.0}}));
    const nlohmann::json* play = nullptr;
    for (const nlohmann::json& o : dump["objects"])
        if (o["path"] == "Canvas/Card/PlayButton") play = &o;
    ASSERT_NE(play, nullptr) << dump.dump(2);
    EXPECT_EQ((*play)["name"], "PlayButton");
    EXPECT_EQ((*play)["text"], "Play");
    EXPECT_EQ((*play)["enabled"], true);
    EXPECT_EQ((*play)["rect"], (nlohmann::json{{"x", 60.0}, {"y", 600.0}, {"w", 260.0}, {"h", 72.0}}));
}

}  // namespace
