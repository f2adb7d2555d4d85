/*
 * Checks how a countdown gets its state from a start time stored in the preferences and from the
 * server time that arrives some frames later. The fixture ties the device clock to the engine's
 * virtual clock and collects the two notices of the countdown: CountdownChange fills changes,
 * CountdownOver raises overs. A test stores the start first, then creates the countdown and runs
 * frames until the first time has been judged. From then on it can look at the state, the time
 * left, the log or the stored text.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "support/FreshStatics.h"
#include "tavorin/common/Countdown.h"
#include "zestora/system/ServerTime.h"

namespace {

using Zestora::Scripts::System::DateTime;
using Zestora::Scripts::System::DateTimeText;
using Zestora::Scripts::System::ServerTime;

constexpr const char* kKey = "TestCountdown";

// A scene with a time source on the device clock, which starts at `start` and runs with the
// engine's virtual clock.
class CountdownTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServerTime::deviceNowOverride = [this] {
            // The cast drops the fraction, so after 3.7 virtual seconds the device shows 17:06:03.
            return deviceStart + std::chrono::seconds(static_cast<long long>(engine.clock().time()));
        };
        engine.activeScene().CreateObject("ServerTime").AddComponent<ServerTime>();
    }

    // The key, the span and the listeners are set once the component exists, so the caller must
    // not run a frame before this returns.
    Countdown& Create(double seconds) {
        Countdown& c = engine.activeScene().CreateObject("Countdown").AddComponent<Countdown>();
        c.CountdownSeconds = seconds;
        c.PreferenceKey = kKey;
        c.CountdownChange.Add([this](std::string h, std::string m, std::string s) {
            changes.emplace_back(std::move(h), std::move(m), std::move(s));
        });
        c.CountdownOver.Add([this] { ++overs; });
        return c;
    }
    // Runs until the first server time has been judged, then lets the other fetches of the
    // start (the time source's own two and the countdown's first-frame one) arrive too.
    void RunUntilJudged(Countdown& c) {
        // Either notice means that a time was judged: a change when time is left, an end when none
        // is.
        ASSERT_TRUE(engine.RunUntil([&] { return !changes.empty() || overs > 0; }, 30));
        engine.RunFrames(3);
        EXPECT_NE(c.canHarves, Countdown::kRestartRequested);
    }

    DateTime deviceStart = DateTimeText::Make(2024, 3, 5, 17, 6, 0);
    // Declared before the engine, so it is built earlier and destroyed later, and the engine's
    // whole life lies within it.
    testsupport::FreshStatics fresh_;
    engine::Engine engine{engine::EngineOptions{}};
    std::vector<std::tuple<std::string, std::string, std::string>> changes;
    int overs = 0;
};

// Started at 17:04:09 for 300 s, it ends at 17:09:09: a restart at 17:06:00 has 3 min 9 s left.
TEST_F(CountdownTest, ResumesAfterARestartWithTheTimeLeft) {
    engine.prefs().SetString(kKey, "2024-03-05 17:04:09");
    engine::LogCapture log;
    Countdown& c = Create(300);
    RunUntilJudged(c);
    EXPECT_EQ(c.canHarves, Countdown::kCounting);
    EXPECT_EQ(overs, 0);
    ASSERT_FALSE(changes.empty());
    // The parts are plain numbers without leading zeros: "9", not "09".
    EXPECT_EQ(changes.back(), std::make_tuple("0", "3", "9"));
    // From 17:04:09 to 17:06:00 is 111 s, and 300 - 111 = 189.
    EXPECT_NEAR(c.countdownF, 189.0f, 0.1f);
    EXPECT_EQ(c.lastHarvestTime, DateTimeText::Make(2024, 3, 5, 17, 4, 9));
    EXPECT_TRUE(log.Contains("lastHarvestTimeStr:2024-03-05 17:04:09"));
    EXPECT_TRUE(log.Contains(std::string(kKey) + "倒计时"));
    EXPECT_TRUE(log.Contains("倒计时:189"));
}

TEST_F(CountdownTest, FirstFrameAsksForAFreshTime) {
    engine::LogCapture log;
    Countdown& c = Create(300);
    engine.RunFrames(1);
    // Nothing is stored, and a single frame already leads to the over state and its log line.
    EXPECT_EQ(c.canHarves, Countdown::kOver);
    EXPECT_TRUE(log.Contains("Timer1 is up !!! time=$"));
}

TEST_F(CountdownTest, TicksAboutOnceASecondAndEndsOnTime) {
    engine.prefs().SetString(kKey, "2024-03-05 17:04:09");
    Countdown& c = Create(300);
    RunUntilJudged(c);
    const double judgedAt = engine.clock().time();
    // Drops the notice of the judging itself (3 min 9 s), so that index 0 is the first tick.
    changes.clear();
    engine.RunSeconds(3.5);
    // Ticks come slightly more than a second apart, so three fit into 3.5 s and a fourth does not.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0], std::make_tuple("0", "3", "8"));
    // Each notice comes a frame more than a second after the last, so the seconds drift a little.
    EXPECT_EQ(std::get<1>(changes[2]), "3");
    EXPECT_LT(std::stoi(std::get<2>(changes[2])), std::stoi(std::get<2>(changes[1])));
    // Without drift the three ticks would read 8, 7 and 6; the bound of 5 leaves room for one lost
    // second.
    EXPECT_GE(std::stoi(std::get<2>(changes[2])), 5);
    ASSERT_TRUE(engine.RunUntil([&] { return overs > 0; }, 60 * 200));
    // The tolerance covers the frames run after the judging and the drift of the ticks.
    EXPECT_NEAR(engine.clock().time() - judgedAt, 189.0, 1.5);
    EXPECT_EQ(c.canHarves, Countdown::kOver);
    EXPECT_EQ(std::get<0>(changes.back()), "0");
    EXPECT_EQ(std::get<1>(changes.back()), "0");
}

TEST_F(CountdownTest, StartLongAgoIsOverOnTheFirstTime) {
    // 17:00:59 plus 300 s is 17:05:59, one second before the device clock starts, so this is just
    // past the end.
    engine.prefs().SetString(kKey, "2024-03-05 17:00:59");
    engine::LogCapture log;
    Countdown& c = Create(300);
    RunUntilJudged(c);
    // The number of end notices is left open; what matters is that one came and that no tick did.
    EXPECT_GE(overs, 1);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(c.canHarves, Countdown::kOver);
    EXPECT_TRUE(log.Contains(std::string(kKey) + "可领取"));
}

TEST_F(CountdownTest, WholeDaysOfTheSpanAreNotCounted) {
    engine.prefs().SetString(kKey, "2024-03-05 17:06:00");
    // One day and two minutes, started at the very time the clock shows. The day is dropped from
    // the time left, which leaves 120 s.
    Countdown& c = Create(86400 + 120);
    RunUntilJudged(c);
    EXPECT_NEAR(c.countdownF, 120.0f, 0.1f);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), std::make_tuple("0", "2", "0"));
}

TEST_F(CountdownTest, NothingStoredMeansAvailable) {
    engine::LogCapture log;
    Countdown& c = Create(300);
    RunUntilJudged(c);
    EXPECT_GE(overs, 1);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(c.canHarves, Countdown::kOver);
    EXPECT_TRUE(log.Contains("lastHarvestTimeStr:"));
}

TEST_F(CountdownTest, UnreadableStoredStartCountsFromTheDeviceTime) {
    // A text that cannot be parsed does not stop the countdown: the error is logged and the full
    // 300 s begin now.
    engine.prefs().SetString(kKey, "not a date");
    engine::LogCapture log;
    Countdown& c = Create(300);
    RunUntilJudged(c);
    EXPECT_TRUE(log.Contains("e:"));
    EXPECT_EQ(c.canHarves, Countdown::kCounting);
    // The device time of the fallback is close to the server time of the same frame.
    EXPECT_NEAR(c.countdownF, 300.0f, 1.0f);
}

TEST_F(CountdownTest, UsingTheFeatureStartsANewCountdownFromTheNextTime) {
    Countdown& c = Create(300);
    RunUntilJudged(c);
    ASSERT_EQ(c.canHarves, Countdown::kOver);
    // This call just marks the request. The next server time to arrive becomes the new start, is
    // stored under the key and sets the state to counting.
    c.changeCanHarvesToFinished();
    EXPECT_EQ(c.canHarves, Countdown::kRestartRequested);
    ASSERT_TRUE(engine.RunUntil([&] { return !changes.empty(); }, 10));
    EXPECT_EQ(c.canHarves, Countdown::kCounting);
    // Exactly the full span, because the same reading serves as start and as current time.
    EXPECT_FLOAT_EQ(c.countdownF, 300.0f);
    EXPECT_EQ(changes[0], std::make_tuple("0", "5", "0"));
    const std::string stored = engine.prefs().GetString(kKey);
    // The restart stores the sortable form, year first, while FirstPlay below stores the other
    // format.
    EXPECT_EQ(stored, DateTimeText::FormatSortable(ServerTime::THIS->serverTime));
    EXPECT_EQ(stored.substr(0, 11), "2024-03-05 ");
}

TEST_F(CountdownTest, FirstPlayStoresATextAFreshCountdownReads) {
    Countdown& first = Create(300);
    RunUntilJudged(first);
    engine::LogCapture log;
    first.FirstPlay();
    const std::string stored = engine.prefs().GetString(kKey);
    EXPECT_EQ(stored, DateTimeText::Format(ServerTime::THIS->serverTime));
    EXPECT_TRUE(log.Contains("save TimeStr " + std::string(kKey) + ":" + stored));
    // Both countdowns would report into the same changes and overs, so the first must be gone
    // before the second is observed.
    first.gameObject().Destroy();
    engine.RunSeconds(10);
    changes.clear();
    overs = 0;
    Countdown& second = Create(300);
    RunUntilJudged(second);
    EXPECT_EQ(second.lastHarvestTime, DateTimeText::Parse(stored));
    EXPECT_EQ(second.canHarves, Countdown::kCounting);
    // The 10 s run in between are taken off: 300 - 10 = 290.
    EXPECT_NEAR(second.countdownF, 290.0f, 1.0f);
}

TEST_F(CountdownTest, ReenabledCountdownStillHearsTheTime) {
    engine.prefs().SetString(kKey, "2024-03-05 17:04:09");
    Countdown& c = Create(300);
    RunUntilJudged(c);
    c.enabled(false);
    c.enabled(true);
    changes.clear();
    ServerTime::THIS->GetServerTime();
    ASSERT_TRUE(engine.RunUntil([&] { return !changes.empty(); }, 10));
    // Exactly one notice shows that switching off and on left one registration: with none the wait
    // above would fail, with two the notice would come twice.
    EXPECT_EQ(changes.size(), 1u);
}

}  // namespace
