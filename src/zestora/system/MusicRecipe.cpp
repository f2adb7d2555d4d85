/*
 * Writes the background phrase as note tables and hands it over as one synth recipe. Bass,
 * arpeggio, melody and two drum layers are built separately, yet each table must fill the same 9.6
 * seconds, or the layers drift apart within the loop. Pitches are semitone offsets from the
 * layer's own base note.
 */
#include "zestora/system/MusicRecipe.h"

#include <utility>
#include <vector>

namespace Zestora::Scripts::System {
namespace {

using engine::kHold;
using engine::kRest;
using engine::MidiToHz;
using engine::SynthLayer;
using engine::SynthRecipe;
using engine::Waveform;

// Four bars of C - Am - F - G at 100 bpm on a sixteenth-note grid.
constexpr float kSixteenth = 0.15f;
constexpr int kBars = 4;
// Markers rather than pitches; each takes up a step, so it counts toward a table's length.
constexpr float H = kHold;
constexpr float R = kRest;

[[nodiscard]] SynthLayer Bass() {
    // Offsets from MIDI note 48: 0 is C, -3 is A, -7 is F and -5 is G, one for each bar.
    const int roots[kBars] = {0, -3, -7, -5};
    std::vector<float> notes;
    for (int root : roots) {
        const auto r = static_cast<float>(root);
        // Eight steps of 0.3 s fill a 2.4 s bar. For the F bar the pitches are -7, hold, 5, -7,
        // rest, -7, 5, 0: root, octave and fifth.
        notes.insert(notes.end(), {r, H, r + 12, r, R, r, r + 12, r + 7});
    }
    return {.wave = Waveform::Triangle,
            .hz = MidiToHz(48),
            .gate = 0.25f,
            .notes = notes,
            .step = kSixteenth * 2,
            .envelope = {0.005f, 0.1f, 0.7f, 0.06f},
            .cutoffHz = 1200,
            .volume = 0.7f};
}

[[nodiscard]] SynthLayer Arpeggio() {
    // The chords are inverted to stay close to note 60: A minor is 0, 4, 9, 12 (C, E, A, C)
    // instead of starting on its root.
    const float chords[kBars][4] = {{0, 4, 7, 12}, {0, 4, 9, 12}, {0, 5, 9, 12}, {-1, 2, 7, 11}};
    std::vector<float> notes;
    for (const auto& chord : chords) {
        for (int i = 0; i < 16; ++i) notes.push_back(chord[i % 4]);
    }
    return {.wave = Waveform::Square,
            .hz = MidiToHz(60),
            .gate = 0.1f,
            .notes = notes,
            .step = kSixteenth,
            .envelope = {0.003f, 0.06f, 0.3f, 0.08f},
            .cutoffHz = 2200,
            .volume = 0.18f,
            .pan = 0.35f};
}

// One row is one bar of sixteen steps; an edit must keep 64 entries in all.
[[nodiscard]] SynthLayer Melody() {
    return {.wave = Waveform::Triangle,
            .hz = MidiToHz(72),
            .gate = 0.13f,
            .notes = {4, H, H, H, 7,  H, 4,  H, 2, H, 0, H, H, H, 2, H,  //
                      4, H, H, H, 0,  H, -3, H, H, H, H, H, 0, H, 4, H,  //
                      5, H, H, H, 9,  H, 5,  H, 4, H, 0, H, H, H, 2, H,  //
                      2, H, H, H, -1, H, 2,  H, H, H, H, H, R, R, R, R},
            .step = kSixteenth,
            .envelope = {0.01f, 0.1f, 0.6f, 0.12f},
            .cutoffHz = 3000,
            .volume = 0.55f,
            .pan = -0.15f};
}

// Kick on beats one and three, hat on the off-beats.
[[nodiscard]] std::vector<SynthLayer> Drums() {
    std::vector<float> kick, hat;
    for (int bar = 0; bar < kBars; ++bar) {
        kick.insert(kick.end(), {0, R, R, R, 0, R, R, R});
        hat.insert(hat.end(), {R, 0, R, 0, R, 0, R, 0});
    }
    return {{.wave = Waveform::Sine,
             .hz = 110,
             .endHz = 45,
             .gate = 0.1f,
             .notes = kick,
             .step = kSixteenth * 2,
             .envelope = {0.001f, 0.08f, 0.f, 0.05f},
             .volume = 0.7f},
            {.wave = Waveform::Noise,
             .hz = 0,
             .gate = 0.01f,
             .notes = hat,
             .step = kSixteenth * 2,
             .envelope = {0.001f, 0.02f, 0.f, 0.02f},
             .volume = 0.12f,
             .pan = 0.3f}};
}

}  // namespace

// Note tails that run past the last bar wrap to the start, so the loop has no seam.
SynthRecipe MusicRecipe() {
    std::vector<SynthLayer> layers = {Bass(), Arpeggio(), Melody()};
    for (auto& drum : Drums()) layers.push_back(std::move(drum));
    // The length is 4 * 16 * 0.15 = 9.6 s. Raising kBars alone would lengthen the loop without
    // adding melody.
    return {.name = "music",
            .layers = std::move(layers),
            .peak = 0.6f,
            .length = kBars * 16 * kSixteenth,
            .loop = true,
            .channels = 2,
            .seed = 7};
}

}  // namespace Zestora::Scripts::System
