// The sounds the game asks for, read from the audio's record of plays: each effect's clip at the
// moment it happens, the music in a loop, and the mixer levels of the sound switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../zestora/items/SwapWorld.h"
#include "app/GameScene.h"
#include "app/HeadlessLevel.h"
#include "support/FreshStatics.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/system/SoundBase.h"
#include "zestora/system/SoundRecipes.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

using namespace swap_test;

// Builds the clips once, on first use, and shares them between the tests, which each add them to
// engines of their own.
const std::vector<engine::AudioClip>& Clips() {
    static const std::vector<engine::AudioClip> clips = Zestora::Scripts::System::MakeSoundClips();
    return clips;
}

void AddClips(engine::Engine& e) {
    for (const auto& clip : Clips()) e.audio().AddClip(clip);
}

// Clip names in the order in which they were played, repeats included. The record is empty unless
// RecordPlays was switched on beforehand.
std::vector<std::string> Played(engine::Engine& e) {
    std::vector<std::string> names;
    for (const auto& play : e.audio().plays()) names.push_back(play.clip);
    return names;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& n : names) text += (text.empty() ? "" : " ") + n;
    return text;
}

// True when `wanted` appears in `played` in this order (other clips may come between).
bool InOrder(const std::vector<std::string>& played, const std::vector<std::string>& wanted) {
    // The search resumes after each match, so a name wanted twice needs two plays. With "click
    // match fall fall" played, "match fall" is found, while "fall match" fails because no match
    // follows the first fall. An empty wish list is always met.
    auto at = played.begin();
    for (const auto& name : wanted) {
        at = std::find(at, played.end(), name);
        if (at == played.end()) return false;
        ++at;
    }
    return true;
}

// One board, one action on it, and the clips that must and must not be heard. The two lists are
// checked separately: expected clips may have others between them, absent ones must not occur even
// once.
struct SoundCase {
    const char* what;
    std::vector<std::string> rows;
    std::function<void(SwapWorld&)> act;
    std::vector<std::string> expected;  // in this order
    std::vector<std::string> absent;
};

// Activates the boost, then presses and releases on the target square. The frame at the end lets
// the engine handle the input before the caller waits for the board to settle.
void UseBoost(SwapWorld& w, BoostType type, int col, int row) {
    w.Button(type, 1).ActivateBoost();
    w.Press(w.Centre(col, row));
    w.e.input().PointerUp(w.Centre(col, row));
    w.e.RunFrames(1);
}

TEST(GameSounds, EachEffectPlaysItsClipWhenItHappens) {
    // No three equal pieces lie in line here, and swapping the first two makes no run either: the
    // top row becomes 1 0 2 3 and the first two columns begin 1 1 2 and 0 2 3. In the first case
    // below, the swap turns 0 0 1 0 into 0 0 0 1, a run of three.
    const std::vector<std::string> plain = {".0 .1 .2 .3", ".1 .2 .3 .4", ".2 .3 .4 .0", ".3 .4 .0 .1"};
    const std::vector<SoundCase> cases = {
        {"a swap that makes a run: the run goes, the pieces above land",
         {".0 .0 .1 .0", ".1 .2 .3 .4", ".2 .3 .4 .1", ".3 .4 .2 .3"},
         [](SwapWorld& w) { w.Swap(2, 0, 'R'); },
         {"match", "fall"},
         {"wrongMatch"}},
        {"a swap that makes nothing glides back",
         plain,
         [](SwapWorld& w) { w.Swap(0, 0, 'R'); },
         {"wrongMatch"},
         {"match", "fall"}},
        {"a colour bomb swapped with a piece clears the colour",
         {".M .0 .1 .2", ".1 .2 .0 .3", ".0 .3 .2 .1", ".2 .1 .3 .0"},
         [](SwapWorld& w) { w.Swap(0, 0, 'R'); },
         {"colorBombExpl", "fall"},
         {"wrongMatch"}},
        {"a striped piece in a run goes off",
         {".0 .0 .1 .0H", ".1 .2 .3 .4", ".2 .3 .4 .1", ".3 .4 .2 .3"},
         [](SwapWorld& w) { w.Swap(2, 0, 'R'); },
         {"match", "strippedExplosion"},
         {"wrongMatch"}},
        {"a striped piece swapped with a wrapped one",
         {".0H .1P .2 .3", ".1 .2 .3 .4", ".2 .3 .4 .0", ".3 .4 .0 .1"},
         [](SwapWorld& w) { w.Swap(0, 0, 'R'); },
         {"explosion2"},
         {"wrongMatch"}},
        {"the area boost",
         plain,
         [](SwapWorld& w) { UseBoost(w, BoostType::ExplodeArea, 1, 1); },
         {"click", "boostBomb", "destroyPackage"},
         {"boostColorReplace"}},
        {"the one-square boost",
         plain,
         [](SwapWorld& w) { UseBoost(w, BoostType::Bomb, 1, 1); },
         {"click", "boostColorReplace", "destroyPackage"},
         {"boostBomb"}},
        {"no move left on the board", plain, [](SwapWorld& w) { w.lm->NoMatches(); }, {"noMatch"}, {}},
        {"gems are spent", plain, [](SwapWorld& w) { w.wallet->SpendGems(1); }, {"cash"}, {}},
        {"the level is won", plain, [](SwapWorld& w) { w.lm->WinDoSomething(); }, {"complete2"}, {}},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new world, so neither the board nor the record of plays carries over
        // from the one before.
        SwapWorld w(c.rows);
        app::RegisterGameTemplates(w.e);
        AddClips(w.e);
        // Settles before recording starts, so sounds from setting up the board cannot be taken for
        // the action's.
        ASSERT_TRUE(w.Settle());
        w.e.audio().RecordPlays(true);
        c.act(w);
        w.Settle();
        // Runs on for a second after settling, to catch clips that start late and would otherwise
        // escape the absent check.
        w.e.RunSeconds(1);
        const std::vector<std::string> played = Played(w.e);
        EXPECT_TRUE(InOrder(played, c.expected)) << "played: " << Joined(played);
        for (const auto& name : c.absent)
            EXPECT_EQ(std::count(played.begin(), played.end(), name), 0) << name << " in: " << Joined(played);
        // An upper bound only: several pieces can land after one action, and a sound for every
        // landing would pass this limit on a busy board.
        EXPECT_LE(std::count(played.begin(), played.end(), "fall"), 8)
            << "landings close together share one sound";
    }
}

TEST(GameSounds, ATimedLevelStartsWithTheClockSound) {
    // The same board runs under both limits, so the clock sound must come from the kind of limit:
    // once for TIME, not at all for MOVES.
    for (const LIMIT kind : {LIMIT::TIME, LIMIT::MOVES}) {
        SwapWorld w({".0 .1 .2", ".1 .2 .0", ".2 .0 .1"}, kind, 30);
        AddClips(w.e);
        // Recording must be on before GameStart, because the record is read straight after it with
        // no frames run in between.
        w.e.audio().RecordPlays(true);
        w.lm->GameStart();
        const std::vector<std::string> played = Played(w.e);
        EXPECT_EQ(std::count(played.begin(), played.end(), "timeOut"), kind == LIMIT::TIME ? 1 : 0)
            << LIMITName(kind) << ": " << Joined(played);
    }
}

// Root mean square, a measure of loudness that ignores sign: 0.5 and -0.5 give 0.5, where a plain
// mean would give 0. An empty buffer counts as silence and avoids a division by zero.
float Rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float x : samples) sum += static_cast<double>(x) * x;
    return samples.empty() ? 0.f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

TEST(GameSounds, MusicLoopsAndBothSwitchesSetTheirMixerLevels) {
    struct Case {
        int sound, music;
    };
    // The stored switch value is also the mixer level in decibels: 1 is on, and -80 is low enough
    // to be silent. Turning off one at a time shows that neither switch affects the other's group.
    for (const Case c : {Case{1, 1}, Case{-80, 1}, Case{1, -80}}) {
        SCOPED_TRACE("Sound " + std::to_string(c.sound) + ", Music " + std::to_string(c.music));
        // Declared before the engine, so it is destroyed after it; the reset applies to each round
        // of the loop.
        testsupport::FreshStatics reset;
        engine::Engine e;
        e.SetPrefs(engine::Prefs::InMemory());
        // A returning player's switches, not the first launch's.
        e.prefs().SetInt(PrefKeys::Lauched, 1);
        e.prefs().SetInt(PrefKeys::Sound, c.sound);
        e.prefs().SetInt(PrefKeys::Music, c.music);
        // Clips, recording and switches must be in place before the scene loads, because the music
        // starts within the first frames.
        AddClips(e);
        e.audio().RecordPlays(true);
        app::RegisterGame(e, Zestora::Scripts::Core::LevelRequest{1});
        e.LoadSceneNow("game");
        e.RunFrames(3);
        const auto& plays = e.audio().plays();
        const auto music =
            std::find_if(plays.begin(), plays.end(), [](const auto& p) { return p.clip == "music"; });
        ASSERT_NE(music, plays.end());
        EXPECT_TRUE(music->loop);
        EXPECT_EQ(music->group, "MusicVolume");
        // Exactly one play: a second start would lay the music over itself.
        EXPECT_EQ(std::count_if(plays.begin(), plays.end(), [](const auto& p) { return p.clip == "music"; }),
                  1);
        float db = 0;
        ASSERT_TRUE(e.audio().mixer().GetFloat("SoundVolume", db));
        EXPECT_EQ(db, static_cast<float>(c.sound));
        ASSERT_TRUE(e.audio().mixer().GetFloat("MusicVolume", db));
        EXPECT_EQ(db, static_cast<float>(c.music));

        // What comes out: the music alone, then a click alone.
        std::vector<float> loop(2 * 4096), click(2 * 512), fade(2 * 512);
        // Mix counts frames while the buffers count samples, two to a frame, hence 2 * 4096 floats
        // for 4096 frames.
        e.audio().Mix(loop.data(), 4096);
        EXPECT_EQ(Rms(loop) > 0.01f, c.music > 0) << Rms(loop);
        e.audio().StopAll();
        // Mixes one block after StopAll and throws it away, so what is left of the music does not
        // count towards the click's loudness.
        e.audio().Mix(fade.data(), 512);
        Zestora::Scripts::System::SoundBase::PlayClick(e);
        e.audio().Mix(click.data(), 512);
        EXPECT_EQ(Rms(click) > 0.01f, c.sound > 0) << Rms(click);
        // The click is recorded under its group even when sound is off, so silence comes from the
        // mixer level and not from skipping the play.
        EXPECT_EQ(e.audio().plays().back().group, "SoundVolume");
    }
}

}  // namespace
