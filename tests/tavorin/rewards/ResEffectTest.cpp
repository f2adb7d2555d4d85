/*
 * Flies coins with ResEffect on a virtual clock and checks their spacing, path, pooling and
 * callbacks. Play releases the first coin inside the call and the others at intervals of an eighth
 * of a second. It reports 0 when the first coin arrives and 1 when the flight is over. Coins are
 * children of the given parent while they fly and go back to the pool on landing, so the parent's
 * children are the coins in the air.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "tavorin/rewards/ResEffect.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Coins in world space under a plain parent, flown on a 60 Hz virtual clock.
class ResEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Counts only coins newly made from the template; one taken from the pool does not raise
        // it.
        e.RegisterTemplate("Templates/Coin", [this](GameObject&) { ++made; });
        GameObject& holder = e.activeScene().CreateObject("Effect");
        effect = &holder.AddComponent<ResEffect>();
        GameObject& pool = e.activeScene().CreateObject("Pool");
        const std::vector<std::string> templates{"Templates/Coin"};
        effect->Init(&pool, &templates);
        parent = &e.activeScene().CreateObject("Parent");
        e.RunFrames(1);
    }
    void Fly(int count, Vector3 from, Vector3 to) {
        effect->Play(
            0, from, to, count,
            [this](int n) {
                // Keeps the clock time with each report, so a test can check the order and spacing
                // of arrivals.
                finishes.push_back({n, e.clock().time()});
            },
            parent);
    }
    [[nodiscard]] std::size_t Flying() const { return parent->transform().children().size(); }

    engine::Engine e;
    ResEffect* effect = nullptr;
    GameObject* parent = nullptr;
    int made = 0;
    std::vector<std::pair<int, double>> finishes;
};

TEST_F(ResEffectTest, EightCoinsLeaveAnEighthOfASecondApartAndEachFinishIsToldOnce) {
    effect->moveSpeed = 20;
    Fly(8, {0, 0, 0}, {0, 20, 0});
    EXPECT_EQ(Flying(), 1u);
    // The first release is entered by hand, since it happened inside Play before the loop could
    // watch for it.
    std::vector<double> releases{e.clock().time()};
    std::size_t seen = 1;
    while (releases.size() < 8 && e.clock().time() < 2) {
        e.RunFrames(1);
        // A rise in made stands for a release. That holds while no coin has landed yet, because a
        // reused coin would leave made unchanged.
        if (static_cast<std::size_t>(made) > seen) {
            seen = static_cast<std::size_t>(made);
            releases.push_back(e.clock().time());
        }
    }
    ASSERT_EQ(releases.size(), 8u);
    // A release can only fall on a frame, so each gap may miss 0.125 by up to one frame of 1/60
    // second.
    for (std::size_t i = 1; i < releases.size(); ++i)
        EXPECT_NEAR(releases[i] - releases[i - 1], 0.125, 1.0 / 60 + 1e-6) << i;
    e.RunSeconds(10);
    ASSERT_EQ(finishes.size(), 2u);
    EXPECT_EQ(finishes[0].first, 0);
    EXPECT_EQ(finishes[1].first, 1);
    EXPECT_LT(finishes[0].second, finishes[1].second);
    EXPECT_EQ(Flying(), 0u);
    EXPECT_EQ(effect->PooledCount(0), 8u);
}

TEST_F(ResEffectTest, AFrameLongerThanTheIntervalReleasesMoreThanOneCoin) {
    effect->moveSpeed = 20;
    Fly(8, {0, 0, 0}, {0, 20, 0});
    EXPECT_EQ(made, 1);
    // Half a second a frame: four intervals due, the catch-up lets two of them go at once.
    e.clock().timeScale(30.0f);
    e.RunFrames(1);
    EXPECT_EQ(made, 3);
}

TEST_F(ResEffectTest, ASecondFlightReusesTheCoinsTheFirstGaveBack) {
    // Fast enough for early coins to land while later ones still wait, so even the first flight
    // can reuse them.
    effect->moveSpeed = 200;
    Fly(8, {0, 0, 0}, {0, 20, 0});
    e.RunSeconds(0.5);
    const int afterHalfASecond = made;
    Fly(8, {0, 0, 0}, {5, 5, 0});
    e.RunSeconds(3);
    EXPECT_EQ(finishes.size(), 4u);
    // Sixteen coins are flown in all, yet fewer than eight are ever made, and in the end all of
    // those lie in the pool.
    EXPECT_LT(made, 8);
    EXPECT_LE(made, afterHalfASecond + 4);
    EXPECT_EQ(effect->PooledCount(0), static_cast<std::size_t>(made));
}

TEST_F(ResEffectTest, NoCoinsReportTheEndAtOnceWithoutAFirstArrival) {
    Fly(0, {0, 0, 0}, {0, 20, 0});
    // With nothing to arrive, the 0 report is left out, but the 1 still comes inside the call, so
    // a caller waiting for the end is not left hanging.
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].first, 1);
    EXPECT_EQ(made, 0);
}

TEST_F(ResEffectTest, AFlightOfNoLengthArrivesInTheStepItIsReleased) {
    Fly(1, {3, 3, 0}, {3, 3, 0});
    // No frame is run here: release, arrival and both reports happen within Play, although the
    // distance to cover is 0.
    ASSERT_EQ(finishes.size(), 2u);
    EXPECT_EQ(Flying(), 0u);
}

TEST_F(ResEffectTest, HalfwayACoinStandsOnTheBentPathHalfwayToTheTarget) {
    effect->moveSpeed = 20;
    effect->explosionRadius = 20;
    Fly(1, {0, 0, 0}, {0, 20, 0});
    // x = 5 min(2m, 1) (1 - m) is largest at m = 0.5: there the bend is whole, (5, -6) with a
    // radius of 4, and the coin stands half of the way from there to (0, 20), at (2.5, 7).
    GameObject* coin = &parent->transform().children().front()->gameObject();
    // Starts left of the path, so the first position read always replaces it.
    Vector3 widest{-1, 0, 0};
    // The limit of 600 frames, 10 seconds, ends the loop if the coin never lands.
    for (int i = 0; i < 600 && Flying() > 0; ++i) {
        const Vector3 at = coin->transform().position();
        if (at.x > widest.x) widest = at;
        e.RunFrames(1);
    }
    EXPECT_NEAR(widest.x, 2.5f, 0.01f);
    // The height gets a wider margin than x: at its widest point x hardly changes from frame to
    // frame, while y is moving quickly, so a frame slightly off halfway shows mostly in y.
    EXPECT_NEAR(widest.y, 7.0f, 0.3f);
}

TEST_F(ResEffectTest, WithoutACallbackTheEndIsLogged) {
    engine::LogCapture log;
    effect->Play(0, {}, {0, 1, 0}, 1, nullptr, parent);
    e.RunSeconds(2);
    EXPECT_TRUE(log.Contains("播放特效 Play count=1"));
    EXPECT_TRUE(log.Contains("onFinish onFinish onFinish == null"));
}

}  // namespace
