/*
 * Runs the SDL backend against a driver name that does not exist, the default driver and SDL's
 * dummy driver, chosen through an environment variable that must be set before
 * MakeSdlAudioBackend. Clips are played on an Audio, and the backend, when it opens, drives that
 * Audio from its own thread. The tests also destroy the two in either order.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Keeps its own copy of the old value, since setenv may invalidate the string getenv returned. The
// name is only pointed to, so it must outlive the object; literals do.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // A variable that was unset is removed again, which is not the same as leaving it empty.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SdlAudioBackend, MissingDriverLogsOnceAndStaysSilent) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    Audio audio;
    auto backend = MakeSdlAudioBackend(audio);
    ASSERT_NE(backend, nullptr);
    EXPECT_FALSE(backend->IsOpen());
    EXPECT_EQ(log.Count("Audio: no sound device"), 1u);
    const auto voice = audio.PlayOneShot(AudioClip("tick", 1, {0.1f, 0.1f}));
    EXPECT_TRUE(audio.IsPlaying(voice));
}

TEST(SdlAudioBackend, DefaultDriverOpensOrLogsOneLine) {
    LogCapture log;
    Audio audio;
    auto backend = MakeSdlAudioBackend(audio);
    EXPECT_EQ(log.Count("Audio: no sound device"), backend->IsOpen() ? 0u : 1u);
    audio.PlayOneShot(Synth::Make({.layers = {{.gate = 0.01f}}}));
    // With the backend gone, this thread may call Mix itself; 32 frames of two samples fill the 64
    // floats.
    backend.reset();
    std::vector<float> out(64);
    audio.Mix(out.data(), 32);
}

TEST(SdlAudioBackend, DummyDriverMixesOnItsThread) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Audio audio;
    auto backend = MakeSdlAudioBackend(audio);
    if (!backend->IsOpen()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    const auto clip = Synth::Make({.layers = {{.gate = 0.02f}}});
    const auto voice = audio.PlayOneShot(clip);
    // The clip ends only if the backend's thread mixes it, so the wait is bounded: a stalled
    // device fails the test after five seconds instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (audio.IsPlaying(voice) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST(SdlAudioBackend, AudioMayGoFirst) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto audio = std::make_unique<Audio>();
    auto backend = MakeSdlAudioBackend(*audio);
    audio->Play(Synth::Make({.layers = {{.gate = 0.02f}}}), true, 1.f, "MusicVolume");
    audio.reset();
    EXPECT_FALSE(backend->IsOpen());
}

}  // namespace
}  // namespace engine
