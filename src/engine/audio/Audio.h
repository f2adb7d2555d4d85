#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/VoiceId.h"

namespace engine {

class AudioBackend;

// Voices, mixer levels and the clip registry. Mix() renders stereo at 44100 Hz; a back end calls
// it from its device thread, headless code and tests call it directly.
class Audio {
public:
    static constexpr std::size_t kMaxVoices = 64;

    Audio() = default;
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    VoiceId PlayOneShot(const AudioClip& clip, float volume = 1.f, std::string_view group = "SoundVolume");
    // An empty clip plays nothing and returns an invalid id.
    VoiceId Play(const AudioClip& clip, bool loop, float volume = 1.f,
                 std::string_view group = "SoundVolume");
    void Stop(VoiceId id);
    [[nodiscard]] bool IsPlaying(VoiceId id) const;
    void SetVolume(VoiceId id, float volume);
    void StopAll();
    [[nodiscard]] std::size_t PlayingCount() const;

    // The volume of everything heard, 0 to 1 (1 by default).
    [[nodiscard]] float listenerVolume() const { return listenerVolume_.load(); }
    void listenerVolume(float volume) { listenerVolume_.store(std::clamp(volume, 0.f, 1.f)); }

    [[nodiscard]] Mixer& mixer() { return mixer_; }
    [[nodiscard]] const Mixer& mixer() const { return mixer_; }

    // A clip with the name of a registered one replaces it.
    void AddClip(const AudioClip& clip);
    // Null when no clip has that name, with a log line the first time the name is asked for.
    [[nodiscard]] const AudioClip* FindClip(std::string_view name) const;

    // A clip the game asked to hear, in the order asked.
    struct PlayRecord {
        std::string clip;
        std::string group;
        bool loop = false;
    };
    // While on, every Play keeps a record (tests ask which sounds the game made and when). Off by
    // default, so a long session keeps no list; switching it on clears the old record.
    void RecordPlays(bool on);
    [[nodiscard]] const std::vector<PlayRecord>& plays() const { return plays_; }

    // Fills frames of interleaved stereo and advances every voice.
    void Mix(float* out, int frames);

    void Attach(AudioBackend* backend);
    void Detach(AudioBackend* backend);

private:
    std::atomic<float> listenerVolume_{1.f};
    struct Voice {
        VoiceId id;
        std::shared_ptr<const std::vector<float>> samples;
        int channels = 1;
        std::size_t frames = 0;
        std::size_t position = 0;
        std::string group;
        float volume = 1.f;
        float appliedGain = -1.f;  // gain at the end of the last mixed block; -1 before the first
        bool loop = false;
        bool stopping = false;  // fades out over the next block
        bool finished = false;
    };
    class DeviceLock;

    void MixVoice(Voice& voice, float* out, int frames) const;
    void MakeRoom();
    [[nodiscard]] const Voice* FindVoice(VoiceId id) const;
    [[nodiscard]] Voice* FindVoice(VoiceId id);

    Mixer mixer_;
    Limiter limiter_;
    std::vector<Voice> voices_;
    std::uint32_t nextId_ = 1;
    std::map<std::string, AudioClip, std::less<>> clips_;
    AudioBackend* backend_ = nullptr;
    mutable std::set<std::string, std::less<>> missingClips_;  // names already logged as missing
    bool recordPlays_ = false;
    std::vector<PlayRecord> plays_;
};

}  // namespace engine
