/*
 * Maps linear progress to eased progress and converts between eases and their names. Evaluate
 * settles both ends of the range itself, then picks a curve family by comparing enum values, and
 * the family function picks the direction. The order of the enumerators is therefore part of the
 * logic: each family must stay contiguous, and the power curves must keep their In, Out, InOut
 * order.
 */
#include "engine/tween/Easing.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// With this value InBack dips to about -0.1 near t = 0.42 before it climbs to 1. A larger value
// dips deeper.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// Turns the factor 10 * t in Elastic into one oscillation per 0.3 of t. The InOut constant with
// its factor of 20 gives one per 0.225.
constexpr float kElastic = 2.f * kPi / 3.f;
constexpr float kElasticInOut = 2.f * kPi / 4.5f;

float Pow(float t, int n) {
    float r = 1.f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// Power curves share one shape per direction; n is the exponent.
float InPow(float t, int n) {
    return Pow(t, n);
}
float OutPow(float t, int n) {
    // An Out curve is the In curve turned by half a circle: run backwards from the end and
    // subtracted from 1.
    return 1.f - Pow(1.f - t, n);
}
float InOutPow(float t, int n) {
    // The factor 2^(n-1) makes both halves meet at 0.5: for n = 3 and t = 0.5 the left one gives 4
    // * 0.125, the right one 1 - 1/2.
    return t < 0.5f ? Pow(2.f, n - 1) * Pow(t, n) : 1.f - Pow(-2.f * t + 2.f, n) / 2.f;
}

// Four parabolas with the same curvature, each shifted so that neighbours meet at height 1. At t =
// 2/2.75, for example, the second gives 0.25 + 0.75 and the third 0.0625 + 0.9375. The offsets
// depend on n and d, so changing one number alone opens a gap.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Expo(Ease ease, float t) {
    switch (ease) {
        case Ease::InExpo:
            // Gives 2^-10, about 0.001, at t = 0 rather than 0, so the curve relies on Evaluate
            // for its exact start.
            return std::exp2(10.f * t - 10.f);
        case Ease::OutExpo:
            return 1.f - std::exp2(-10.f * t);
        default:
            return t < 0.5f ? std::exp2(20.f * t - 10.f) / 2.f : (2.f - std::exp2(-20.f * t + 10.f)) / 2.f;
    }
}

float Circ(Ease ease, float t) {
    switch (ease) {
        case Ease::InCirc:
            // The root needs t within -1..1, which Evaluate ensures before it calls here.
            return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        default:
            return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                            : (std::sqrt(1.f - Pow(-2.f * t + 2.f, 2)) + 1.f) / 2.f;
    }
}

float Back(Ease ease, float t) {
    switch (ease) {
        case Ease::InBack:
            return (kBack + 1.f) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1.f + (kBack + 1.f) * Pow(t - 1.f, 3) + kBack * Pow(t - 1.f, 2);
        default: {
            const float u = 2.f * t;
            // u runs from 0 to 2, and both halves give 0.5 at u = 1 whatever the overshoot
            // constant is.
            return t < 0.5f
                       ? (u * u * ((kBackInOut + 1.f) * u - kBackInOut)) / 2.f
                       : ((u - 2.f) * (u - 2.f) * ((kBackInOut + 1.f) * (u - 2.f) + kBackInOut) + 2.f) / 2.f;
        }
    }
}

float Elastic(Ease ease, float t) {
    switch (ease) {
        case Ease::InElastic:
            return -std::exp2(10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * kElastic);
        case Ease::OutElastic:
            // The shift of 0.75 is a quarter period, so the sine is -1 at t = 0 and the sum starts
            // at 0. The power of two then shrinks the swing around 1.
            return std::exp2(-10.f * t) * std::sin((t * 10.f - 0.75f) * kElastic) + 1.f;
        default: {
            // Both halves share this sine. At t = 0.5 it is -1, which brings each of them to 0.5.
            const float s = std::sin((20.f * t - 11.125f) * kElasticInOut);
            return t < 0.5f ? -(std::exp2(20.f * t - 10.f) * s) / 2.f
                            : (std::exp2(-20.f * t + 10.f) * s) / 2.f + 1.f;
        }
    }
}

float Bounce(Ease ease, float t) {
    switch (ease) {
        case Ease::InBounce:
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        default:
            return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    }
}

float Sine(Ease ease, float t) {
    switch (ease) {
        case Ease::InSine:
            return 1.f - std::cos(t * kPi / 2.f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.f);
        default:
            return -(std::cos(kPi * t) - 1.f) / 2.f;
    }
}

// Eases come in families of three (In, Out, InOut) after Linear.
float Power(Ease ease, float t) {
    const auto index = static_cast<std::int32_t>(ease) - static_cast<std::int32_t>(Ease::InQuad);
    // InOutCubic is 5 places after InQuad: 5 / 3 gives exponent 2 + 1 = 3, and 5 % 3 = 2 selects
    // the InOut shape.
    const int exponent = 2 + index / 3;
    switch (index % 3) {
        case 0:
            return InPow(t, exponent);
        case 1:
            return OutPow(t, exponent);
        default:
            return InOutPow(t, exponent);
    }
}

// A new ease needs an entry here and a larger array size. Without the entry EaseFromName rejects
// it and EaseName calls it Linear.
constexpr std::array<std::pair<std::string_view, Ease>, 31> kNames{{
    {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
}};

}  // namespace

float Evaluate(Ease ease, float t) {
    // Written as a negation so that NaN also gives 0. The two early returns make the ends exact
    // for curves that only come close to them.
    if (!(t > 0.f)) return 0.f;
    if (t >= 1.f) return 1.f;
    if (ease >= Ease::InQuad && ease <= Ease::InOutQuint) return Power(ease, t);
    if (ease >= Ease::InSine && ease <= Ease::InOutSine) return Sine(ease, t);
    if (ease >= Ease::InExpo && ease <= Ease::InOutExpo) return Expo(ease, t);
    if (ease >= Ease::InCirc && ease <= Ease::InOutCirc) return Circ(ease, t);
    if (ease >= Ease::InBack && ease <= Ease::InOutBack) return Back(ease, t);
    if (ease >= Ease::InElastic && ease <= Ease::InOutElastic) return Elastic(ease, t);
    if (ease >= Ease::InBounce && ease <= Ease::InOutBounce) return Bounce(ease, t);
    // Linear ends up here, and so does a value outside the listed families.
    return t;
}

// The match is exact, including upper and lower case.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [text, ease] : kNames) {
        if (text == name) return ease;
    }
    Log("Tween: unknown ease '" + std::string(name) + "'");
    return std::nullopt;
}

// The returned view points at a string literal, so it stays valid for the whole run.
std::string_view EaseName(Ease ease) {
    for (const auto& [text, value] : kNames) {
        if (value == ease) return text;
    }
    return "Linear";
}

}  // namespace engine
