#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct CommandRun {
    int code = -1;
    std::string output;  // stdout and stderr
};

CommandRun Tavorin(const std::string& args) {
    CommandRun run;
    const std::string command = std::string(TAVORIN_BINARY) + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class LevelsCheckTest : public ::testing::Test {
protected:
    LevelsCheckTest()
        : dir_(fs::temp_directory_path() /
               ("tavorin-check-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~LevelsCheckTest() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    static std::string Level(int n, const std::string& cells) {
        return "{\"levelNum\": " + std::to_string(n) +
               ", \"limit\": 10, \"colorLimit\": 4, \"star1\": 10, \"star2\": 20, \"star3\": 30,"
               " \"targets\": [{\"color\": 0, \"count\": 5}], \"fields\": [{\"cells\": " +
               cells + "}]}";
    }

    fs::path dir_;
};

TEST_F(LevelsCheckTest, TheShippedLevelsPass) {
    const CommandRun run = Tavorin("levels check");
    EXPECT_EQ(run.code, 0) << run.output;
    for (int n = 1; n <= 20; ++n)
        EXPECT_NE(run.output.find("Level_" + std::to_string(n) + ".json: ok"), std::string::npos) << n;
}

TEST_F(LevelsCheckTest, StopsAtTheFirstBadLevelNamingFileAndField) {
    Write("Level_1.json", Level(1, R"([". . .", ". . .", ". . ."])"));
    Write("Level_2.json", Level(2, R"([". . .", ". Z .", ". . ."])"));
    Write("Level_3.json", "{ not json");
    const CommandRun run = Tavorin("levels check " + dir_.string());
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.output.find("Level_1.json: ok"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Level_2.json: /fields/0/cells/1: column 1: cell code 'Z'"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Level_3.json"), std::string::npos) << run.output;
}

TEST_F(LevelsCheckTest, MalformedJsonIsAnErrorNotACrash) {
    Write("Level_1.json", "{ \"levelNum\": 1, ");
    const CommandRun run = Tavorin("levels check " + dir_.string());
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.output.find("Level_1.json: malformed JSON"), std::string::npos) << run.output;
}

TEST_F(LevelsCheckTest, NumberingMustBeWholeAndAgree) {
    const char* cells = R"([". . .", ". . .", ". . ."])";
    Write("Level_1.json", Level(1, cells));
    Write("Level_3.json", Level(3, cells));
    CommandRun run = Tavorin("levels check " + dir_.string());
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.output.find("Level_3.json: levels must be numbered from 1 without gaps"), std::string::npos)
        << run.output;
    fs::remove(dir_ / "Level_3.json");
    Write("Level_2.json", Level(5, cells));
    run = Tavorin("levels check " + dir_.string());
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.output.find("Level_2.json: /levelNum: is 5"), std::string::npos) << run.output;
}

TEST_F(LevelsCheckTest, OneFileIsCheckedAlone) {
    struct Case {
        const char* name;
        std::string text;
        int code;
        const char* output;
    };
    const Case cases[] = {
        {"Level_4.json", Level(4, R"([". . .", ". . .", ". . ."])"), 0, "Level_4.json: ok, 1 field 3x3"},
        {"draft.json", Level(9, R"([". . .", ". . .", ". . ."])"), 0, "draft.json: ok"},
        {"Level_5.json", Level(6, R"([". . .", ". . .", ". . ."])"), 1, "Level_5.json: /levelNum: is 6"},
        {"typo.json", R"({"levelNum": 1, "colourLimit": 4})", 1, "did you mean 'colorLimit'?"},
        {"broken.json", "{ \"levelNum\": 1, ", 1, "broken.json: malformed JSON"},
    };
    for (const Case& c : cases) {
        Write(c.name, c.text);
        const CommandRun run = Tavorin("levels check " + (dir_ / c.name).string());
        EXPECT_EQ(run.code, c.code) << c.name << ": " << run.output;
        EXPECT_NE(run.output.find(c.output), std::string::npos) << c.name << ": " << run.output;
    }
}

TEST_F(LevelsCheckTest, BadArgumentsExitWithTwo) {
    EXPECT_EQ(Tavorin("levels check " + (dir_ / "missing").string()).code, 2);
    EXPECT_EQ(Tavorin("levels check " + dir_.string()).code, 2);  // no level files
    EXPECT_EQ(Tavorin("levels").code, 2);
    EXPECT_EQ(Tavorin("levels check a b").code, 2);
}

}  // namespace
