#pragma once
#include <filesystem>
#include <span>

#include "engine/audio/AudioClip.h"

namespace engine {

// 16-bit PCM WAV at 44100 Hz, for listening to clips outside the game.
class WavFile {
public:
    // False, with a log line naming the path, when the file cannot be written.
    [[nodiscard]] static bool Write(const std::filesystem::path& path, std::span<const float> samples,
                                    int channels);
    [[nodiscard]] static bool Write(const std::filesystem::path& path, const AudioClip& clip) {
        return Write(path, clip.samples(), clip.channels());
    }
};

}  // namespace engine
