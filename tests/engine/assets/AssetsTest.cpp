/*
 * Checks that Assets finds JSON files under a root folder, caches them, converts them to typed
 * records and lists folders. Each test writes its files into an AssetFolder and points an Assets
 * at it; LogCapture then shows whether a failure was logged, how often and with what place. The
 * records Tuning and Stage, with their from_json functions, stand for typical game data and let
 * errors be traced through nested objects and arrays.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::Assets;
using engine::LogCapture;

// Owns a temporary folder for the length of one test. The process id and test name in its path
// keep tests running side by side apart.
class AssetFolder {
public:
    AssetFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ =
            fs::temp_directory_path() / ("tavorin-assets-" + std::to_string(::getpid()) + "-" + info->name());
        // Process ids get reused, so a folder left by an earlier run could still hold files.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~AssetFolder() {
        // The error_code form reports a failed removal without throwing, and an exception leaving
        // a destructor would end the program.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // With a copy, two destructors would remove the same folder, the first while the other object
    // still used it.
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    // Creates missing parent folders and replaces a file of the same name. The temporary stream
    // closes at the end of its statement, so the text is on disk before the path is returned.
    // Binary mode keeps the bytes as given, which the size and position checks rely on.
    fs::path Write(const std::string& relative, const std::string& text) const {
        const fs::path file = root_ / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    [[nodiscard]] const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

// The initial values double as the defaults for fields that a file leaves out.
struct Tuning {
    int moves = 20;
    float speed = 1.5f;
    std::string title = "untitled";
    std::vector<int> colors;
    bool loop = false;
};

// nlohmann finds this by argument-dependent lookup, so it must stay in the same namespace as
// Tuning. An absent field leaves its member alone.
void from_json(const nlohmann::json& j, Tuning& t) {
    engine::Field(j, "moves", t.moves);
    engine::Field(j, "loop", t.loop);
    engine::Field(j, "speed", t.speed);
    engine::Field(j, "title", t.title);
    engine::Field(j, "colors", t.colors);
}

struct Stage {
    std::string name;
    Tuning tuning;
};

// Only name must be present. Reading tuning goes on into Tuning's from_json, and an error there
// has to come out with the whole path, such as /tuning/moves.
void from_json(const nlohmann::json& j, Stage& s) {
    engine::RequiredField(j, "name", s.name);
    engine::Field(j, "tuning", s.tuning);
}

TEST(Assets, LoadsByPathAndServesTheCacheAfterTheFileIsGone) {
    AssetFolder folder;
    const fs::path file = folder.Write("Configs/DebugSettings.json", R"({"fps": 30, "debug": true})");
    Assets assets(folder.root());
    const auto first = assets.LoadJson("Configs/DebugSettings");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ((*first)["fps"], 30);
    // With the file gone, the second load can succeed only from the cache.
    fs::remove(file);
    const auto second = assets.LoadJson("Configs/DebugSettings");
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(*second, *first);
    assets.Clear();
    LogCapture log;
    EXPECT_FALSE(assets.LoadJson("Configs/DebugSettings").has_value());
}

TEST(Assets, MissingAssetLogsOneLineNamingThePathOnce) {
    AssetFolder folder;
    Assets assets(folder.root());
    LogCapture log;
    // The failure is remembered too: three loads of the same path leave one log line.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(assets.LoadJson("Configs/Nothing").has_value());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("asset not found: Configs/Nothing"));
    EXPECT_TRUE(log.Contains((folder.root() / "Configs/Nothing.json").string()));
}

struct MalformedCase {
    const char* text;
    const char* position;
};

TEST(Assets, MalformedJsonNamesFileLineAndColumn) {
    const MalformedCase cases[] = {
        {"{\n  \"a\": 1,\n  \"b\": 2, x\n}\n", ":3:11"},  // the stray x
        {"{\n  \"a\": 1,\n", ":3:1"},                     // ends too early
        {"[1,\n2,,]", ":2:3"},                            // the second comma
        {"\n\n  \"text\" garbage", ":3:10"},
    };
    AssetFolder folder;
    for (const auto& c : cases) {
        const fs::path file = folder.Write("Levels/3.json", c.text);
        // The same path is rewritten for each case, so a new Assets is needed; one that had
        // already loaded it could answer from its cache.
        Assets assets(folder.root());
        LogCapture log;
        EXPECT_FALSE(assets.LoadJson("Levels/3").has_value());
        EXPECT_FALSE(assets.LoadJson("Levels/3").has_value());
        ASSERT_EQ(log.Lines().size(), 1u) << c.text;
        EXPECT_TRUE(log.Contains(file.string() + c.position)) << log.Lines().front();
    }
}

TEST(Assets, ANumberBeyondRangeIsMalformedAtItsPointer) {
    AssetFolder folder;
    const fs::path file = folder.Write("Configs/InitScript.json", "{\n  \"CapOfLife\": 1e400\n}\n");
    Assets assets(folder.root());
    LogCapture log;
    // Tuning has no CapOfLife field, yet the load fails: the number is refused while the text is
    // parsed, before any field is read.
    EXPECT_FALSE(assets.Load<Tuning>("Configs/InitScript").has_value());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(file.string() + ":2:")) << log.Lines().front();
    EXPECT_TRUE(log.Contains("at /CapOfLife: number overflow")) << log.Lines().front();
}

TEST(Assets, ADocumentNestedTooDeepIsRefusedUnbuilt) {
    AssetFolder folder;
    // About 600,000 bytes, which stays under the size limit tested below, so the depth check is
    // what refuses it.
    const fs::path file = folder.Write(
        "Levels/Level_1.json", "{\"fields\": " + std::string(300000, '[') + std::string(300000, ']') + "}");
    Assets assets(folder.root());
    LogCapture log;
    EXPECT_FALSE(assets.LoadJson("Levels/Level_1").has_value());
    ASSERT_EQ(log.Lines().size(), 1u);
    // The pointer goes on for about a hundred steps, so only its start is compared, and a failure
    // prints just 200 characters of the line.
    EXPECT_TRUE(log.Contains("asset malformed: " + file.string() + ": at /fields/0/0"))
        << log.Lines().front().substr(0, 200);
    EXPECT_TRUE(log.Contains(": nested deeper than 100 levels"));
}

TEST(Assets, AFileOverOneMegabyteIsRefusedUnread) {
    AssetFolder folder;
    // 1,100,000 letters plus two brackets and two quotes give the 1100004 bytes named in the
    // message.
    folder.Write("Levels/Level_1.json", "[\"" + std::string(1100000, 'x') + "\"]");
    Assets assets(folder.root());
    LogCapture log;
    EXPECT_FALSE(assets.LoadJson("Levels/Level_1").has_value());
    EXPECT_TRUE(log.Contains("asset refused: Levels/Level_1 (")) << log.Lines().front();
    EXPECT_TRUE(log.Contains(") is 1100004 bytes; files over 1048576 bytes are refused unread"))
        << log.Lines().front();
}

TEST(Assets, TypedRecordKeepsDefaultsForAbsentFields) {
    AssetFolder folder;
    folder.Write("Configs/Tuning.json", R"({"moves": 12, "colors": [1, 2, 3]})");
    Assets assets(folder.root());
    const auto tuning = assets.Load<Tuning>("Configs/Tuning");
    ASSERT_TRUE(tuning.has_value());
    EXPECT_EQ(tuning->moves, 12);
    // Neither speed nor title is in the file, so both must still hold Tuning's initial values.
    EXPECT_EQ(tuning->speed, 1.5f);
    EXPECT_EQ(tuning->title, "untitled");
    EXPECT_EQ(tuning->colors, (std::vector<int>{1, 2, 3}));
}

struct WrongTypeCase {
    const char* text;
    const char* pointer;
};

TEST(Assets, TypedRecordWithAWrongTypeNamesTheField) {
    // Array elements are named by index, so the bad second color is /tuning/colors/1. When the top
    // value itself is wrong there is no pointer, and the message goes straight to the reason.
    const WrongTypeCase cases[] = {
        {R"({"name": "a", "tuning": {"moves": "many"}})", " at /tuning/moves: "},
        {R"({"name": "a", "tuning": {"colors": [1, "red"]}})", " at /tuning/colors/1: "},
        {R"({"name": "a", "tuning": {"colors": 4}})", " at /tuning/colors: "},
        {R"({"tuning": {}})", " at /name: missing"},
        {R"({"name": "a", "tuning": {"moves": 20.9}})",
         " at /tuning/moves: expected a whole number, got 20.9"},
        {R"({"name": "a", "tuning": {"moves": true}})",
         " at /tuning/moves: expected a whole number, got true"},
        {R"({"name": "a", "tuning": {"moves": 4294967316}})",
         " at /tuning/moves: value 4294967316 out of range"},
        {R"({"name": "a", "tuning": {"colors": [1, 2.5]}})", " at /tuning/colors/1: expected a whole number"},
        {R"({"name": "a", "tuning": {"loop": 1}})", " at /tuning/loop: expected true or false, got 1"},
        {R"({"name": "a", "tuning": {"speed": false}})", " at /tuning/speed: expected a number, got false"},
        {R"([1, 2])", ": expected an object"},
    };
    AssetFolder folder;
    for (const auto& c : cases) {
        const fs::path file = folder.Write("Stages/Stage.json", c.text);
        Assets assets(folder.root());
        LogCapture log;
        EXPECT_FALSE(assets.Load<Stage>("Stages/Stage").has_value()) << c.text;
        ASSERT_EQ(log.Lines().size(), 1u) << c.text;
        EXPECT_TRUE(log.Contains(file.string())) << log.Lines().front();
        EXPECT_TRUE(log.Contains(c.pointer)) << log.Lines().front();
    }
}

TEST(Assets, RejectsPathsThatLeaveTheRoot) {
    AssetFolder folder;
    // Sits one level above the root used below, so "../Secret" names a file that exists. Only the
    // path check can refuse it; a plain missing file would not prove anything.
    folder.Write("inside/Secret.json", "{}");
    const fs::path nested = folder.root() / "inside" / "root";
    fs::create_directories(nested);
    Assets assets(nested);
    const char* paths[] = {"../Secret", "a/../../Secret", "..", "/etc/passwd", "a\\b", ""};
    for (const char* path : paths) {
        // A capture per path, so each one has to log its own rejection.
        LogCapture log;
        EXPECT_FALSE(assets.LoadJson(path).has_value()) << path;
        EXPECT_TRUE(log.Contains("asset path rejected")) << path;
    }
    LogCapture log;
    EXPECT_TRUE(assets.ListDir("../").empty());
    EXPECT_TRUE(log.Contains("asset path rejected"));
}

TEST(Assets, ListDirReturnsAssetNamesInNaturalOrder) {
    AssetFolder folder;
    // Written out of order on purpose. Plain text order would give Level1, Level10, Level2;
    // natural order compares the numbers and puts Level2 before Level10.
    for (const char* name : {"Level10", "Level2", "Level1"})
        folder.Write(std::string("Levels/") + name + ".json", "{}");
    folder.Write("Levels/readme.txt", "not an asset");
    // A folder whose name ends like an asset must not be listed.
    fs::create_directories(folder.root() / "Levels" / "Sub.json");
    Assets assets(folder.root());
    EXPECT_EQ(assets.ListDir("Levels"), (std::vector<std::string>{"Level1", "Level2", "Level10"}));
    LogCapture log;
    EXPECT_TRUE(assets.ListDir("Nowhere").empty());
    EXPECT_TRUE(log.Contains("asset folder not found: Nowhere"));
}

TEST(Assets, DefaultRootPrefersTheEnvironment) {
    AssetFolder folder;
    ::setenv("TAVORIN_ASSETS", folder.root().c_str(), 1);
    EXPECT_EQ(Assets::FindDefaultRoot(), folder.root().lexically_normal());
    ::unsetenv("TAVORIN_ASSETS");
    // With the variable removed, the search still has to end at a folder that exists.
    EXPECT_TRUE(fs::is_directory(Assets::FindDefaultRoot()));
}

}  // namespace
