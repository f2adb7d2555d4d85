/*
 * Checks the pure calculations behind the heads-up display, calling static functions with plain
 * numbers and no engine or scene. They cover the text of the moves label, the places of the star
 * marks on the score bar, and the banner's growth curve.
 */
#include <gtest/gtest.h>

#include "zestora/view/BannerView.h"
#include "zestora/view/MovesLabel.h"
#include "zestora/view/ScoreBarView.h"

namespace {

using namespace Zestora::Scripts::View;

TEST(MovesLabel, FormatsMovesAndSeconds) {
    struct Case {
        int limit;
        bool timed;
        const char* text;
    };
    // Negative limits show as 0. Timed limits split into minutes and two-digit seconds: 65 is one
    // minute and 5, so "1:05".
    const Case cases[] = {{12, false, "12"},  {0, false, "0"},      {-3, false, "0"},
                          {65, true, "1:05"}, {600, true, "10:00"}, {9, true, "0:09"}};
    for (const Case& c : cases) EXPECT_EQ(MovesLabel::Format(c.limit, c.timed), c.text) << c.limit;
}

TEST(ScoreBarView, StarMarksSitAtTheirShareOfTheThirdStar) {
    EXPECT_FLOAT_EQ(ScoreBarView::MarkPosition(300, 900), 1.f / 3);
    EXPECT_FLOAT_EQ(ScoreBarView::MarkPosition(900, 900), 1.f);
    // 1200 / 900 would lie beyond the bar, so the position is capped at its end.
    EXPECT_FLOAT_EQ(ScoreBarView::MarkPosition(1200, 900), 1.f);
    EXPECT_FLOAT_EQ(ScoreBarView::MarkPosition(100, 0), 1.f) << "a level without star scores";
}

TEST(ScoreBarView, CloseStarMarksAreSpreadApartTheThirdStaying) {
    struct Case {
        std::array<float, 3> marks;
        std::array<float, 3> spread;
    };
    const Case cases[] = {
        {{0.3f, 0.6f, 1.f}, {0.3f, 0.6f, 1.f}},      // far apart: unchanged
        {{0.82f, 0.95f, 1.f}, {0.8f, 0.9f, 1.f}},    // the second too close to the third
        {{0.82f, 0.87f, 1.f}, {0.77f, 0.87f, 1.f}},  // the first too close to the second
        {{0.95f, 0.97f, 1.f}, {0.8f, 0.9f, 1.f}},    // all three within one gap
        {{0.f, 0.02f, 0.04f}, {0.f, 0.1f, 0.2f}},    // crowded at the start: pushed right
    };
    for (const Case& c : cases) {
        // With a gap of 0.1, {0.82, 0.95, 1} first moves the second mark to 0.9, then the first to
        // 0.8. In the last case there is no room on the left, so the third mark moves too.
        const auto spread = ScoreBarView::Spread(c.marks, 0.1f);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(spread[i], c.spread[i], 1e-5f) << c.marks[0] << " mark " << i;
    }
}

TEST(BannerView, GrowsInWithAnOvershootAndSettlesAtFullSize) {
    EXPECT_NEAR(BannerView::GrowScale(0, 0.3f), 0.2f, 1e-4f);
    float peak = 0;
    // Samples the curve before its end; the peak must pass full size by more than 2 percent.
    for (float t = 0; t < 0.3f; t += 0.01f) peak = std::max(peak, BannerView::GrowScale(t, 0.3f));
    EXPECT_GT(peak, 1.02f);
    EXPECT_FLOAT_EQ(BannerView::GrowScale(0.3f, 0.3f), 1.f);
    // A growth time of zero gives full size at once.
    EXPECT_FLOAT_EQ(BannerView::GrowScale(0.1f, 0), 1.f);
}

}  // namespace
