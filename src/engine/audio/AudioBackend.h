#pragma once
#include <memory>
#include <string_view>

namespace engine {

class Audio;

// Where mixed sound goes. A back end that mixes on another thread attaches itself to its Audio,
// which then takes Lock() around every change to the voices.
class AudioBackend {
public:
    AudioBackend() = default;
    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    // True while a real device is playing.
    [[nodiscard]] virtual bool IsOpen() const = 0;
    [[nodiscard]] virtual std::string_view Name() const = 0;

    virtual void Lock() {}
    virtual void Unlock() {}
    // The attached Audio is being destroyed: stop mixing it.
    virtual void Release() {}
};

[[nodiscard]] std::unique_ptr<AudioBackend> MakeSilentAudioBackend();
// Plays through the default SDL audio device; without one, logs a line and stays silent.
[[nodiscard]] std::unique_ptr<AudioBackend> MakeSdlAudioBackend(Audio& audio);

}  // namespace engine
