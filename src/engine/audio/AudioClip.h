#pragma once
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Float samples at 44100 Hz, one or two interleaved channels. Copies share the sample buffer, so a
// voice keeps playing a clip whose original has gone.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip() = default;
    AudioClip(std::string name, int channels, std::vector<float> samples)
        : name_(std::move(name)),
          channels_(channels == 2 ? 2 : 1),
          samples_(std::make_shared<const std::vector<float>>(std::move(samples))) {}

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int channels() const { return channels_; }
    [[nodiscard]] std::size_t frames() const { return samples_ ? samples_->size() / channels_ : 0; }
    [[nodiscard]] float seconds() const { return static_cast<float>(frames()) / kSampleRate; }
    [[nodiscard]] bool empty() const { return frames() == 0; }
    [[nodiscard]] std::span<const float> samples() const {
        return samples_ ? std::span<const float>(*samples_) : std::span<const float>();
    }
    [[nodiscard]] const std::shared_ptr<const std::vector<float>>& shared() const { return samples_; }

private:
    std::string name_;
    int channels_ = 1;
    std::shared_ptr<const std::vector<float>> samples_;
};

}  // namespace engine
