#pragma once
#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing; headless runs and tests call Audio::Mix themselves when they want samples.
class SilentAudioBackend final : public AudioBackend {
public:
    [[nodiscard]] bool IsOpen() const override { return false; }
    [[nodiscard]] std::string_view Name() const override { return "silent"; }
};

}  // namespace engine
