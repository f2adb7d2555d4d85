/*
 * Plays lists of reward bubbles as a task on a component and checks their order, timing and
 * movement. Bubbles come one at a time under the given parent, each lasting
 * RewardBubbles::animTime, and the done callback runs after the last is gone. The parent therefore
 * has one child while the show is on and none afterwards.
 */
#include <gtest/gtest.h>

#include "app/MapStarChest.h"
#include "engine/render/ui/UiBuilders.h"
#include "engine/render/ui/UiGroup.h"
#include "tavorin/rewards/RewardBubbles.h"
#include "tavorin/rewards/RewardIconPicture.h"
#include "tavorin/rewards/RewardWorld.h"

namespace {

// Has no behaviour of its own; it is there because a task has to be started on a component.
class Owner : public engine::Component {};

class RewardBubblesTest : public rewards_test::RewardWorld {
protected:
    void SetUp() override {
        RewardWorld::SetUp();
        // The bubble template used by Show is registered here, so this has to come before any test
        // plays a list.
        app::RegisterStarChestTemplates(Engine());
        auto& canvas = engine::CreateUiCanvas(Engine().activeScene(), "Bubbles");
        parent = &engine::CreateUiObject(canvas.gameObject(), "resultPanelFather", {}).gameObject();
        owner = &parent->AddComponent<Owner>();
    }
    // The flag is written when the task ends, so it must outlive the show; the tests keep it in a
    // local and run the engine before returning.
    void Show(std::vector<RewardDTO> list, bool* done) {
        owner->StartTask(RewardBubbles::Show(Engine(), std::move(list), "Templates/StarChestRewardBubble",
                                             parent->handle(), "", [done] { *done = true; }));
    }
    engine::GameObject* Bubble() const {
        // Only one bubble exists at a time, so the first child is the current one; null means none
        // is showing.
        return parent->transform().children().empty() ? nullptr
                                                      : &parent->transform().children().front()->gameObject();
    }
    engine::GameObject* parent = nullptr;
    Owner* owner = nullptr;
};

TEST_F(RewardBubblesTest, ThreeBubblesTakeThreeTimesTheirTimeOneAtATime) {
    bool done = false;
    Show({{"Icons/Bomb", 2, "Bomb"}, {"Icons/Stripes", 1, "Stripes"}, {"Icons/Life", 3, std::nullopt}},
         &done);
    Engine().RunFrames(1);
    ASSERT_EQ(parent->transform().children().size(), 1u);
    ASSERT_NE(Bubble()->Find("BubbleIcon"), nullptr);
    EXPECT_EQ(Bubble()->Find("BubbleIcon")->GetComponent<RewardIconPicture>()->sprite(), "Icons/Bomb");
    // Just short of three bubble times the third bubble is still up; 0.2 seconds more carry it
    // past the end.
    Engine().RunSeconds(3 * RewardBubbles::animTime - 0.1);
    EXPECT_FALSE(done);
    EXPECT_EQ(parent->transform().children().size(), 1u);
    Engine().RunSeconds(0.2);
    EXPECT_TRUE(done);
    EXPECT_TRUE(parent->transform().children().empty());
}

TEST_F(RewardBubblesTest, ABubbleRisesAndFadesOverItsTime) {
    bool done = false;
    Show({{"Icons/Bomb", 2, "Bomb"}}, &done);
    // No frame has been run, so the first bubble must be made as soon as the task starts.
    engine::GameObject* bubble = Bubble();
    ASSERT_NE(bubble, nullptr);
    engine::GameObject* icon = bubble->Find("BubbleIcon");
    engine::GameObject* info = bubble->Find("BubbleIconInfoText");
    EXPECT_EQ(info->GetComponent<engine::UiText>()->text, "X 2");
    // The start heights are read before time runs, because the rise is measured from wherever the
    // template places each part.
    const float iconY = icon->transform().localPosition().y, infoY = info->transform().localPosition().y;
    // Stops 0.05 seconds early: at the end the bubble is removed and these pointers could no
    // longer be read. The margins below allow for the part of the movement still to come.
    Engine().RunSeconds(RewardBubbles::animTime - 0.05);
    EXPECT_NEAR(icon->transform().localPosition().y - iconY, RewardBubbles::kRise, 1.0f);
    EXPECT_NEAR(info->transform().localPosition().y - infoY, RewardBubbles::kRise, 1.0f);
    // The icon fades through its group's alpha and the text through its own colour, so each is
    // checked separately.
    EXPECT_NEAR(icon->GetComponent<engine::UiGroup>()->alpha, RewardBubbles::kFadeTo, 0.01f);
    EXPECT_NEAR(info->GetComponent<engine::UiText>()->color.a, RewardBubbles::kFadeTo, 0.01f);
}

}  // namespace
