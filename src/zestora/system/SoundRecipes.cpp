/*
 * Describes the game's sound effects as small stacks of synth layers and renders them, together
 * with the music phrase, into audio clips. Each builder returns plain data; no sound is computed
 * until MakeSoundClips passes the recipes to the synth. Layers in a recipe share one time line,
 * and a layer's delay moves its start along it. The recipe names are the link to the players: they
 * equal the default clip names in SoundBase and MusicBase, so a rename has to be made on both
 * sides.
 */
#include "zestora/system/SoundRecipes.h"

#include <string>
#include <utility>

#include "engine/audio/Synth.h"
#include "zestora/system/MusicRecipe.h"

namespace Zestora::Scripts::System {
namespace {

using engine::kHold;
using engine::kRest;
using engine::SynthRecipe;
using engine::Waveform;

// Step markers for the note lists. They are not pitches, but each still takes one step of time.
constexpr float H = kHold;
constexpr float R = kRest;

// Turns a MIDI note number into the frequency a layer's hz expects. Twelve notes double it: 69 is
// 440 Hz, 81 is 880 Hz.
[[nodiscard]] float Midi(int note) {
    return engine::MidiToHz(note);
}

// A sine dropping from 2200 to 1400 Hz gives the click its pitch, and a 4 ms grain of noise gives
// it a hard edge. Both gates are very short because a click accompanies every button press.
[[nodiscard]] SynthRecipe Click() {
    return {.name = "click",
            .layers = {{.wave = Waveform::Sine,
                        .hz = 2200,
                        .endHz = 1400,
                        .gate = 0.012f,
                        .envelope = {0.001f, 0.008f, 0.3f, 0.02f}},
                       {.wave = Waveform::Noise,
                        .hz = 0,
                        .gate = 0.004f,
                        .envelope = {0.0005f, 0.003f, 0.f, 0.004f},
                        .cutoffHz = 7000,
                        .volume = 0.4f}},
            .peak = 0.5f};
}

// The two tonal layers wait 0.02 s, exactly the gate of the opening noise, so the rattle comes
// first and the chime follows. The chime steps up five semitones, from note 83 to 88, with the
// second note at 0.02 + 0.07 = 0.09 s. The sine doubles it an octave higher, from 95 to 100.
[[nodiscard]] SynthRecipe Cash() {
    return {.name = "cash",
            .layers = {{.wave = Waveform::Noise,
                        .hz = 0,
                        .gate = 0.02f,
                        .envelope = {0.001f, 0.02f, 0.f, 0.01f},
                        .cutoffHz = 9000,
                        .volume = 0.5f},
                       {.wave = Waveform::Square,
                        .hz = Midi(83),
                        .delay = 0.02f,
                        .gate = 0.06f,
                        .notes = {0, 5},
                        .step = 0.07f,
                        .envelope = {0.002f, 0.08f, 0.4f, 0.25f},
                        .cutoffHz = 5000,
                        .volume = 0.35f},
                       {.wave = Waveform::Sine,
                        .hz = Midi(95),
                        .delay = 0.02f,
                        .gate = 0.06f,
                        .notes = {0, 5},
                        .step = 0.07f,
                        .envelope = {0.002f, 0.1f, 0.3f, 0.35f},
                        .volume = 0.3f}}};
}

// Two equal offsets repeat the same pitch, which makes a double buzz at 0 and 0.12 s. The layers
// are slightly out of tune on purpose: 180 against 185 Hz beats about five times a second and
// roughens the tone. Bringing them to one frequency would lose that.
[[nodiscard]] SynthRecipe WrongMatch() {
    return {.name = "wrongMatch",
            .layers = {{.wave = Waveform::Square,
                        .hz = 180,
                        .endHz = 150,
                        .gate = 0.09f,
                        .notes = {0, 0},
                        .step = 0.12f,
                        .envelope = {0.004f, 0.03f, 0.7f, 0.04f},
                        .cutoffHz = 1200},
                       {.wave = Waveform::Saw,
                        .hz = 185,
                        .endHz = 152,
                        .gate = 0.09f,
                        .notes = {0, 0},
                        .step = 0.12f,
                        .envelope = {0.004f, 0.03f, 0.7f, 0.04f},
                        .cutoffHz = 1500,
                        .volume = 0.5f}},
            .peak = 0.45f};
}

// A soft "no": the pitch falls five semitones after 0.13 s, from note 72 to 67. Only the triangle
// also bends, by one semitone; the sine an octave below keeps its pitch steady.
[[nodiscard]] SynthRecipe NoMatch() {
    return {.name = "noMatch",
            .layers = {{.wave = Waveform::Triangle,
                        .hz = Midi(72),
                        .endHz = Midi(71),
                        .gate = 0.08f,
                        .notes = {0, -5},
                        .step = 0.13f,
                        .envelope = {0.003f, 0.06f, 0.4f, 0.1f}},
                       {.wave = Waveform::Sine,
                        .hz = Midi(60),
                        .gate = 0.08f,
                        .notes = {0, -5},
                        .step = 0.13f,
                        .envelope = {0.003f, 0.06f, 0.4f, 0.1f},
                        .volume = 0.6f}}};
}

[[nodiscard]] SynthRecipe TimeOut() {
    // Three semitone steps down, then the last note is held for two more steps. With 0.22 s a
    // step, it starts at 0.66 s and the whole list lasts 6 * 0.22 = 1.32 s. Both layers use this
    // list, an octave apart (67 and 55), so they change notes together.
    const std::vector<float> wah = {0, -1, -2, -3, H, H};
    return {.name = "timeOut",
            .layers = {{.wave = Waveform::Saw,
                        .hz = Midi(67),
                        .gate = 0.17f,
                        .notes = wah,
                        .step = 0.22f,
                        .envelope = {0.02f, 0.05f, 0.8f, 0.08f},
                        .cutoffHz = 1800,
                        .cutoffEndHz = 600},
                       {.wave = Waveform::Triangle,
                        .hz = Midi(55),
                        .gate = 0.17f,
                        .notes = wah,
                        .step = 0.22f,
                        .envelope = {0.02f, 0.05f, 0.8f, 0.08f},
                        .volume = 0.5f}}};
}

// All three layers start at once and sweep downward: the saw falls to a tenth of its pitch, the
// noise darkens as its cutoff drops from 6000 to 400 Hz, and the sine adds a low thump beneath
// them.
[[nodiscard]] SynthRecipe StrippedExplosion() {
    return {.name = "strippedExplosion",
            .layers = {{.wave = Waveform::Saw,
                        .hz = 1500,
                        .endHz = 150,
                        .gate = 0.25f,
                        .envelope = {0.002f, 0.1f, 0.5f, 0.15f},
                        .cutoffHz = 5000,
                        .cutoffEndHz = 800},
                       {.wave = Waveform::Noise,
                        .hz = 0,
                        .gate = 0.2f,
                        .envelope = {0.001f, 0.1f, 0.3f, 0.2f},
                        .cutoffHz = 6000,
                        .cutoffEndHz = 400,
                        .volume = 0.7f},
                       {.wave = Waveform::Sine,
                        .hz = 160,
                        .endHz = 50,
                        .gate = 0.15f,
                        .envelope = {0.002f, 0.05f, 0.6f, 0.1f},
                        .volume = 0.8f}}};
}

// A build-up followed by a blast. The saw climbs three octaves, 220 to 1760 Hz, while a major
// chord runs up two octaves from 0.1 s. Noise and low sine enter at 0.25 s, before the saw's 0.3 s
// gate closes, so there is no gap between the two halves. The last chord note starts at 0.1 + 6 *
// 0.04 = 0.34 s, over the blast. Changing one delay means checking the others.
[[nodiscard]] SynthRecipe ColorBombExplosion() {
    return {.name = "colorBombExpl",
            .layers = {{.wave = Waveform::Saw,
                        .hz = 220,
                        .endHz = 1760,
                        .gate = 0.3f,
                        .envelope = {0.01f, 0.1f, 0.7f, 0.2f},
                        .cutoffHz = 3000,
                        .cutoffEndHz = 8000,
                        .volume = 0.5f},
                       {.wave = Waveform::Triangle,
                        .hz = Midi(81),
                        .delay = 0.1f,
                        .gate = 0.05f,
                        .notes = {0, 4, 7, 12, 16, 19, 24},
                        .step = 0.04f,
                        .envelope = {0.002f, 0.03f, 0.5f, 0.12f},
                        .volume = 0.5f},
                       {.wave = Waveform::Noise,
                        .hz = 0,
                        .delay = 0.25f,
                        .gate = 0.35f,
                        .envelope = {0.002f, 0.15f, 0.4f, 0.3f},
                        .cutoffHz = 4000,
                        .cutoffEndHz = 300,
                        .volume = 0.6f},
                       {.wave = Waveform::Sine,
                        .hz = 110,
                        .endHz = 40,
                        .delay = 0.25f,
                        .gate = 0.25f,
                        .envelope = {0.002f, 0.1f, 0.6f, 0.2f},
                        .volume = 0.8f}}};
}

// The clip is looked up as "explosion2", not by the function's name, so that string is the one to
// keep. Two noise layers of different brightness form the body, over a sine sinking from 90 to 35
// Hz.
[[nodiscard]] SynthRecipe Explosion() {
    return {.name = "explosion2",
            .layers = {{.wave = Waveform::Noise,
                        .hz = 0,
                        .gate = 0.3f,
                        .envelope = {0.002f, 0.15f, 0.5f, 0.35f},
                        .cutoffHz = 3500,
                        .cutoffEndHz = 150},
                       {.wave = Waveform::Noise,
                        .hz = 300,
                        .gate = 0.2f,
                        .envelope = {0.002f, 0.1f, 0.3f, 0.2f},
                        .cutoffHz = 1500,
                        .volume = 0.5f},
                       {.wave = Waveform::Sine,
                        .hz = 90,
                        .endHz = 35,
                        .gate = 0.3f,
                        .envelope = {0.002f, 0.1f, 0.6f, 0.2f}}}};
}

// The heaviest effect: it has the longest gate here, 0.5 s, and the highest peak written out in
// these recipes, 0.8. The square's cutoff of 400 Hz leaves mostly its lowest harmonics (70, 210
// and 350 Hz at the start), so it thickens the bass without buzzing.
[[nodiscard]] SynthRecipe BoostBomb() {
    return {.name = "boostBomb",
            .layers = {{.wave = Waveform::Sine,
                        .hz = 130,
                        .endHz = 30,
                        .gate = 0.5f,
                        .envelope = {0.002f, 0.2f, 0.6f, 0.4f}},
                       {.wave = Waveform::Noise,
                        .hz = 0,
                        .gate = 0.45f,
                        .envelope = {0.001f, 0.2f, 0.5f, 0.5f},
                        .cutoffHz = 2500,
                        .cutoffEndHz = 80,
                        .volume = 0.9f},
                       {.wave = Waveform::Square,
                        .hz = 70,
                        .endHz = 30,
                        .gate = 0.3f,
                        .envelope = {0.002f, 0.1f, 0.5f, 0.2f},
                        .cutoffHz = 400,
                        .volume = 0.3f}},
            .peak = 0.8f};
}

[[nodiscard]] SynthRecipe BoostColorReplace() {
    // Nine rising notes over two octaves. The triangle starts its last one at 8 * 0.035 = 0.28 s,
    // just inside the 0.3 s gate of the noise behind it. The sine plays the same list an octave
    // higher and 0.0175 s late, which is half a step, so its notes fall between the triangle's. A
    // new step length needs a new delay.
    const std::vector<float> rise = {0, 4, 7, 11, 12, 16, 19, 23, 24};
    return {.name = "boostColorReplace",
            .layers = {{.wave = Waveform::Triangle,
                        .hz = Midi(72),
                        .gate = 0.06f,
                        .notes = rise,
                        .step = 0.035f,
                        .envelope = {0.002f, 0.03f, 0.6f, 0.15f},
                        .volume = 0.6f},
                       {.wave = Waveform::Sine,
                        .hz = Midi(84),
                        .delay = 0.0175f,
                        .gate = 0.06f,
                        .notes = rise,
                        .step = 0.035f,
                        .envelope = {0.002f, 0.03f, 0.6f, 0.15f},
                        .volume = 0.3f},
                       {.wave = Waveform::Noise,
                        .hz = 0,
                        .gate = 0.3f,
                        .envelope = {0.05f, 0.1f, 0.2f, 0.2f},
                        .cutoffHz = 9000,
                        .volume = 0.1f}}};
}

// Three gates of different length make the crunch: a bright 0.03 s snap, a square falling from 220
// to 60 Hz for 0.1 s, and darkening noise that lasts longest at 0.12 s.
[[nodiscard]] SynthRecipe DestroyPackage() {
    return {.name = "destroyPackage",
            .layers = {{.wave = Waveform::Noise,
                        .hz = 900,
                        .gate = 0.12f,
                        .envelope = {0.001f, 0.05f, 0.4f, 0.1f},
                        .cutoffHz = 3000,
                        .cutoffEndHz = 500},
                       {.wave = Waveform::Square,
                        .hz = 220,
                        .endHz = 60,
                        .gate = 0.1f,
                        .envelope = {0.001f, 0.04f, 0.5f, 0.06f},
                        .cutoffHz = 1500,
                        .volume = 0.5f},
                       {.wave = Waveform::Noise,
                        .hz = 0,
                        .gate = 0.03f,
                        .envelope = {0.001f, 0.02f, 0.2f, 0.02f},
                        .cutoffHz = 8000,
                        .volume = 0.4f}}};
}

// Plays one tune in three parallel octaves. The root is a frequency, not a note number, which is
// why halving and doubling it shifts by an octave; callers convert with Midi first. The gate
// scales with the step, so notes stay separated at either tempo: a step of 0.12 s gives a gate of
// 0.096 s. The list is copied into each layer because all three need it, while the name is used
// once and can be moved.
[[nodiscard]] SynthRecipe Fanfare(std::string name, float root, std::vector<float> notes, float step) {
    return {.name = std::move(name),
            .layers = {{.wave = Waveform::Square,
                        .hz = root,
                        .gate = step * 0.8f,
                        .notes = notes,
                        .step = step,
                        .envelope = {0.005f, 0.05f, 0.7f, 0.2f},
                        .cutoffHz = 3500,
                        .volume = 0.5f},
                       {.wave = Waveform::Triangle,
                        .hz = root / 2,
                        .gate = step * 0.8f,
                        .notes = notes,
                        .step = step,
                        .envelope = {0.005f, 0.05f, 0.8f, 0.25f},
                        .volume = 0.6f},
                       {.wave = Waveform::Sine,
                        .hz = root * 2,
                        .gate = step * 0.8f,
                        .notes = notes,
                        .step = step,
                        .envelope = {0.005f, 0.1f, 0.4f, 0.3f},
                        .volume = 0.2f}}};
}

// The sine glides up a fifth, 880 to 1320 Hz, a ratio of 3 to 2. The quieter triangle has both
// ends doubled, which adds shine an octave above.
[[nodiscard]] SynthRecipe Match() {
    return {.name = "match",
            .layers = {{.wave = Waveform::Sine,
                        .hz = 880,
                        .endHz = 1320,
                        .gate = 0.04f,
                        .envelope = {0.002f, 0.04f, 0.3f, 0.08f}},
                       {.wave = Waveform::Triangle,
                        .hz = 1760,
                        .endHz = 2640,
                        .gate = 0.03f,
                        .envelope = {0.002f, 0.03f, 0.3f, 0.06f},
                        .volume = 0.3f}},
            .peak = 0.6f};
}

// A glide down one octave, 500 to 250 Hz, over a little dull noise. Its peak of 0.4 is the lowest
// written out in these recipes, keeping it behind the other effects.
[[nodiscard]] SynthRecipe Fall() {
    return {.name = "fall",
            .layers = {{.wave = Waveform::Triangle,
                        .hz = 500,
                        .endHz = 250,
                        .gate = 0.08f,
                        .envelope = {0.005f, 0.04f, 0.4f, 0.06f},
                        .volume = 0.8f},
                       {.wave = Waveform::Noise,
                        .hz = 0,
                        .gate = 0.06f,
                        .envelope = {0.01f, 0.03f, 0.3f, 0.04f},
                        .cutoffHz = 1500,
                        .volume = 0.2f}},
            .peak = 0.4f};
}

// A whoosh: the noise gets brighter, from 800 to 4000 Hz, and its slow 0.03 s attack avoids a
// click at the start. The sine rises one octave with it.
[[nodiscard]] SynthRecipe Swap() {
    return {.name = "swap",
            .layers = {{.wave = Waveform::Noise,
                        .hz = 0,
                        .gate = 0.1f,
                        .envelope = {0.03f, 0.04f, 0.6f, 0.06f},
                        .cutoffHz = 800,
                        .cutoffEndHz = 4000},
                       {.wave = Waveform::Sine,
                        .hz = 350,
                        .endHz = 700,
                        .gate = 0.08f,
                        .envelope = {0.01f, 0.03f, 0.5f, 0.05f},
                        .volume = 0.3f}},
            .peak = 0.5f};
}

}  // namespace

std::vector<SynthRecipe> SoundRecipes() {
    // Both fanfares end on note 84: the first as 72 + 12, the second as 67 + 17. Their closing
    // holds count as steps, so the lists last 6 * 0.12 = 0.72 s and 10 * 0.1 = 1 s. The music
    // comes last and is the only recipe here that sets the loop flag.
    return {Click(),
            Cash(),
            WrongMatch(),
            NoMatch(),
            TimeOut(),
            StrippedExplosion(),
            ColorBombExplosion(),
            Explosion(),
            BoostBomb(),
            BoostColorReplace(),
            DestroyPackage(),
            Fanfare("complete1", Midi(72), {0, 4, 7, 12, H, H}, 0.12f),
            Fanfare("complete2", Midi(67), {0, 5, 9, 12, 9, 12, 17, H, H, H}, 0.1f),
            Match(),
            Fall(),
            Swap(),
            MusicRecipe()};
}

std::vector<engine::AudioClip> MakeSoundClips() {
    std::vector<engine::AudioClip> clips;
    // Clips come out in the order of the recipes. Nothing is kept between calls: each call renders
    // the whole set again, including the 9.6 s of music.
    for (const auto& recipe : SoundRecipes()) clips.push_back(engine::Synth::Make(recipe));
    return clips;
}

}  // namespace Zestora::Scripts::System
