/*
 * Connects an Audio to SDL, whose own thread pulls samples through Callback. The constructor
 * starts the subsystem, opens the device, attaches to the Audio and only then starts playback.
 * Closing runs the other way, and device_ being zero marks every state without a device.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace engine {

SdlAudioBackend::SdlAudioBackend(Audio& audio) : audio_(&audio) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log(std::string("Audio: no sound device (") + SDL_GetError() + "), sound is off");
        return;
    }
    subsystem_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = AudioClip::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioBackend::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Zero allowed changes makes SDL convert for the hardware, so Callback can rely on stereo
    // floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        Log(std::string("Audio: no sound device (") + SDL_GetError() + "), sound is off");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return;
    }
    audio_->Attach(this);
    // SDL opens devices paused; no callback runs before this line, when Attach is done.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    Close();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Holds off the callback until Unlock; without a device both do nothing.
void SdlAudioBackend::Lock() {
    if (device_ != 0) SDL_LockAudioDevice(device_);
}

void SdlAudioBackend::Unlock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::Release() {
    Close();
    // Cleared after Close, which still needs it for Detach.
    audio_ = nullptr;
}

// SDL_CloseAudioDevice waits for a running callback, so Mix is never called after this.
void SdlAudioBackend::Close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (audio_) audio_->Detach(this);
}

void SdlAudioBackend::Callback(void* user, std::uint8_t* stream, int length) {
    auto* self = static_cast<SdlAudioBackend*>(user);
    // A stereo float frame is 8 bytes, so 8192 bytes are 1024 frames.
    const int frames = length / static_cast<int>(2 * sizeof(float));
    self->audio_->Mix(reinterpret_cast<float*>(stream), frames);
}

std::unique_ptr<AudioBackend> MakeSdlAudioBackend(Audio& audio) {
    return std::make_unique<SdlAudioBackend>(audio);
}

}  // namespace engine
