#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : std::int32_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress for t in 0..1 (clamped); exactly 0 at t = 0 and exactly 1 at t = 1.
[[nodiscard]] float Evaluate(Ease ease, float t);

// "InOutSine" -> Ease::InOutSine; an unknown name is logged and gives nothing.
[[nodiscard]] std::optional<Ease> EaseFromName(std::string_view name);
[[nodiscard]] std::string_view EaseName(Ease ease);

}  // namespace engine
