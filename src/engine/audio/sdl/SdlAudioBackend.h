#pragma once
#include <cstdint>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Opens the default SDL output device (44100 Hz stereo float) whose callback runs Audio::Mix.
// Without a device it logs one line and plays nothing.
class SdlAudioBackend final : public AudioBackend {
public:
    explicit SdlAudioBackend(Audio& audio);
    ~SdlAudioBackend() override;

    [[nodiscard]] bool IsOpen() const override { return device_ != 0; }
    [[nodiscard]] std::string_view Name() const override { return "sdl"; }
    void Lock() override;
    void Unlock() override;
    void Release() override;

private:
    static void Callback(void* user, std::uint8_t* stream, int length);
    void Close();

    Audio* audio_;
    std::uint32_t device_ = 0;
    bool subsystem_ = false;
};

}  // namespace engine
