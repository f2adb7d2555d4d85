/*
 * Runs the lives widget, the wallet and the server time in a real engine and checks how lives and
 * the shared timer move with time on screen and time away. A test stores the old state in the
 * preferences, builds wallet and widget, lets the time arrive and then reads the wallet's static
 * values and the label. Lives, timer and exit time are statics of InitScript, so the order
 * matters: store, build, settle, and start with fresh statics. The full count of lives is 5
 * throughout.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/ui/UiText.h"
#include "support/FreshStatics.h"
#include "zestora/core/CrosssceneData.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/gui/LIFESAddCounter.h"
#include "zestora/system/DateTimeText.h"
#include "zestora/system/ServerTime.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

using namespace std::chrono_literals;
using Zestora::Scripts::Core::CrosssceneData;
using Zestora::Scripts::Core::InitScript;
using Zestora::Scripts::Core::InitScriptSettings;
using Zestora::Scripts::GUI::LIFESAddCounter;
using Zestora::Scripts::System::DateTime;
using Zestora::Scripts::System::DateTimeText;
using Zestora::Scripts::System::ServerTime;

// Fixed start of the device clock. Stored exit times and expected results are worked out from it,
// so outcomes don't depend on the real date.
const DateTime kDeviceNow = DateTimeText::Make(2024, 3, 5, 17, 4, 9);

// 15 * 60 + 60 = 960 seconds. The 60 counts as a whole extra minute, which is why a full timer
// reads 16:00.
constexpr float kInterval = 960;  // the wallet's initial 0 h 15 min 60 s

// A wallet with stored lives, timer and exit time, a lives widget, and a device clock that the
// test can move; the time source starts on it.
class LIFESAddCounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::FreshStatics::Reset();
        // Reads the member on each call, so a test moves the device clock just by assigning
        // deviceNow. It is installed before the ServerTime component exists, so that component
        // starts on the fixed time.
        ServerTime::deviceNowOverride = [this] { return deviceNow; };
        CrosssceneData::totalLevels = 20;
        deviceNow = kDeviceNow;
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{});
        engine_->activeScene().CreateObject("ServerTime").AddComponent<ServerTime>();
    }
    void TearDown() override {
        // The engine goes first, so its components are gone before the statics they share are
        // reset.
        engine_.reset();
        testsupport::FreshStatics::Reset();
    }
    engine::Engine& Engine() { return *engine_; }
    engine::Prefs& Prefs() { return engine_->prefs(); }
    // A failed ASSERT inside a helper leaves only the helper; the calling test carries on and
    // reports its own failures too.
    void ReceiveTime() {
        ASSERT_TRUE(Engine().RunUntil([] { return ServerTime::THIS->dateReceived; }, 10));
    }

    // Writes straight to the preferences. Tests call it before Widget(), so the wallet finds these
    // values when it is created.
    void Store(int lives, float timer, const std::string& exitText) {
        Prefs().SetInt(PrefKeys::Lauched, 1);
        Prefs().SetInt(PrefKeys::Lifes, lives);
        Prefs().SetFloat(PrefKeys::RestLifeTimer, timer);
        Prefs().SetString(PrefKeys::DateOfExit, exitText);
    }
    // Counts back from the fixed kDeviceNow and not from deviceNow, so the text stays the same
    // after a test has moved the clock.
    static std::string Ago(std::chrono::seconds away) { return DateTimeText::Format(kDeviceNow - away); }

    // Creates the wallet before the widget and puts the text renderer on the widget's object
    // before the counter itself. The fixture keeps plain pointers to wallet and label; the scene
    // owns both, so they last no longer than engine_.
    LIFESAddCounter& Widget(InitScriptSettings settings = {}) {
        wallet = &Engine().activeScene().CreateObject("InitScript").AddComponent<InitScript>(settings);
        auto& object = Engine().activeScene().CreateObject("Lifes");
        label = &object.AddComponent<engine::TextRenderer>();
        return object.AddComponent<LIFESAddCounter>();
    }
    // The time arrives, the widget's next frame settles the time away, and one more frame shows
    // the result.
    void Settle() {
        ReceiveTime();
        Engine().RunFrames(2);
    }

    std::unique_ptr<engine::Engine> engine_;
    DateTime deviceNow = kDeviceNow;
    InitScript* wallet = nullptr;
    engine::TextRenderer* label = nullptr;
};

// Each row gives the stored state and what must be left after settling. In the first, 2880 s away
// cover the 500 s left and another 960 s, so 3 lives become 5 and the timer 0. In the second, 1440
// s give one life, and the timer starts at a full 960 and not at the remaining 480. In the third,
// 300 - 100 leaves 200.
TEST_F(LIFESAddCounterTest, CatchUpOnTheFirstServerTime) {
    const struct {
        const char* name;
        int lives;
        float timer;
        std::string exit;
        int livesAfter;
        float timerAfter;
        bool running;
    } cases[] = {
        {"three intervals, two missing: all back", 3, 500, Ago(3 * 960s), 5, 0, false},
        {"one and a half intervals, three missing: one back", 2, 0, Ago(1440s), 3, kInterval, true},
        {"a short absence runs the timer on", 4, 300, Ago(100s), 4, 200, true},
        {"the timer runs out while away", 4, 50, Ago(100s), 5, kInterval, false},
        {"no exit time: nothing passed", 3, 0, "", 3, kInterval, true},
        {"the zero date: nothing passed", 3, 120, DateTimeText::ZeroDateText(), 3, 120, true},
        {"an exit in the future owes nothing", 3, 120, DateTimeText::Format(kDeviceNow + 3600s), 3, 120,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the fixture by hand, so no case inherits statics or preferences from the one
        // before. The framework's own SetUp and TearDown still surround the whole loop.
        TearDown();
        SetUp();
        Store(c.lives, c.timer, c.exit);
        LIFESAddCounter& widget = Widget();
        // A frame before the server time has arrived must not start the timer, as the time away is
        // still unknown.
        Engine().RunFrames(1);
        EXPECT_FALSE(widget.startTimer);
        Settle();
        EXPECT_EQ(InitScript::lifes(), c.livesAfter);
        EXPECT_NEAR(InitScript::RestLifeTimer, c.timerAfter, 0.1f);
        EXPECT_EQ(widget.startTimer, c.running);
        EXPECT_FLOAT_EQ(widget.TotalTimeForRestLife, kInterval);
    }
}

TEST_F(LIFESAddCounterTest, UnreadableExitTimeIsTreatedAsUnset) {
    Store(3, 100, "");
    LIFESAddCounter& widget = Widget();
    // Set on the static after the wallet exists, replacing the empty text that was stored.
    InitScript::DateOfExit = "Tuesday-ish";
    engine::LogCapture log;
    Settle();
    EXPECT_TRUE(log.Contains("LIFESAddCounter: DateOfExit \"Tuesday-ish\" is not a date"));
    EXPECT_TRUE(widget.startTimer);
    EXPECT_EQ(InitScript::lifes(), 3);
    EXPECT_NEAR(InitScript::RestLifeTimer, 100, 0.1f);
    // Settling has also replaced the bad text with one that parses.
    EXPECT_TRUE(DateTimeText::Parse(InitScript::DateOfExit).has_value());
}

// With no ReceiveTime() the 10 s away are not taken off: the timer stays at exactly 125, shown as
// 2 * 60 + 5.
TEST_F(LIFESAddCounterTest, BeforeAnyServerTimeTheStoredTimerIsShownAndDoesNotRun) {
    Store(3, 125, Ago(10s));
    Widget();
    Engine().RunFrames(1);
    EXPECT_FLOAT_EQ(InitScript::RestLifeTimer, 125);
    EXPECT_EQ(label->text, "02:05");
}

TEST_F(LIFESAddCounterTest, TicksEveryFrameAndGivesBackOneLifeAtATime) {
    Store(3, 10, Ago(0s));
    LIFESAddCounter& widget = Widget();
    Settle();
    // The frames run in Settle() take the timer just below 10, and the text drops the fraction.
    EXPECT_EQ(label->text, "00:09");
    ASSERT_TRUE(Engine().RunUntil([] { return InitScript::lifes() == 4; }, 60 * 12));
    EXPECT_NEAR(InitScript::RestLifeTimer, kInterval, 0.1f);
    EXPECT_TRUE(widget.startTimer);
    EXPECT_EQ(label->text, "16:00");
    // One step worth 50 intervals, taken at 4 lives, must stop at the full count of 5.
    widget.TimeCount(50 * kInterval);
    EXPECT_EQ(InitScript::lifes(), 5);
    Engine().RunFrames(2);
    EXPECT_EQ(label->text, "   Full");
    EXPECT_FALSE(widget.startTimer);
}

// The configured hours choose the format, not the time left: with 0 h 90 min, 5399 s read 89:59,
// while 1 h gives three fields. Fractions are cut off, so 59.9 reads 00:59.
TEST_F(LIFESAddCounterTest, TimeTexts) {
    const struct {
        float hours, minutes, seconds;
        float timer;
        const char* text;
    } cases[] = {
        {0, 15, 60, 960, "16:00"},    {0, 15, 60, 59.9f, "00:59"}, {0, 15, 60, 0, "00:00"},
        {0, 90, 0, 5399, "89:59"},    {1, 0, 0, 3600, "01:00:00"}, {1, 0, 0, 3661.5f, "01:01:01"},
        {2, 30, 0, 9000, "02:30:00"},
    };
    Store(2, 0, "");
    Widget();
    for (const auto& c : cases) {
        // The settings change on the live wallet, and the text must follow at the next call
        // without a new widget.
        wallet->TotalTimeForRestLifeHours = c.hours;
        wallet->TotalTimeForRestLifeMin = c.minutes;
        wallet->TotalTimeForRestLifeSec = c.seconds;
        InitScript::RestLifeTimer = c.timer;
        LIFESAddCounter& widget = *Engine().Find("Lifes")->GetComponent<LIFESAddCounter>();
        EXPECT_EQ(widget.TimeLeftText(), c.text) << c.timer;
    }
}

TEST_F(LIFESAddCounterTest, AFullIntervalWithHoursReadsThreeFields) {
    InitScriptSettings settings;
    settings.TotalTimeForRestLifeHours = 1;
    settings.TotalTimeForRestLifeMin = 0;
    settings.TotalTimeForRestLifeSec = 0;
    Store(4, 0, "");
    LIFESAddCounter& widget = Widget(settings);
    Settle();
    EXPECT_FLOAT_EQ(widget.TotalTimeForRestLife, 3600);
    // The frames in Settle() have already taken a little off 3600; the exact value is put back
    // below to read the full hour.
    EXPECT_EQ(label->text, "00:59:59");
    InitScript::RestLifeTimer = 3600;
    EXPECT_EQ(widget.TimeLeftText(), "01:00:00");
}

// Ten intervals away and five seconds on screen both leave the stored 300 untouched, because no
// life is missing.
TEST_F(LIFESAddCounterTest, FullLivesShowFullAndTheTimerDoesNotRun) {
    Store(5, 300, Ago(10 * 960s));
    LIFESAddCounter& widget = Widget();
    Settle();
    Engine().RunSeconds(5);
    EXPECT_EQ(label->text, "   Full");
    EXPECT_TRUE(label->enabled());
    EXPECT_FALSE(widget.startTimer);
    EXPECT_FLOAT_EQ(InitScript::RestLifeTimer, 300);
}

// The 24 hours away must be used up while the lives are full. If they were still owed when a life
// is spent, that life would come straight back; instead a full interval starts.
TEST_F(LIFESAddCounterTest, SpendingALifeAfterAFullLaunchIsNotRefundedByTheOldExit) {
    Store(5, 0, Ago(24h));
    LIFESAddCounter& widget = Widget();
    Settle();
    Engine().RunSeconds(30);
    wallet->SpendLife(1);
    Engine().RunFrames(2);
    EXPECT_EQ(InitScript::lifes(), 4);
    EXPECT_TRUE(widget.startTimer);
    EXPECT_NEAR(InitScript::RestLifeTimer, kInterval, 0.1f);
}

TEST_F(LIFESAddCounterTest, ShownAgainTheWidgetDoesNotCountTheTimeTwice) {
    Store(3, 500, Ago(200s));
    LIFESAddCounter& widget = Widget();
    Settle();
    EXPECT_NEAR(InitScript::RestLifeTimer, 300, 0.1f);
    Engine().RunSeconds(20);
    widget.enabled(false);
    widget.enabled(true);
    // Enabling clears startTimer until the time away has been settled again. Counting the first
    // 200 s twice would leave about 80 instead of 280.
    EXPECT_FALSE(widget.startTimer);
    Engine().RunFrames(2);
    EXPECT_TRUE(widget.startTimer);
    EXPECT_NEAR(InitScript::RestLifeTimer, 280, 0.5f);
    EXPECT_EQ(InitScript::lifes(), 3);
}

TEST_F(LIFESAddCounterTest, PauseAndResumeSettleTheTimeAway) {
    const struct {
        std::chrono::seconds away;
        int livesAfter;
        float timerAfter;
    } cases[] = {{100s, 3, 390}, {3 * 960s, 5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.away.count());
        TearDown();
        SetUp();
        Store(3, 500, Ago(0s));
        LIFESAddCounter& widget = Widget();
        Settle();
        Engine().RunSeconds(10);
        Engine().app().NotifyPause(true);
        const std::string exitText = Prefs().GetString(PrefKeys::DateOfExit);
        // The device clock has stood still, so the 10 s in the stored exit come from the server
        // time running on with the game.
        EXPECT_EQ(DateTimeText::Parse(exitText), kDeviceNow + 10s);
        // Moves the clock to the stored exit plus the absence. For 100 s the timer gets to 500 -
        // 10 - 100 = 390; for 2880 s both missing lives return and it ends at 0.
        deviceNow = kDeviceNow + 10s + c.away;
        Engine().app().NotifyPause(false);
        EXPECT_FALSE(widget.startTimer);
        ASSERT_TRUE(Engine().RunUntil(
            [&] { return InitScript::lifes() == c.livesAfter && !label->text.empty(); }, 10));
        Engine().RunFrames(2);
        EXPECT_EQ(InitScript::lifes(), c.livesAfter);
        EXPECT_NEAR(InitScript::RestLifeTimer, c.timerAfter, 0.5f);
    }
}

TEST_F(LIFESAddCounterTest, QuitStoresTheServerTimeNow) {
    Store(3, 500, Ago(0s));
    Widget();
    Settle();
    Engine().RunSeconds(120);
    Engine().app().NotifyQuit();
    const std::optional<DateTime> stored = DateTimeText::Parse(Prefs().GetString(PrefKeys::DateOfExit));
    ASSERT_TRUE(stored.has_value());
    // Again the device clock is not moved: the 120 s are game time added to the received time.
    EXPECT_NEAR(static_cast<double>((*stored - kDeviceNow).count()), 120.0, 1.0);
}

// The map's header and an open life shop: both show the time, and the shared timer runs once.
TEST_F(LIFESAddCounterTest, TwoWidgetsOnScreenRunTheTimerOnceAndShowTheSameTime) {
    Store(3, 300, Ago(0s));
    LIFESAddCounter& header = Widget();
    auto& shop = Engine().activeScene().CreateObject("ShopTimer");
    auto& shopText = shop.AddComponent<engine::UiText>();
    shop.AddComponent<LIFESAddCounter>();
    Settle();
    ASSERT_TRUE(header.startTimer);
    const float before = InitScript::RestLifeTimer;
    Engine().RunSeconds(10);
    // If both widgets ticked the shared timer, it would lose 20 s here.
    EXPECT_NEAR(InitScript::RestLifeTimer, before - 10, 0.1f);
    EXPECT_EQ(shopText.text, label->text);
    // 300 less 10 s and a few frames lies right at 290, so either side of 04:50 is accepted.
    EXPECT_TRUE(shopText.text == "04:49" || shopText.text == "04:50") << shopText.text;
}

}  // namespace
