#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

// Peak limiter for interleaved stereo: the gain drops at once to keep a frame under the threshold
// and recovers over about 50 ms, so a pile of voices gets quieter instead of clipping.
class Limiter {
public:
    static constexpr float kThreshold = 0.95f;

    void Process(float* samples, int frames) {
        for (int i = 0; i < frames; ++i) {
            float& left = samples[2 * i];
            float& right = samples[2 * i + 1];
            if (!std::isfinite(left)) left = 0.f;
            if (!std::isfinite(right)) right = 0.f;
            const float peak = std::max(std::abs(left), std::abs(right));
            const float wanted = peak > kThreshold ? kThreshold / peak : 1.f;
            gain_ = wanted < gain_ ? wanted : gain_ + (wanted - gain_) * kRelease;
            left = std::clamp(left * gain_, -1.f, 1.f);
            right = std::clamp(right * gain_, -1.f, 1.f);
        }
    }

    [[nodiscard]] float gain() const { return gain_; }

private:
    static constexpr float kRelease = 0.0005f;
    float gain_ = 1.f;
};

}  // namespace engine
