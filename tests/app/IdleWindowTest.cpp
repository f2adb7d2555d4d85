// A still level in the window loop, on the virtual clock: once the hint rests the loop waits
// instead of drawing, and the player's touch brings the picture back at once.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/GameScene.h"
#include "app/HeadlessLevel.h"
#include "app/IdlePacer.h"
#include "app/WindowLoop.h"
#include "engine/Engine.h"
#include "engine/render/RenderBackend.h"
#include "support/FreshStatics.h"
#include "zestora/core/GameState.h"
#include "zestora/core/LevelManager.h"

namespace {

using Zestora::Scripts::Core::GameState;
using Zestora::Scripts::Core::LevelManager;

// A window that draws nothing: it counts pictures, and its waits pass at once on the virtual
// clock, each as long as asked. A touch queued by the test is fed on the next poll.
class StillWindow final : public engine::RenderBackend {
public:
    long draws = 0;
    std::vector<double> waits;
    bool tapQueued = false;
    engine::Vector2 tapAt{270, 600};

    void Draw(const engine::DrawList&, const engine::Camera2D&, engine::Color) override { ++draws; }
    void Present() override {}
    [[nodiscard]] engine::Vector2 Size() const override { return {540, 960}; }
    [[nodiscard]] int LoadImage(const std::filesystem::path&) override { return 0; }
    [[nodiscard]] int CreateImage(int, int, std::span<const std::uint8_t>) override { return ++images_; }
    void DestroyImage(int) override {}
    [[nodiscard]] engine::Vector2 MeasureText(std::string_view text, float sizePx, bool) override {
        return {static_cast<float>(text.size()) * sizePx * 0.5f, sizePx};
    }
    [[nodiscard]] bool SavePng(const std::filesystem::path&) override { return false; }
    // A queued touch: pressed on one poll, let go on the next.
    void PollEvents(engine::Input& input) override {
        if (pressed_) {
            input.PointerUp(tapAt);
            pressed_ = false;
        }
        if (tapQueued) {
            input.PointerDown(tapAt);
            tapQueued = false;
            pressed_ = true;
        }
    }
    double WaitEvents(double seconds) override {
        waits.push_back(seconds);
        return seconds;
    }

private:
    int images_ = 0;
    bool pressed_ = false;
};

// What the loop did in a stretch of virtual time.
struct Stretch {
    long framesRun = 0, draws = 0, waits = 0;
};

class IdleWindow : public ::testing::Test {
protected:
    void SetUp() override {
        engine_.SetPrefs(engine::Prefs::InMemory());
        engine_.input().Resize({540, 960});
        auto window = std::make_unique<StillWindow>();
        window_ = window.get();
        engine_.graphics().SetBackend(std::move(window));
        app::RegisterGame(engine_, Zestora::Scripts::Core::LevelRequest{1});
        engine_.LoadSceneNow("game");
    }
    void TearDown() override { engine_.graphics().SetBackend(nullptr); }

    // Runs the window loop for `seconds` of virtual time.
    Stretch Run(double seconds) {
        const double end = engine_.clock().unscaledTime() + seconds;
        const long draws = window_->draws;
        const std::size_t waits = window_->waits.size();
        app::WindowOptions options;
        options.driver = [end](engine::Engine& e, engine::RenderBackend&) {
            return e.clock().unscaledTime() >= end ? app::DriverVerdict::Quit : app::DriverVerdict::MaySleep;
        };
        const app::WindowStats stats = app::RunWindowFrames(engine_, *window_, options);
        return {stats.framesRun, window_->draws - draws, static_cast<long>(window_->waits.size() - waits)};
    }

    testsupport::FreshStatics reset_;
    engine::Engine engine_;
    StillWindow* window_ = nullptr;
};

TEST_F(IdleWindow, AStillLevelDrawsNothingOnceTheHintRestsAndDrawsAgainOnATouch) {
    ASSERT_TRUE(engine_.RunUntil(
        [] { return LevelManager::THIS && LevelManager::THIS->gameStatus() == GameState::Playing; },
        60 * 30));
    const Stretch settling = Run(20);
    EXPECT_GT(settling.draws, 60) << "the level comes in and the hint pulses";

    const Stretch still = Run(30);
    EXPECT_EQ(still.draws, 0) << "nothing moves once the hint rests";
    EXPECT_GT(still.waits, 0);
    // Only the move finder's timers wake the loop: a few frames a second at most, not 60.
    EXPECT_LT(still.framesRun, 30 * 5) << still.framesRun << " frames in 30 s";

    window_->tapQueued = true;
    const Stretch touched = Run(0.5);
    EXPECT_GT(touched.draws, 0) << "the touch on the board is drawn at once";
}

TEST(IdlePacer, WaitsOnlyOnAStillPictureWithNothingPressed) {
    struct Case {
        const char* name;
        app::IdlePacer::Frame frame;
        bool waits;
    };
    const app::IdlePacer::Frame still{.drawn = false, .inputIdle = true, .secondsUntilBusy = 0.5};
    auto with = [still](auto change) {
        app::IdlePacer::Frame f = still;
        change(f);
        return f;
    };
    for (const Case& c :
         {Case{"still", still, true}, Case{"drawn", with([](auto& f) { f.drawn = true; }), false},
          Case{"pressed", with([](auto& f) { f.inputIdle = false; }), false},
          Case{"keptAwake", with([](auto& f) { f.keepAwake = true; }), false},
          Case{"dueNow", with([](auto& f) { f.secondsUntilBusy = 0; }), false}}) {
        app::IdlePacer pacer;
        for (int i = 0; i < app::IdlePacer::kStillFramesBeforeSleep - 1; ++i)
            EXPECT_EQ(pacer.After(still), 0) << c.name << ": a few still frames first";
        EXPECT_EQ(pacer.After(c.frame) > 0, c.waits) << c.name;
    }
}

TEST(IdlePacer, WaitsUntilTheNextTimerButLooksForAnswersAndNeverSleepsForever) {
    app::IdlePacer pacer;
    const app::IdlePacer::Frame still{.secondsUntilBusy = 0.75};
    for (int i = 0; i < app::IdlePacer::kStillFramesBeforeSleep - 1; ++i) (void)pacer.After(still);
    EXPECT_DOUBLE_EQ(pacer.After(still), 0.75);
    pacer.Woke();
    EXPECT_EQ(pacer.After(still), 0) << "the frame after a wait is followed by one more";
    EXPECT_DOUBLE_EQ(pacer.After(still), 0.75);
    EXPECT_DOUBLE_EQ(pacer.After({.secondsUntilBusy = 0.75, .netBusy = true}), app::IdlePacer::kNetPoll);
    EXPECT_DOUBLE_EQ(pacer.After({.secondsUntilBusy = 1e9}), app::IdlePacer::kLongestWait);
}

}  // namespace
