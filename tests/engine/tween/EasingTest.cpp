/*
 * Checks the easing curves from three sides: values at known points, behaviour at and beyond the
 * ends of the 0 to 1 range, and conversion between an ease and its name. Expected values come from
 * formulas written out here in double precision or from literals, so the engine's float results
 * are compared with an independent calculation. Two of the tests walk the enum by its integer
 * value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/log/Log.h"
#include "engine/tween/Easing.h"

namespace {

using engine::Ease;

double InOutSine(double t) {
    return -(std::cos(std::numbers::pi * t) - 1.0) / 2.0;
}
double OutCubic(double t) {
    return 1.0 - std::pow(1.0 - t, 3.0);
}
double InOutQuart(double t) {
    return t < 0.5 ? 8.0 * std::pow(t, 4.0) : 1.0 - std::pow(-2.0 * t + 2.0, 4.0) / 2.0;
}

struct Sample {
    Ease ease;
    double t;
    double expected;
};

TEST(Easing, MatchesClosedFormsAtKnownPoints) {
    const Sample samples[] = {
        {Ease::Linear, 0.0, 0.0},
        {Ease::Linear, 0.25, 0.25},
        {Ease::Linear, 0.5, 0.5},
        {Ease::Linear, 0.75, 0.75},
        {Ease::Linear, 1.0, 1.0},
        {Ease::InOutSine, 0.0, 0.0},
        {Ease::InOutSine, 0.25, InOutSine(0.25)},
        {Ease::InOutSine, 0.5, 0.5},
        {Ease::InOutSine, 0.75, InOutSine(0.75)},
        {Ease::InOutSine, 1.0, 1.0},
        {Ease::OutCubic, 0.0, 0.0},
        {Ease::OutCubic, 0.25, OutCubic(0.25)},
        {Ease::OutCubic, 0.5, 0.875},
        {Ease::OutCubic, 0.75, OutCubic(0.75)},
        {Ease::OutCubic, 1.0, 1.0},
        {Ease::InOutQuart, 0.0, 0.0},
        {Ease::InOutQuart, 0.25, InOutQuart(0.25)},
        {Ease::InOutQuart, 0.5, 0.5},
        {Ease::InOutQuart, 0.75, InOutQuart(0.75)},
        {Ease::InOutQuart, 1.0, 1.0},
        // 7.5625 t^2 on the first arc, then the three rebounds offset by 0.75 / 0.9375 / 0.984375.
        {Ease::OutBounce, 0.0, 0.0},
        {Ease::OutBounce, 0.25, 0.47265625},
        {Ease::OutBounce, 0.5, 0.765625},
        {Ease::OutBounce, 0.75, 0.97265625},
        {Ease::OutBounce, 1.0, 1.0},
    };
    for (const auto& s : samples) {
        EXPECT_NEAR(engine::Evaluate(s.ease, static_cast<float>(s.t)), s.expected, 1e-5)
            << engine::EaseName(s.ease) << " at " << s.t;
    }
}

TEST(Easing, EveryEaseIsExactAtBothEndsAndClamps) {
    // The cast back to Ease needs the values from Linear to InOutBounce to be contiguous; an ease
    // placed outside that range would go untested.
    for (auto i = static_cast<std::int32_t>(Ease::Linear); i <= static_cast<std::int32_t>(Ease::InOutBounce);
         ++i) {
        const auto ease = static_cast<Ease>(i);
        // The comparison is exact, unlike the sampled points, so a curve whose formula only comes
        // close to 0 or 1 fails here.
        EXPECT_EQ(engine::Evaluate(ease, 0.f), 0.f) << engine::EaseName(ease);
        EXPECT_EQ(engine::Evaluate(ease, 1.f), 1.f) << engine::EaseName(ease);
        EXPECT_EQ(engine::Evaluate(ease, -0.5f), 0.f) << engine::EaseName(ease);
        EXPECT_EQ(engine::Evaluate(ease, 1.5f), 1.f) << engine::EaseName(ease);
        EXPECT_TRUE(std::isfinite(engine::Evaluate(ease, 0.37f))) << engine::EaseName(ease);
    }
}

TEST(Easing, BackAndElasticOvershoot) {
    EXPECT_LT(engine::Evaluate(Ease::InBack, 0.3f), 0.f);
    EXPECT_GT(engine::Evaluate(Ease::OutBack, 0.7f), 1.f);
    EXPECT_GT(engine::Evaluate(Ease::OutElastic, 0.15f), 1.f);
}

TEST(Easing, NamesRoundTripAndUnknownNamesAreLogged) {
    for (auto i = static_cast<std::int32_t>(Ease::Linear); i <= static_cast<std::int32_t>(Ease::InOutBounce);
         ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(engine::EaseFromName(engine::EaseName(ease)), ease);
    }
    EXPECT_EQ(engine::EaseFromName("InOutSine"), Ease::InOutSine);
    EXPECT_EQ(engine::EaseFromName("OutCubic"), Ease::OutCubic);

    // The capture has to exist before the failing lookups, or their messages would be missed.
    engine::LogCapture log;
    // Lookup is case-sensitive: the same letters as OutCubic in lower case give no ease.
    EXPECT_FALSE(engine::EaseFromName("outcubic").has_value());
    EXPECT_FALSE(engine::EaseFromName("").has_value());
    EXPECT_TRUE(log.Contains("outcubic"));
}

}  // namespace
