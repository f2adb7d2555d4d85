#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class Waveform : std::int32_t { Sine = 0, Square = 1, Triangle = 2, Saw = 3, Noise = 4 };

// Times in seconds, sustain as a level 0..1.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.08f;
};

// Entries of SynthLayer::notes besides semitone offsets.
constexpr float kRest = -1000.f;  // silence for one step
constexpr float kHold = 1000.f;   // the previous note lasts one more step

// One voice of a recipe: an oscillator playing a note, or an arpeggio of notes on a step grid.
struct SynthLayer {
    Waveform wave = Waveform::Sine;
    // Pitch of semitone 0; each note sweeps exponentially to hz * (endHz / hz) over its gate.
    // For noise the pitch is the rate of new random values (0 means white).
    float hz = 440.f;
    float endHz = 0.f;  // 0: no sweep
    float delay = 0.f;
    float gate = 0.1f;  // key-down time of a single note, or of one step of an arpeggio
    std::vector<float> notes;
    float step = 0.f;  // time between arpeggio notes; 0 uses gate
    Envelope envelope;
    float cutoffHz = 0.f;  // two-pole low-pass; 0: off
    float cutoffEndHz = 0.f;
    float volume = 1.f;
    float pan = 0.f;  // -1 left .. 1 right, stereo recipes only
};

// Equal-tempered pitch of a MIDI note number (69 is A4, 440 Hz).
[[nodiscard]] inline float MidiToHz(int note) {
    return 440.f * std::exp2(static_cast<float>(note - 69) / 12.f);
}

struct SynthRecipe {
    std::string name;
    std::vector<SynthLayer> layers;
    float peak = 0.7f;   // the clip is normalised to this peak
    float length = 0.f;  // loops: exact length in seconds (tails wrap to the start); 0: natural
    bool loop = false;
    int channels = 1;
    std::uint32_t seed = 1;
};

}  // namespace engine
