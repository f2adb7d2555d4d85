/*
 * Turns a recipe into finished samples, one layer at a time. Each layer is laid out as note
 * events, rendered to its own mono buffer through an oscillator and envelope, low-passed, then
 * panned and added into the shared interleaved clip. Loops wrap what runs past their end back to
 * the start, while one-shots grow to fit their longest layer. Offset removal follows the mixing,
 * one-shots also get a fade, and normalising comes last because the earlier steps change the peak.
 * Nothing outside the recipe feeds the result, noise seeds included.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr int kFadeOutFrames = 220;  // 5 ms
// Extra frames rendered beyond a loop, so that the low-pass can ring out and wrap to the start
// instead of being cut at the seam.
constexpr int kLoopTailFrames = 2205;

// Rounds to the nearest frame and treats negative times as zero: 0.1 s gives 4410.
[[nodiscard]] int Frames(float seconds) {
    return static_cast<int>(std::lround(std::max(seconds, 0.f) * kRate));
}

// xorshift32: the same seed gives the same noise on every platform.
class NoiseGenerator {
public:
    // An all-zero state would stay zero under shifts and xors, so seed 0 is swapped for a fixed
    // non-zero one.
    explicit NoiseGenerator(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9e3779b9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The top 24 bits fit a float exactly; dividing by 2^23 gives 0 to just under 2, so
        // results lie in [-1, 1).
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.f;
    }

private:
    std::uint32_t state_;
};

struct NoteEvent {
    int start = 0;
    int gate = 0;
    float semitones = 0;
};

// Lays the layer's notes on the step grid as frame ranges, in order of start. The gate is at least
// one frame because RenderNote divides by it. Without notes there is a single event at semitone 0.
[[nodiscard]] std::vector<NoteEvent> NotesOf(const SynthLayer& layer) {
    const int gate = std::max(Frames(layer.gate), 1);
    if (layer.notes.empty()) return {{Frames(layer.delay), gate, 0.f}};
    const float step = layer.step > 0 ? layer.step : layer.gate;
    std::vector<NoteEvent> events;
    bool sounding = false;
    for (std::size_t i = 0; i < layer.notes.size(); ++i) {
        const float note = layer.notes[i];
        const int start = Frames(layer.delay + step * static_cast<float>(i));
        if (note == kHold) {
            // Stretches the last note to the end of this step: with step and gate both 4410
            // frames, a note at 0 followed by one hold gets 8820. A hold after a rest, or before
            // any note, stays silent.
            if (sounding) events.back().gate = start + gate - events.back().start;
            continue;
        }
        sounding = note != kRest;
        if (sounding) events.push_back({start, gate, note});
    }
    return events;
}

// Level while the key is down. A zero attack or decay fails its comparison, so neither is ever a
// divisor.
[[nodiscard]] float EnvelopeHeld(const Envelope& e, float t) {
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.decay) return 1.f - (1.f - e.sustain) * t / e.decay;
    return e.sustain;
}

// The release falls linearly from the level reached at the gate, not from sustain, so a short note
// does not jump: attack 0.01 with gate 0.005 starts its release at 0.5.
[[nodiscard]] float EnvelopeLevel(const Envelope& e, float t, float gate) {
    if (t < gate) return EnvelopeHeld(e, t);
    const float r = t - gate;
    if (r >= e.release) return 0.f;
    return EnvelopeHeld(e, gate) * (1.f - r / e.release);
}

// Expects phase in [0, 1). Noise ignores the phase and returns the value held by RenderNote.
[[nodiscard]] float Oscillate(Waveform wave, float phase, float noise) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(2.f * kPi * phase);
        case Waveform::Square:
            return phase < 0.5f ? 1.f : -1.f;
        case Waveform::Triangle:
            return phase < 0.5f ? 4.f * phase - 1.f : 3.f - 4.f * phase;
        case Waveform::Saw:
            return 2.f * phase - 1.f;
        case Waveform::Noise:
            return noise;
    }
    return 0.f;
}

// Adds one note into out, which must already reach start + gate + release frames; RenderLayer
// sizes it so. Adding rather than assigning lets a release overlap the next note.
void RenderNote(const SynthLayer& layer, const NoteEvent& note, NoiseGenerator& noise,
                std::vector<float>& out) {
    const int releaseFrames = Frames(layer.envelope.release);
    const float ratio = layer.endHz > 0 && layer.hz > 0 ? layer.endHz / layer.hz : 1.f;
    // Per-frame factor that multiplies up to the whole ratio over the gate: for 880 to 440 Hz,
    // gate frames of it halve the pitch.
    const float sweep = std::pow(ratio, 1.f / static_cast<float>(note.gate));
    const float gateSeconds = static_cast<float>(note.gate) / kRate;
    const bool white = layer.hz <= 0 || layer.hz >= kRate;
    float hz = layer.hz * std::exp2(note.semitones / 12.f);
    float phase = 0, held = noise.Next();
    for (int i = 0; i < note.gate + releaseFrames; ++i) {
        const float level = EnvelopeLevel(layer.envelope, static_cast<float>(i) / kRate, gateSeconds);
        out[static_cast<std::size_t>(note.start + i)] += Oscillate(layer.wave, phase, held) * level;
        phase += hz / kRate;
        // Must come before the phase is wrapped, since the overflow is what signals a new cycle.
        // White noise draws a value every frame instead.
        if (white || phase >= 1.f) held = noise.Next();
        phase -= std::floor(phase);
        // The pitch stops moving at the end of the gate, so the release keeps the final frequency.
        if (i < note.gate) hz *= sweep;
    }
}

// Two cascaded one-pole stages; the cutoff sweeps exponentially over the buffer.
void LowPass(const SynthLayer& layer, std::vector<float>& buffer) {
    if (layer.cutoffHz <= 0 || buffer.empty()) return;
    const float end = layer.cutoffEndHz > 0 ? layer.cutoffEndHz : layer.cutoffHz;
    const float sweep = std::pow(end / layer.cutoffHz, 1.f / static_cast<float>(buffer.size()));
    const auto coefficient = [](float hz) {
        // Caps the cutoff at 0.45 of the sample rate, 19845 Hz, whatever the sweep reaches.
        return 1.f - std::exp(-2.f * kPi * std::min(hz, kRate * 0.45f) / kRate);
    };
    float cutoff = layer.cutoffHz, k = coefficient(cutoff), a = 0, b = 0;
    for (float& x : buffer) {
        a += k * (x - a);
        b += k * (a - b);
        x = b;
        // The exponential is recomputed per sample only when the cutoff really moves; equal ends
        // give a sweep of exactly 1.
        if (sweep != 1.f) k = coefficient(cutoff *= sweep);
    }
}

// Sizes the buffer for the latest note end including release, or minFrames if that is longer. The
// notes share one generator, so their order affects the noise, and the filter runs once over their
// sum.
[[nodiscard]] std::vector<float> RenderLayer(const SynthLayer& layer, std::uint32_t seed, int minFrames) {
    const auto notes = NotesOf(layer);
    int frames = minFrames;
    for (const auto& n : notes) frames = std::max(frames, n.start + n.gate + Frames(layer.envelope.release));
    std::vector<float> buffer(static_cast<std::size_t>(frames), 0.f);
    NoiseGenerator noise(seed);
    for (const auto& n : notes) RenderNote(layer, n, noise, buffer);
    LowPass(layer, buffer);
    return buffer;
}

// Adds a layer into the interleaved clip; with a loop length, what runs past it wraps to the start.
void AddLayer(const std::vector<float>& layer, const SynthLayer& desc, int channels, int loopFrames,
              std::vector<float>& clip) {
    // Equal-power panning scaled so that the centre is unity: pan 0 gives both sides 1, pan -1
    // gives left about 1.41 and right 0. Mono ignores pan.
    const float angle = (std::clamp(desc.pan, -1.f, 1.f) + 1.f) * kPi / 4.f;
    const float gains[2] = {channels == 2 ? std::cos(angle) * std::sqrt(2.f) : 1.f,
                            channels == 2 ? std::sin(angle) * std::sqrt(2.f) : 1.f};
    const std::size_t clipFrames = clip.size() / static_cast<std::size_t>(channels);
    if (loopFrames <= 0 && layer.size() > clipFrames) clip.resize(layer.size() * channels, 0.f);
    // Without a loop the wrap point equals the layer's length, so the frame index never returns to
    // 0 while samples remain. With a loop of 44100 frames, layer frame 44100 lands on clip frame
    // 0.
    const std::size_t wrap = loopFrames > 0 ? static_cast<std::size_t>(loopFrames) : layer.size();
    for (std::size_t i = 0, frame = 0; i < layer.size(); ++i, frame = frame + 1 == wrap ? 0 : frame + 1) {
        for (int c = 0; c < channels; ++c) clip[frame * channels + c] += layer[i] * desc.volume * gains[c];
    }
}

// Subtracts each channel's mean. A constant shift leaves the step between last and first sample as
// it was, which a filter starting from zero would not.
void RemoveDcLoop(std::vector<float>& clip, int channels) {
    for (int c = 0; c < channels; ++c) {
        double sum = 0;
        for (std::size_t i = c; i < clip.size(); i += channels) sum += clip[i];
        const auto mean = static_cast<float>(sum / static_cast<double>(clip.size() / channels));
        for (std::size_t i = c; i < clip.size(); i += channels) clip[i] -= mean;
    }
}

// One-pole high-pass per channel, with its corner near 7 Hz at 44100 Hz. It starts from zero
// history, as if silence came before the clip.
void RemoveDcOneShot(std::vector<float>& clip, int channels) {
    for (int c = 0; c < channels; ++c) {
        float previousIn = 0, previousOut = 0;
        for (std::size_t i = c; i < clip.size(); i += channels) {
            const float out = clip[i] - previousIn + 0.999f * previousOut;
            previousIn = clip[i];
            clip[i] = previousOut = out;
        }
    }
}

void FadeOut(std::vector<float>& clip, int channels) {
    const std::size_t frames = clip.size() / channels;
    const std::size_t fade = std::min<std::size_t>(kFadeOutFrames, frames);
    for (std::size_t i = 0; i < fade; ++i) {
        const float t = static_cast<float>(i + 1) / static_cast<float>(fade);
        for (int c = 0; c < channels; ++c)
            clip[(frames - 1 - i) * channels + c] *= 1.f - (1.f - t) * (1.f - t);
    }
}

void Normalise(std::vector<float>& clip, float peak) {
    float highest = 0;
    for (float x : clip) highest = std::max(highest, std::abs(x));
    // A practically silent clip is left alone, since dividing by its peak would give a huge or
    // infinite gain.
    if (highest <= 1e-9f) return;
    const float gain = std::clamp(peak, 0.f, 1.f) / highest;
    for (float& x : clip) x *= gain;
}

}  // namespace

AudioClip Synth::Make(const SynthRecipe& recipe) {
    const int channels = recipe.channels == 2 ? 2 : 1;
    const int loopFrames = recipe.loop ? Frames(recipe.length) : 0;
    std::vector<float> clip(static_cast<std::size_t>(std::max(loopFrames, Frames(recipe.length)) * channels),
                            0.f);
    std::uint32_t seed = recipe.seed;
    for (const auto& layer : recipe.layers) {
        // Every layer gets its own seed from its position, so inserting a layer changes the noise
        // of those after it. The unsigned product wraps by design of the type.
        const auto rendered =
            RenderLayer(layer, seed++ * 2654435761u, loopFrames + (loopFrames ? kLoopTailFrames : 0));
        AddLayer(rendered, layer, channels, loopFrames, clip);
    }
    if (recipe.loop) {
        RemoveDcLoop(clip, channels);
    } else {
        RemoveDcOneShot(clip, channels);
        FadeOut(clip, channels);
    }
    Normalise(clip, recipe.peak);
    return AudioClip(recipe.name, channels, std::move(clip));
}

}  // namespace engine
