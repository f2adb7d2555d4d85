/*
 * Checks a chest-opening animation against engine time on a small UI tree built by hand. The
 * fixture wires a hidden light, one reward line and the open-chest sprite name into the
 * controller, but leaves its chest handle unset, so a test assigns that handle itself. A test then
 * starts an animation with a callback, runs the engine for some seconds, and compares scale,
 * sprite, visibility and the callback flag with what that moment should show.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/ui/UiBuilders.h"
#include "tavorin/rewards/RewardIconPicture.h"
#include "tavorin/rewards/StarChestLine.h"
#include "tavorin/rewards/StarChestWindowController.h"

namespace {

class StarChestWindowControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& canvas = engine::CreateUiCanvas(e.activeScene(), "Canvas");
        GameObject& holder = engine::CreateUiObject(canvas.gameObject(), "ChestPicture", {}).gameObject();
        controller = &holder.AddComponent<StarChestWindowController>();
        chest = &engine::CreateUiObject(holder, "Chest", {{0.5f, 0.5f}, {100, 100}}).gameObject();
        chest->AddComponent<RewardIconPicture>().Set("Chest/Closed");
        auto& light =
            engine::CreateUiImage(holder, "Light", {{0.5f, 0.5f}, {120, 120}}, engine::Color::White());
        // The light starts hidden, so finding it active later proves that opening switched it on.
        light.gameObject().SetActive(false);
        GameObject& lineObject = engine::CreateUiObject(holder, "Line", {}).gameObject();
        line = &lineObject.AddComponent<StarChestLine>();
        line->rewardImage =
            engine::CreateUiObject(lineObject, "Reward", {{0.5f, 0.5f}, {40, 40}}).gameObject().handle();
        controller->chestLight = light.handle<engine::UiImage>();
        controller->chestLines.push_back(line->handle<StarChestLine>());
        controller->openedChest = "Chest/Open";
        e.RunFrames(1);
    }
    using GameObject = engine::GameObject;
    [[nodiscard]] engine::Vector3 Scale() const { return chest->transform().localScale(); }

    // Owns the scene, so the raw pointers below hold only while this engine lives.
    engine::Engine e;
    StarChestWindowController* controller = nullptr;
    GameObject* chest = nullptr;
    StarChestLine* line = nullptr;
};

TEST_F(StarChestWindowControllerTest, WithoutAChestTheCallbackRunsAtOnce) {
    controller->chest = {};
    bool done = false;
    controller->Open([&done] { done = true; });
    EXPECT_TRUE(done);
}

TEST_F(StarChestWindowControllerTest, OpeningSquashesBouncesShowsTheOpenChestTheLightAndTheLine) {
    controller->chest = chest->handle();
    bool done = false;
    controller->Open([&done] { done = true; });
    EXPECT_FALSE(line->rewardImage.get()->activeSelf());
    // Near the peak of the squash: about 1.5 wide and 0.5 high, with the closed sprite still in
    // place.
    e.RunSeconds(0.1);
    EXPECT_NEAR(Scale().x, 1.5f, 0.08f);
    EXPECT_NEAR(Scale().y, 0.5f, 0.08f);
    EXPECT_EQ(chest->GetComponent<RewardIconPicture>()->sprite(), "Chest/Closed");
    // At 0.4 s in total the bounce is over and the sprite has been swapped.
    e.RunSeconds(0.3);
    EXPECT_NEAR(Scale().x, 1.f, 1e-3f);
    EXPECT_EQ(chest->GetComponent<RewardIconPicture>()->sprite(), "Chest/Open");
    EXPECT_TRUE(controller->chestLight.get()->gameObject().activeSelf());
    EXPECT_TRUE(controller->lightPulsing());
    EXPECT_TRUE(line->rewardImage.get()->activeSelf());
    // The light is pulsing, so its alpha is checked as a range and not as one value.
    const float a = controller->chestLight.get()->color.a;
    EXPECT_GE(a, 0.7f);
    EXPECT_LE(a, 1.0f);
    e.RunSeconds(0.5);
    EXPECT_NEAR(line->rewardImage.get()->transform().localScale().x, StarChestLine::kShowScale, 1e-3f);
    EXPECT_FALSE(done);
    // The callback was still pending at 0.9 s in total and must have run by 2.95 s.
    e.RunSeconds(2.05);
    EXPECT_TRUE(done);
    EXPECT_TRUE(controller->lightPulsing());
}

TEST_F(StarChestWindowControllerTest, ScaleOutPopsTheChestInAfterItsDelay) {
    controller->chest = chest->handle();
    bool done = false;
    controller->ScaleOut([&done] { done = true; }, 0.2f);
    // Still inside the 0.2 s delay, yet the scale is already 0: the chest is hidden while it
    // waits.
    e.RunSeconds(0.15);
    EXPECT_FLOAT_EQ(Scale().x, 0.f);
    e.RunSeconds(0.6);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(Scale().x, 1.f);
}

TEST_F(StarChestWindowControllerTest, ALineWithoutPictureCallsBackAtOnce) {
    line->rewardImage = {};
    bool done = false;
    line->Show([&done] { done = true; });
    EXPECT_TRUE(done);
}

}  // namespace
