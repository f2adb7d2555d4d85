/*
 * Checks that opening a panel puts one background right beneath it and that closing removes the
 * background again. The panel itself is only hidden, so the same object can be opened many times.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/ui/UiBuilders.h"
#include "tavorin/menus/TavPop.h"

namespace {

using Tavorin::Scripts::Menus::TavPop;

class TavPopTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& canvas = engine::CreateUiCanvas(engine_.activeScene(), "CanvasGlobal");
        // Gives the panel a sibling before it, so a background simply placed first under the
        // canvas would fail the position check.
        engine::CreateUiObject(canvas.gameObject(), "Other", {});
        panel = &engine::CreateUiObject(canvas.gameObject(), "RewardPanel", {}).gameObject();
        pop = &panel->AddComponent<TavPop>();
    }
    int Backgrounds() {
        int n = 0;
        engine_.activeScene().ForEachObject([&n](engine::GameObject& o) {
            // Skips objects already marked destroyed, so a background on its way out is not
            // counted.
            if (o.name() == "PopupBackground" && !o.destroyed()) ++n;
        });
        return n;
    }

    engine::Engine engine_;
    engine::GameObject* panel = nullptr;
    TavPop* pop = nullptr;
};

TEST_F(TavPopTest, OpenPutsAFadingBackgroundJustBelowThePanel) {
    pop->Open();
    engine::GameObject* background = pop->m_background.get();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->transform().parent(), panel->transform().parent());
    EXPECT_EQ(background->transform().GetSiblingIndex() + 1, panel->transform().GetSiblingIndex());
    auto* image = background->GetComponent<engine::UiImage>();
    EXPECT_FLOAT_EQ(image->color.a, 0.6f);
    // The fade runs on the tint, from 0 to 1, while the image's own alpha stays at 0.6 throughout.
    EXPECT_FLOAT_EQ(image->tint.a, 0.0f);
    engine_.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(image->tint.a, 1.0f);
}

TEST_F(TavPopTest, OpeningTwiceLeavesOneBackground) {
    pop->Open();
    pop->Open();
    engine_.RunFrames(1);
    EXPECT_EQ(Backgrounds(), 1);
}

TEST_F(TavPopTest, CloseHidesThePanelAfterAMomentAndDropsTheBackground) {
    pop->Open();
    pop->Close();
    // Still shown at 0.1 seconds and hidden by 0.1 + 0.2 = 0.3, so the hiding is delayed but
    // short.
    engine_.RunSeconds(0.1);
    EXPECT_TRUE(panel->activeSelf());
    engine_.RunSeconds(0.2);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Backgrounds(), 0);
    EXPECT_FALSE(pop->m_background);
    // The panel stays in the scene for the next time.
    panel->SetActive(true);
    pop->Open();
    EXPECT_EQ(Backgrounds(), 1);
}

}  // namespace
