/*
 * Exercises level loading twice over: against a temporary asset folder filled with known good and
 * broken files, and against the assets that ship. The fixture constructor writes the folder before
 * each of its tests, which then opens its own Assets on it, calls LoadForPlay and checks either
 * the returned level or the captured log lines. A LogCapture has to exist before the load whose
 * messages it is to see. The last test uses no fixture and walks the shipped levels from 1 to the
 * last number.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "LevelDataTestAccess.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "support/UnplayableLevels.h"
#include "zestora/level/LoadingManager.h"

namespace {

namespace fs = std::filesystem;
using Zestora::Scripts::Level::LoadingManager;

// Smallest level the tests accept as valid; %N% is a placeholder, so the text is not valid JSON
// until Good fills it in.
constexpr const char* kGood = R"({
  "levelNum": %N%, "limit": 15, "colorLimit": 4, "star1": 100, "star2": 200, "star3": 300,
  "targets": [{"color": 1, "count": 8}],
  "fields": [{"cells": [". . . .", ". . . .", ". . . ."]}]
})";

// Replaces the three characters of %N%, so Good(4) contains "levelNum": 4. The placeholder has to
// be present, because replace throws when find returns npos.
std::string Good(int n) {
    std::string text = kGood;
    text.replace(text.find("%N%"), 3, std::to_string(n));
    return text;
}

class LoadingManagerTest : public ::testing::Test {
protected:
    // The folder name joins the process id and the test name, so tests running in parallel
    // processes do not share files. Clearing it first removes leftovers from an earlier process
    // that had the same id.
    LoadingManagerTest()
        : root_(fs::temp_directory_path() /
                ("tavorin-levels-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(root_);
        fs::create_directories(root_ / "Levels");
        Write("Level_1", Good(1));
        std::string bad = Good(2);
        // The searched text is exactly 15 characters long, so the replacement swaps the whole pair
        // and leaves the following comma alone. The 9 lies outside the allowed 2 to 6.
        bad.replace(bad.find("\"colorLimit\": 4"), 15, "\"colorLimit\": 9");
        Write("Level_2", bad);
        // Cut off after the first field, so this one fails as JSON rather than on a field value.
        Write("Level_3", "{ \"levelNum\": 3, ");
        // Level 4 exists only in this list, and level 5 exists nowhere. Levels 2 and 3 are valid
        // here although their own files are broken, so the tests also show that a broken file is
        // not replaced by its list entry.
        Write("LevelConfigs",
              "{\"levels\": [" + Good(1) + "," + Good(2) + "," + Good(3) + "," + Good(4) + "]}");
    }
    ~LoadingManagerTest() override {
        // The error_code overload keeps a failed cleanup from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before any test reads the file.
        std::ofstream(root_ / "Levels" / (name + ".json"), std::ios::binary) << text;
    }

    fs::path root_;
};

TEST_F(LoadingManagerTest, LoadsALevelFileReadyForPlay) {
    engine::Assets assets(root_);
    auto level = LoadingManager::LoadForPlay(assets, 1);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->levelNum, 1);
    EXPECT_EQ(level->currentSublevelIndex, 0);
    ASSERT_EQ(level->TargetCounters.size(), 1u);
    EXPECT_EQ(level->TargetCounters[0].count, 8);

    // The copy is the caller's own: changing it leaves the next load as authored.
    Zestora::Scripts::Level::LevelDataTestAccess::SetLimit(*level, 1);
    level->TargetCounters[0].changeCount(-8);
    level->fields[0].levelSquares[0].itemColor = 3;
    // Passes the altered level back in as the third argument; the result must still show the
    // authored limit of 15, count of 8 and empty cell colour of -1.
    auto again = LoadingManager::LoadForPlay(assets, 1, &*level);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Limit(), 15);
    EXPECT_EQ(again->TargetCounters[0].count, 8);
    EXPECT_EQ(again->fields[0].levelSquares[0].itemColor, -1);
}

TEST_F(LoadingManagerTest, BadFilesAreLoggedWithFileAndFieldAndGiveNoLevel) {
    engine::Assets assets(root_);
    engine::LogCapture log;
    EXPECT_FALSE(LoadingManager::LoadForPlay(assets, 2));
    EXPECT_TRUE(log.Contains("Levels/Level_2.json: /colorLimit: must be 2 to 6")) << log.Lines().size();
    EXPECT_FALSE(LoadingManager::LoadForPlay(assets, 3));
    EXPECT_TRUE(log.Contains("Level_3"));
}

TEST_F(LoadingManagerTest, UnplayableLevelsAreRefusedWithFileAndPointerInTheLog) {
    for (const auto& c : test_support::kUnplayableLevels) {
        SCOPED_TRACE(c.file);
        // Each case takes the place of Level_1.json, hence the overwrite option. The Assets is
        // built after the copy, so a case does not depend on one opened over the previous file.
        fs::copy_file(test_support::UnplayableLevelFile(c.file), root_ / "Levels" / "Level_1.json",
                      fs::copy_options::overwrite_existing);
        engine::Assets assets(root_);
        engine::LogCapture log;
        EXPECT_FALSE(LoadingManager::LoadForPlay(assets, 1));
        EXPECT_TRUE(log.Contains("Levels/Level_1.json: " + std::string(c.pointer) + ": "))
            << log.Lines().size();
    }
}

TEST_F(LoadingManagerTest, FallsBackToTheConfigList) {
    engine::Assets assets(root_);
    auto level = LoadingManager::LoadForPlay(assets, 4);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->levelNum, 4);
    // Capturing starts after the successful load, so the lines checked below come from the failing
    // ones.
    engine::LogCapture log;
    EXPECT_FALSE(LoadingManager::LoadForPlay(assets, 5));
    EXPECT_TRUE(log.Contains("Levels/LevelConfigs.json: /levels: has no entry for level 5"));
    EXPECT_FALSE(LoadingManager::LoadForPlay(assets, 0));
}

TEST_F(LoadingManagerTest, CountsTheLevelFiles) {
    engine::Assets assets(root_);
    // Three Level_N files exist, broken ones included; the four entries in LevelConfigs do not
    // raise the result to 4.
    EXPECT_EQ(LoadingManager::GetLastLevelNum(assets), 3);
}

TEST(LoadingManagerShipped, EveryShippedLevelLoads) {
    engine::Assets assets(engine::Assets::FindDefaultRoot());
    const int last = LoadingManager::GetLastLevelNum(assets);
    EXPECT_GE(last, 20);
    engine::LogCapture log;
    int timedEarly = 0;
    for (int n = 1; n <= last; ++n) {
        SCOPED_TRACE(n);
        auto level = LoadingManager::LoadForPlay(assets, n);
        // ASSERT leaves the test at the first level that fails to load, which keeps the
        // dereferences below valid.
        ASSERT_TRUE(level);
        // One of the first ten levels runs against the clock; every other level counts moves.
        const bool timed = level->limitType == Zestora::Scripts::Level::LIMIT::TIME;
        if (timed) {
            EXPECT_LE(n, 10) << "a timed level after the first ten";
        } else {
            EXPECT_EQ(level->limitType, Zestora::Scripts::Level::LIMIT::MOVES);
        }
        timedEarly += timed ? 1 : 0;
        EXPECT_GE(level->colorLimit, 4);
        EXPECT_FALSE(level->TargetCounters.empty());
    }
    // Together with the n <= 10 check above, this pins the timed levels to exactly one, within the
    // first ten.
    EXPECT_EQ(timedEarly, 1);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
