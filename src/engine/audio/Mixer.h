#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

// Named levels in decibels. A voice's group names the level it follows ("SoundVolume",
// "MusicVolume", ...). 0 dB and above is unity, -80 dB and below is silence.
// Safe to use while the device thread mixes.
class Mixer {
public:
    static constexpr float kSilentDb = -80.f;

    Mixer() = default;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    void SetFloat(std::string_view name, float db);
    // False, and out untouched, when the level was never set.
    [[nodiscard]] bool GetFloat(std::string_view name, float& out) const;
    // Linear gain of a level; one that was never set is unity.
    [[nodiscard]] float Gain(std::string_view name) const;

    [[nodiscard]] static float DbToGain(float db);

private:
    mutable std::mutex mutex_;
    std::map<std::string, float, std::less<>> levels_;
};

}  // namespace engine
