/*
 * Keeps a list of playing voices and sums them into stereo blocks. Game-side calls add voices or
 * change their flags and volumes under the attached back end's lock, while Mix moves positions,
 * ramps gains and marks voices finished. Mix takes no lock itself, so a back end that mixes on
 * another thread must make its Lock hold off its own Mix calls. Finished voices stay in the list
 * until a later Play sweeps them out.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioBackend.h"
#include "engine/log/Log.h"

namespace engine {

// Holds the device thread off while the game side changes voices.
class Audio::DeviceLock {
public:
    explicit DeviceLock(AudioBackend* backend) : backend_(backend) {
        if (backend_) backend_->Lock();
    }
    ~DeviceLock() {
        if (backend_) backend_->Unlock();
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    // Null when no back end is attached; both ends then do nothing and the change runs unlocked.
    AudioBackend* backend_;
};

Audio::~Audio() {
    // Runs before the members are destroyed, so the back end can let go while the voices still
    // exist.
    if (backend_) backend_->Release();
}

VoiceId Audio::PlayOneShot(const AudioClip& clip, float volume, std::string_view group) {
    return Play(clip, false, volume, group);
}

VoiceId Audio::Play(const AudioClip& clip, bool loop, float volume, std::string_view group) {
    if (clip.empty()) {
        Log("Audio: cannot play empty clip '" + clip.name() + "'");
        return {};
    }
    if (recordPlays_) plays_.push_back({clip.name(), std::string(group), loop});
    DeviceLock lock(backend_);
    MakeRoom();
    Voice voice{.id = {nextId_},
                .samples = clip.shared(),
                .channels = clip.channels(),
                .frames = clip.frames(),
                .group = std::string(group),
                .volume = std::max(volume, 0.f),
                .loop = loop};
    // Wraps from UINT32_MAX to 1, so no voice is given id 0.
    nextId_ = nextId_ == UINT32_MAX ? 1 : nextId_ + 1;
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

// Drops finished voices here, on the game side, so clip memory is never freed on the device thread.
// When full, the oldest one-shot gives way.
void Audio::MakeRoom() {
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
    if (voices_.size() < kMaxVoices) return;
    // Voices are appended in start order, so the first match is the oldest. If all 64 loop, the
    // oldest loop is dropped instead. Removing one is enough, as Play adds one at a time.
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
    voices_.erase(oldest != voices_.end() ? oldest : voices_.begin());
}

void Audio::Stop(VoiceId id) {
    DeviceLock lock(backend_);
    // Only sets a flag: the next Mix fades the voice to zero and finishes it, though IsPlaying is
    // false at once. An unknown id is ignored.
    if (Voice* voice = FindVoice(id)) voice->stopping = true;
}

bool Audio::IsPlaying(VoiceId id) const {
    DeviceLock lock(backend_);
    const Voice* voice = FindVoice(id);
    return voice && !voice->stopping && !voice->finished;
}

void Audio::SetVolume(VoiceId id, float volume) {
    DeviceLock lock(backend_);
    if (Voice* voice = FindVoice(id)) voice->volume = std::max(volume, 0.f);
}

void Audio::StopAll() {
    DeviceLock lock(backend_);
    for (auto& voice : voices_) voice.stopping = true;
}

std::size_t Audio::PlayingCount() const {
    DeviceLock lock(backend_);
    return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(),
                                                  [](const Voice& v) { return !v.stopping && !v.finished; }));
}

void Audio::AddClip(const AudioClip& clip) {
    clips_.insert_or_assign(clip.name(), clip);
    missingClips_.erase(clip.name());
}

const AudioClip* Audio::FindClip(std::string_view name) const {
    auto it = clips_.find(name);
    if (it != clips_.end()) return &it->second;
    // NOTE: a game without its clips (a headless run) asks for the same names again and again;
    // one line per name says it all.
    if (missingClips_.insert(std::string(name)).second)
        Log("Audio: no clip named '" + std::string(name) + "'");
    return nullptr;
}

void Audio::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::memset(out, 0, sizeof(float) * 2 * static_cast<std::size_t>(frames));
    for (auto& voice : voices_) {
        if (!voice.finished) MixVoice(voice, out, frames);
    }
    // Must follow the summing, since it limits the total rather than single voices.
    limiter_.Process(out, frames);
}

// The gain ramps across the block, so volume changes and stops do not click.
void Audio::MixVoice(Voice& voice, float* out, int frames) const {
    const float target =
        voice.stopping ? 0.f : voice.volume * mixer_.Gain(voice.group) * listenerVolume_.load();
    // A negative appliedGain marks a voice not yet mixed, which starts at its target without a
    // ramp.
    const float start = voice.appliedGain < 0 ? target : voice.appliedGain;
    const float step = (target - start) / static_cast<float>(frames);
    const float* samples = voice.samples->data();
    const auto channels = static_cast<std::size_t>(voice.channels);
    for (int i = 0; i < frames; ++i) {
        if (voice.position >= voice.frames) {
            if (!voice.loop) break;
            voice.position = 0;
        }
        // Using i + 1 lands the last frame on the target: from 1 to 0 over 4 frames gives 0.75,
        // 0.5, 0.25, 0.
        const float gain = start + step * static_cast<float>(i + 1);
        const float* frame = samples + voice.position * channels;
        out[2 * i] += frame[0] * gain;
        // With one channel this index is 0, so mono goes to both sides.
        out[2 * i + 1] += frame[channels - 1] * gain;
        ++voice.position;
    }
    voice.appliedGain = target;
    if (voice.stopping || (!voice.loop && voice.position >= voice.frames)) voice.finished = true;
}

void Audio::RecordPlays(bool on) {
    recordPlays_ = on;
    // Switching off empties the list too, so read plays() first.
    plays_.clear();
}

void Audio::Attach(AudioBackend* backend) {
    backend_ = backend;
}

void Audio::Detach(AudioBackend* backend) {
    // A back end that has already been replaced must not detach its successor.
    if (backend_ == backend) backend_ = nullptr;
}

// The pointer holds only until voices_ next changes, so callers use it under the lock.
const Audio::Voice* Audio::FindVoice(VoiceId id) const {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it != voices_.end() ? &*it : nullptr;
}

Audio::Voice* Audio::FindVoice(VoiceId id) {
    return const_cast<Voice*>(static_cast<const Audio&>(*this).FindVoice(id));
}

}  // namespace engine
