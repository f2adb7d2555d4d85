/*
 * Runs the built program's `levels check` command as a child process and judges it by exit code
 * and printed text. Each test puts level files in a directory of its own, passes that directory or
 * one file to the command, and searches the output for the file name and the JSON pointer. The
 * tests expect 0 for good levels, 1 for a level that fails the check and 2 for bad arguments. A
 * crash in the command cannot take the tests down with it, and shows up as a code other than 1.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/UnplayableLevels.h"

namespace {

namespace fs = std::filesystem;

// The code stays -1 if the command could not be started, a value that no test expects.
struct CommandRun {
    int code = -1;
    std::string output;  // stdout and stderr
};

// The arguments go to the shell unquoted, so it splits them at spaces: "levels check a b" passes
// two paths. A single path must therefore hold no spaces.
CommandRun Tavorin(const std::string& args) {
    CommandRun run;
    const std::string command = std::string(TAVORIN_BINARY) + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    // The pipe is read to its end before it is closed, so the output is whole and a long one
    // cannot block the child. The chunks are not null-terminated, hence the explicit length.
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    // What pclose returns is a wait status, not the exit code: on Linux an exit with 1 arrives as
    // 256. A process ended by a signal has no exit code and is given -1.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class LevelsCheckTest : public ::testing::Test {
protected:
    // The process id and test name keep tests that run at the same time apart. The directory is
    // emptied first, because process ids are reused and an old file left there would be checked
    // too.
    LevelsCheckTest()
        : dir_(fs::temp_directory_path() /
               ("tavorin-check-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // The error_code overload is used because an exception leaving a destructor would end the
    // whole test program.
    ~LevelsCheckTest() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before the command starts.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    // The cells go in as raw JSON, one string per row, so a test can plant a bad code. The number
    // is independent of the file name, which lets a test make the two disagree.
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
    // Rows and columns count from 0, and columns count cells, not characters: in the second row,
    // ". Z .", the Z is character 2 but column 1.
    EXPECT_NE(run.output.find("Level_2.json: /fields/0/cells/1: column 1: cell code 'Z'"), std::string::npos)
        << run.output;
    // The third file is broken as well, so its absence from the output shows that checking stopped
    // at the second.
    EXPECT_EQ(run.output.find("Level_3.json"), std::string::npos) << run.output;
}

TEST_F(LevelsCheckTest, MalformedJsonIsAnErrorNotACrash) {
    Write("Level_1.json", "{ \"levelNum\": 1, ");
    const CommandRun run = Tavorin("levels check " + dir_.string());
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.output.find("Level_1.json: malformed JSON"), std::string::npos) << run.output;
}

TEST_F(LevelsCheckTest, ANumberBeyondRangeIsAnErrorAtItsPointer) {
    // The fixture is found from this source file's path, two parents up and then down into
    // fixtures, so the source tree must be there when the test runs.
    fs::copy_file(fs::path(__FILE__).parent_path().parent_path() / "fixtures" / "levels" / "malformed" /
                      "number_overflow.json",
                  dir_ / "Level_1.json");
    const CommandRun run = Tavorin("levels check " + dir_.string());
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.output.find("Level_1.json: /limit: line 3, column 16: number overflow"), std::string::npos)
        << run.output;
}

TEST_F(LevelsCheckTest, ADocumentNestedTooDeepIsAnErrorNotACrash) {
    Write("Level_1.json", "{\"fields\": " + std::string(300000, '[') + std::string(300000, ']') + "}");
    const CommandRun run = Tavorin("levels check " + dir_.string());
    EXPECT_EQ(run.code, 1);
    // Each nested array adds another /0 to the pointer. The pointer can get long, so a failure
    // message prints just the first 200 characters.
    EXPECT_NE(run.output.find("Level_1.json: /fields/0/0/0"), std::string::npos) << run.output.substr(0, 200);
    EXPECT_NE(run.output.find(": nested deeper than 100 levels"), std::string::npos)
        << run.output.substr(0, 200);
}

TEST_F(LevelsCheckTest, AFileOverOneMegabyteIsRefusedUnread) {
    Write("Level_1.json", "{\"comment\": \"" + std::string(1100000, 'x') + "\"}");
    const CommandRun run = Tavorin("levels check " + dir_.string());
    EXPECT_EQ(run.code, 1);
    // The size is 13 characters up to the opening quote of the text, 1100000 of x and 2 to close:
    // 1100015. The limit is 1024 * 1024.
    EXPECT_NE(run.output.find("Level_1.json: is 1100015 bytes; files over 1048576 bytes are refused unread"),
              std::string::npos)
        << run.output;
}

TEST_F(LevelsCheckTest, NumberingMustBeWholeAndAgree) {
    const char* cells = R"([". . .", ". . .", ". . ."])";
    Write("Level_1.json", Level(1, cells));
    Write("Level_3.json", Level(3, cells));
    CommandRun run = Tavorin("levels check " + dir_.string());
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.output.find("Level_3.json: levels must be numbered from 1 without gaps"), std::string::npos)
        << run.output;
    // With the third file gone the file names run 1, 2 without a gap, so the number inside the
    // second is the one thing left to report.
    fs::remove(dir_ / "Level_3.json");
    Write("Level_2.json", Level(5, cells));
    run = Tavorin("levels check " + dir_.string());
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.output.find("Level_2.json: /levelNum: is 5"), std::string::npos) << run.output;
}

// Levels that would be played wrongly (won at once, never winnable, numbers bent to fit) are
// errors naming the file and the JSON pointer.
TEST_F(LevelsCheckTest, UnplayableLevelsAreErrorsNamingFileAndPointer) {
    for (const auto& c : test_support::kUnplayableLevels) {
        SCOPED_TRACE(c.file);
        // Each case overwrites the one before, so the directory holds a single level and no error
        // can come from an earlier case.
        fs::copy_file(test_support::UnplayableLevelFile(c.file), dir_ / "Level_1.json",
                      fs::copy_options::overwrite_existing);
        const CommandRun run = Tavorin("levels check " + dir_.string());
        EXPECT_EQ(run.code, 1) << run.output;
        EXPECT_NE(run.output.find("Level_1.json: " + std::string(c.pointer) + ": "), std::string::npos)
            << run.output;
    }
}

TEST_F(LevelsCheckTest, OneFileIsCheckedAlone) {
    struct Case {
        const char* name;
        std::string text;
        int code;
        const char* output;
    };
    // A lone file needs no neighbours: level 4 passes without 1 to 3. Its number is compared with
    // the name when the name carries one, so Level_5.json holding 6 fails while draft.json holding
    // 9 passes.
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
    // The fixture has just created this directory empty. Finding nothing to check counts as a bad
    // argument, not as a pass.
    EXPECT_EQ(Tavorin("levels check " + dir_.string()).code, 2);  // no level files
    EXPECT_EQ(Tavorin("levels").code, 2);
    EXPECT_EQ(Tavorin("levels check a b").code, 2);
}

}  // namespace
