/*
 * Checks how InitScript fills its static state while it is created and what it writes back when
 * the game is left. The creation tests prepare the store, the clock or the asset folder first and
 * make the wallet afterwards, because it reads them during creation. The leaving tests change the
 * static counters, then disable the wallet or send quit and pause notifications, and look at what
 * reached the store. Tests that loop over fixture-based cases call TearDown and SetUp themselves,
 * so that one case does not see the state of another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/TempDir.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/core/WalletFixture.h"
#include "zestora/gui/LIFESAddCounter.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace wallet_test {
namespace {

using InitScriptCreation = WalletFixture;

TEST_F(InitScriptCreation, FirstLaunchSeedsLivesGemsAndSwitchesAndSaves) {
    InitScript& wallet = Wallet();
    EXPECT_EQ(InitScript::Instance, &wallet);
    EXPECT_EQ(InitScript::lifes(), 5);
    EXPECT_EQ(InitScript::Gems, 20);
    // "Lauched" is the launch mark itself. It is stored together with the switches, so the next
    // start no longer counts as a first launch.
    for (const char* key : {"Music", "Sound", "Lauched"}) EXPECT_EQ(Prefs().GetInt(key), 1) << key;
    EXPECT_EQ(Prefs().GetInt(PrefKeys::Lifes), 5);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::Gems), 20);
    EXPECT_FALSE(Prefs().HasUnsavedChanges());
    EXPECT_EQ(Engine().app().targetFrameRate(), 60);
}

TEST_F(InitScriptCreation, ReturningPlayerReadsStoreWithoutSeeding) {
    // Without this mark the wallet would take the store for a first launch and seed over the
    // values below.
    Prefs().SetInt(PrefKeys::Lauched, 1);
    Prefs().SetInt(PrefKeys::Gems, 7);
    Prefs().SetInt(PrefKeys::Lifes, 2);
    Prefs().SetInt(PrefKeys::Music, 0);
    Prefs().SetFloat(PrefKeys::RestLifeTimer, 123.5f);
    Prefs().SetString(PrefKeys::DateOfExit, "03/04/2024 08:00:00");
    Wallet();
    EXPECT_EQ(InitScript::Gems, 7);
    // Lives stay at 2 although an exit time is stored: creating the wallet loads the count and
    // credits nothing for the time away.
    EXPECT_EQ(InitScript::lifes(), 2);
    // A stored 0 is the player's choice and must not be taken for an unset switch.
    EXPECT_EQ(Prefs().GetInt(PrefKeys::Music), 0);
    EXPECT_FLOAT_EQ(InitScript::RestLifeTimer, 123.5f);
    EXPECT_EQ(InitScript::DateOfExit, "03/04/2024 08:00:00");
}

TEST_F(InitScriptCreation, UnsetOrUnreadableExitTimeBecomesTheServerTime) {
    struct Case {
        const char* stored;
        bool replaced;
    };
    // A null pointer stands for a key that is not stored at all. Absent, empty, year 1 and
    // unparsable texts all count as no exit time; only a real date is kept.
    const Case cases[] = {{nullptr, true},
                          {"", true},
                          {"01/01/0001 00:00:00", true},
                          {"yesterday-ish", true},
                          {"03/04/2024 08:00:00", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        TearDown();
        SetUp();
        // The time has to be received before the wallet is made, because that time is what
        // replaces an unusable exit time.
        ReceiveTime();
        if (c.stored) Prefs().SetString(PrefKeys::DateOfExit, c.stored);
        Wallet();
        const std::string expected = c.replaced ? DateTimeText::Format(kDeviceNow) : std::string(c.stored);
        EXPECT_EQ(InitScript::DateOfExit, expected);
    }
}

TEST_F(InitScriptCreation, BadStoredValuesAreLoggedAndReadAsSafeDefaults) {
    engine::LogCapture log;
    // The mark keeps seeding out of the way. Otherwise the bad values would be overwritten with 20
    // gems and 5 lives and never be read.
    Prefs().SetInt(PrefKeys::Lauched, 1);
    Prefs().SetString(PrefKeys::Gems, "lots");
    Prefs().SetInt(PrefKeys::Lifes, -4);
    // NaN compares false with every number, so a check for negative values alone would let it
    // through.
    Prefs().SetFloat(PrefKeys::RestLifeTimer, std::numeric_limits<float>::quiet_NaN());
    Wallet();
    EXPECT_EQ(InitScript::Gems, 0);
    EXPECT_EQ(InitScript::lifes(), 0);
    EXPECT_EQ(InitScript::RestLifeTimer, 0.0f);
    EXPECT_TRUE(log.Contains("\"Gems\" is not an integer"));
    EXPECT_TRUE(log.Contains("\"Lifes\" -4 is negative"));
    EXPECT_TRUE(log.Contains("\"RestLifeTimer\""));
}

TEST_F(InitScriptCreation, OnlyAStoreWithoutALaunchMarkIsAFirstLaunch) {
    struct Case {
        const char* name;
        void (*mark)(engine::Prefs&);
        bool seeded;
    };
    // Only the presence of the key counts, not its type or value: a text, a float and even an
    // integer 0 all mean that the game was launched before.
    const Case cases[] = {
        {"absent", [](engine::Prefs&) {}, true},
        {"a text", [](engine::Prefs& p) { p.SetString(PrefKeys::Lauched, "yes"); }, false},
        {"a float", [](engine::Prefs& p) { p.SetFloat(PrefKeys::Lauched, 1.0f); }, false},
        {"zero", [](engine::Prefs& p) { p.SetInt(PrefKeys::Lauched, 0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.mark(Prefs());
        // Stored in all cases, the unmarked one included. There seeding replaces 777 with 20 and
        // the switched-off music with 1, so a lost mark costs the player the balance.
        Prefs().SetInt(PrefKeys::Gems, 777);
        Prefs().SetInt(PrefKeys::Music, 0);
        Wallet();
        EXPECT_EQ(InitScript::Gems, c.seeded ? 20 : 777);
        EXPECT_EQ(Prefs().GetInt(PrefKeys::Gems), c.seeded ? 20 : 777);
        EXPECT_EQ(Prefs().GetInt(PrefKeys::Music), c.seeded ? 1 : 0);
        EXPECT_EQ(Prefs().HasKey(PrefKeys::Lauched), true);
    }
}

TEST_F(InitScriptCreation, TunableValuesComeFromTheConfigurationAsset) {
    struct Case {
        const char* json;
        int cap;
        int firstGems;
        float interval;
        const char* logged;
    };
    // The interval is the sum of its three parts in seconds, so 1 h 0 min 0 s gives 3600, and 960
    // is the default. Absent fields keep their defaults. A wrong type, a cap below 1, an interval
    // of zero or JSON cut short is logged, and the defaults of 5, 20 and 960 apply.
    const Case cases[] = {
        {R"({"CapOfLife": 3, "FirstGems": 50, "TotalTimeForRestLifeHours": 1, "TotalTimeForRestLifeMin": 0,
             "TotalTimeForRestLifeSec": 0})",
         3, 50, 3600.0f, nullptr},
        {R"({"FirstGems": 9})", 5, 9, 960.0f, nullptr},
        {R"({"CapOfLife": "five"})", 5, 20, 960.0f, "Configs/InitScript"},
        {R"({"CapOfLife": 0})", 5, 20, 960.0f, "CapOfLife 0 is below 1"},
        {R"({"TotalTimeForRestLifeMin": 0, "TotalTimeForRestLifeSec": 0})", 5, 20, 960.0f,
         "restore interval"},
        {R"({"CapOfLife": 4,)", 5, 20, 960.0f, "Configs/InitScript"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        TearDown();
        SetUp();
        prefs_test::TempDir assets;
        std::filesystem::create_directories(assets / "Configs");
        prefs_test::WriteBytes(assets / "Configs/InitScript.json", c.json);
        // Set before the calls below first use the engine, which takes its asset folder from these
        // options.
        options_.assetsRoot = assets.Path();
        engine::LogCapture log;
        Time();
        Menus();
        InitScript& wallet = Engine().activeScene().CreateObject("InitScript").AddComponent<InitScript>();
        EXPECT_EQ(wallet.CapOfLife, c.cap);
        // A first launch fills the lives up to the configured cap, so a cap of 3 starts the player
        // with 3 lives.
        EXPECT_EQ(InitScript::lifes(), c.cap);
        EXPECT_EQ(InitScript::Gems, c.firstGems);
        EXPECT_FLOAT_EQ(wallet.RestoreIntervalSeconds(), c.interval);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        // Drops the engine while its asset folder still exists; assets goes out of scope at the
        // end of this round.
        engine_.reset();
    }
}

TEST_F(InitScriptCreation, CountsTheLevelDefinitionsOnce) {
    prefs_test::TempDir assets;
    std::filesystem::create_directories(assets / "Levels");
    for (const char* name : {"Level_1.json", "Level_2.json", "Level_3.json"})
        prefs_test::WriteBytes(assets / "Levels" / name, "{}");
    options_.assetsRoot = assets.Path();
    // Zero means not counted yet. The total is static and outlives an engine, so it is reset here
    // to make the first wallet count the three files.
    CrosssceneData::totalLevels = 0;
    Wallet();
    EXPECT_EQ(CrosssceneData::totalLevels, 3);
    // The 7 differs from the 3 files on disk, so a second count would be noticed.
    CrosssceneData::totalLevels = 7;  // already known: a later wallet leaves it
    engine_.reset();
    Wallet();
    EXPECT_EQ(CrosssceneData::totalLevels, 7);
}

using InitScriptLeaving = WalletFixture;

TEST_F(InitScriptLeaving, DisableStoresTimerLivesAndReceivedServerTime) {
    ReceiveTime();
    InitScript& wallet = Wallet();
    // A marker in the store: only a write made by disabling can turn the 300 into 0. Quit and
    // pause leave it alone when the timer is 0.
    Prefs().SetFloat(PrefKeys::RestLifeTimer, 300.0f);
    Prefs().Save();
    InitScript::lifes(3);
    InitScript::RestLifeTimer = 0.0f;
    wallet.enabled(false);
    EXPECT_EQ(Prefs().GetFloat(PrefKeys::RestLifeTimer, -1.0f), 0.0f);  // stored even when 0
    EXPECT_EQ(Prefs().GetInt(PrefKeys::Lifes), 3);
    EXPECT_EQ(Prefs().GetString(PrefKeys::DateOfExit), DateTimeText::Format(kDeviceNow));
    EXPECT_FALSE(Prefs().HasUnsavedChanges());
}

// The exit time is the time up to which the life timer has run: a widget that runs it keeps it at
// the time of leaving; time where no widget ran is left for the next catch-up to count.
TEST_F(InitScriptLeaving, ExitTimeIsWhereTheLifeTimerStopped) {
    for (const bool widget : {true, false}) {
        SCOPED_TRACE(widget ? "a lives widget ran the timer" : "no widget ran the timer");
        TearDown();
        SetUp();
        ReceiveTime();
        Prefs().SetInt(PrefKeys::Lauched, 1);
        Prefs().SetInt(PrefKeys::Lifes, 2);
        InitScript& wallet = Wallet();
        using Zestora::Scripts::GUI::LIFESAddCounter;
        if (widget) Engine().activeScene().CreateObject("Lifes").AddComponent<LIFESAddCounter>();
        Engine().RunSeconds(90.0);
        wallet.enabled(false);
        const auto stored = DateTimeText::Parse(Prefs().GetString(PrefKeys::DateOfExit));
        ASSERT_TRUE(stored);
        const auto away = std::chrono::duration_cast<std::chrono::seconds>(*stored - kDeviceNow).count();
        // The widget moves the exit time along with its timer, about 90 s past the start. Without
        // one it stays at the start, and those 90 s are still to be credited.
        EXPECT_NEAR(static_cast<double>(away), widget ? 90.0 : 0.0, 1.0);
        if (widget) {
            // The timer starts at the full 960 s and 90 s pass, which leaves about 870. The limit
            // of 875 allows 5 s of slack.
            EXPECT_LT(Prefs().GetFloat(PrefKeys::RestLifeTimer), 960.0f - 85.0f);
        }
    }
}

TEST_F(InitScriptLeaving, QuitAndPauseStoreTheTimerOnlyWhenRunning) {
    struct Case {
        const char* what;
        float timer;
        float stored;
    };
    // A timer of 0 is not running, so the 300 already stored survives; 42 is running and replaces
    // it. Lives and exit time are written in either case.
    const Case cases[] = {
        {"quit", 0.0f, 300.0f}, {"quit", 42.0f, 42.0f}, {"pause", 0.0f, 300.0f}, {"pause", 42.0f, 42.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.timer));
        TearDown();
        SetUp();
        ReceiveTime();
        Wallet();
        // Placed after Wallet(), so these markers are neither loaded nor replaced during creation.
        // The emptied exit time proves that the one checked below was written on leaving.
        Prefs().SetFloat(PrefKeys::RestLifeTimer, 300.0f);
        Prefs().SetString(PrefKeys::DateOfExit, "");
        Prefs().Save();
        InitScript::RestLifeTimer = c.timer;
        InitScript::lifes(2);
        if (std::string(c.what) == "quit") {
            Engine().app().NotifyQuit();
        } else {
            Engine().app().NotifyPause(true);
        }
        EXPECT_FLOAT_EQ(Prefs().GetFloat(PrefKeys::RestLifeTimer), c.stored);
        EXPECT_EQ(Prefs().GetInt(PrefKeys::Lifes), 2);
        EXPECT_EQ(Prefs().GetString(PrefKeys::DateOfExit), DateTimeText::Format(kDeviceNow));
        EXPECT_FALSE(Prefs().HasUnsavedChanges());
    }
}

TEST_F(InitScriptLeaving, ResumeWritesNothing) {
    ReceiveTime();
    Wallet();
    InitScript::lifes(1);
    Engine().app().NotifyPause(false);
    // The store still has the seeded 5 and not the 1 in memory, so coming back did not save.
    EXPECT_EQ(Prefs().GetInt(PrefKeys::Lifes), 5);
}

TEST_F(InitScriptLeaving, ExitBeforeAnyServerTimeKeepsThePreviousExitTime) {
    Time();  // created but no frame has run, so no time has been received
    Prefs().SetInt(PrefKeys::Lauched, 1);
    Prefs().SetString(PrefKeys::DateOfExit, "03/01/2024 09:30:00");
    InitScript& wallet = Wallet();
    // Guards the premise: once a time had been received, disabling would store it and the old exit
    // time would rightly be gone.
    ASSERT_FALSE(ServerTime::THIS->dateReceived);
    wallet.enabled(false);
    EXPECT_EQ(Prefs().GetString(PrefKeys::DateOfExit), "03/01/2024 09:30:00");
}

}  // namespace
}  // namespace wallet_test
