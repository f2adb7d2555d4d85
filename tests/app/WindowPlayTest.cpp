// The game in a real window: started as a player starts it, under a throwaway X server when no
// display is around, with swaps made through mouse events queued on the window.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/TempDir.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/system/DateTimeText.h"
#include "zestora/system/ServerTime.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

// The shell's exit status is the answer: zero when the command is found. The tests ask this only
// when DISPLAY is unset, and skip if there is no way to open a window.
bool HaveXvfbRun() {
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

// A file that cannot be opened reads as an empty string, so a run that wrote no log shows up as a
// failed search for text and not as an exception.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The exit code stays -1 when the command did not exit normally. The output holds standard output
// and standard error together, while the log is the file the game wrote in its data folder.
struct PlayRun {
    int exitCode = -1;
    std::string out;
    std::string log;
};

// Runs `tavorin play` with the given arguments (and environment words) in the data folder `dir`.
PlayRun PlayInWindowOn(const prefs_test::TempDir& dir, const std::string& arguments,
                       const std::string& environment = "") {
    // With a display present this stays empty and the game opens on it. Otherwise xvfb-run wraps
    // the game, and its -a option picks a free server number so that runs side by side do not
    // collide.
    const std::string display =
        std::getenv("DISPLAY") ? std::string() : std::string("xvfb-run -a -s '-screen 0 1024x1024x24' ");
    // No sound card is needed: SDL's dummy audio driver takes the mixer's output.
    const std::string command = "SDL_AUDIODRIVER=dummy " + environment + " timeout 120 " + display + "'" +
                                TAVORIN_BINARY + "' play --data-dir '" + dir.Path().string() + "' " +
                                arguments + " > '" + (dir / "out.txt").string() + "' 2>&1";
    // The arguments went into the shell line as they are, so callers quote any that hold spaces,
    // semicolons or question marks; an unquoted semicolon would end the command. A run that
    // outlasts the 120 seconds is stopped by timeout, which then exits with 124, so a hang appears
    // as a wrong exit code.
    const int status = std::system(command.c_str());
    PlayRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(dir / "out.txt");
    run.log = ReadFile(dir / "tavorin.log");
    return run;
}

// The same in a fresh data folder.
PlayRun PlayInWindow(const std::string& arguments, const std::string& environment = "") {
    // The output and log are already copied into strings when this folder goes out of scope. A
    // test that must prepare files or read others afterwards makes its own folder and calls
    // PlayInWindowOn.
    prefs_test::TempDir dir;
    return PlayInWindowOn(dir, arguments, environment);
}

// The search resumes one character after each match, so overlapping matches count separately: "aa"
// is found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& word) {
    std::size_t n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

// How the window is asked to draw, and whether it must end up on our software canvas.
struct RendererCase {
    // Becomes the last part of the generated test name, so it must be unique among the cases and
    // use only letters, digits and underscores, as GoogleTest requires.
    const char* name;
    const char* arguments;
    const char* environment;
    bool mustBeSoftware;
};

class WindowPlayRenderer : public ::testing::TestWithParam<RendererCase> {};

TEST_P(WindowPlayRenderer, TwoSwapsByMouseThenQuitsCleanly) {
    if (!std::getenv("DISPLAY") && !HaveXvfbRun()) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
    const RendererCase& c = GetParam();
    const PlayRun run =
        PlayInWindow(std::string("--level 1 --seed 3 --script-moves '? ?' --quit-after-still ") + c.arguments,
                     c.environment);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.log;
    // The auto and gpu cases leave the renderer unchecked, since what they end up with depends on
    // the machine.
    if (c.mustBeSoftware) {
        EXPECT_NE(run.log.find("window renderer software (our canvas)"), std::string::npos) << run.log;
    }
    // Each word of --script-moves is one swap, so swaps and steps give the same count here; a
    // --script with presses or waits has more steps than swaps.
    EXPECT_NE(run.out.find("script: 2 of 2 swaps made, 2 of 2 steps done"), std::string::npos) << run.out;
    EXPECT_EQ(Count(run.log, "script: swap "), 2u) << run.log;
    EXPECT_NE(run.log.find("window closed"), std::string::npos) << "closed through the loop's own exit";
    EXPECT_NE(run.log.find("window: first frame drawn"), std::string::npos);
    // Between the swaps the board rests, and frames that look the same are not drawn again.
    const std::size_t at = run.out.find(" drawn, ");
    // Must stop the test when the text is missing: npos + 8 wraps round to 7, and the next line
    // would read a number from an unrelated place. The 8 is the length of " drawn, ", which leaves
    // the count of skipped frames at the front for stol.
    ASSERT_NE(at, std::string::npos) << run.out;
    EXPECT_GT(std::stol(run.out.substr(at + 8)), 0) << "unchanged frames were skipped: " << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Renderers, WindowPlayRenderer,
    ::testing::Values(RendererCase{"auto", "", "", false}, RendererCase{"gpu", "--renderer gpu", "", false},
                      RendererCase{"software", "--renderer software", "", true},
                      RendererCase{"softwareByEnvironment", "", "TAVORIN_RENDERER=software", true},
                      RendererCase{"lineBeatsEnvironment", "--renderer software", "TAVORIN_RENDERER=gpu",
                                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// The same unknown word is treated differently by source. On the command line it ends the run with
// exit code 2 and is named in the output; in the environment it is only noted in the log, and the
// game plays on to exit code 0.
TEST(WindowPlay, ABadRendererWordIsBadInputButABadVariableIsNot) {
    const PlayRun bad = PlayInWindow("--level 1 --renderer vulkan --script-moves '?'");
    EXPECT_EQ(bad.exitCode, 2) << bad.out;
    EXPECT_NE(bad.out.find("vulkan"), std::string::npos) << bad.out;
    if (!std::getenv("DISPLAY") && !HaveXvfbRun()) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
    const PlayRun run =
        PlayInWindow("--level 1 --seed 3 --script-moves '?' --quit-after-still", "TAVORIN_RENDERER=vulkan");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.log;
    EXPECT_NE(run.log.find("TAVORIN_RENDERER 'vulkan' is not auto, gpu or software"), std::string::npos)
        << run.log;
}

TEST(WindowPlay, ASwapThatCannotBeMadeEndsTheScriptWithExitOne) {
    if (!std::getenv("DISPLAY") && !HaveXvfbRun()) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
    // The step is well formed, so it passes parsing and fails only when played: a swap to the left
    // from column 0 has no cell to go to. That gives exit code 1, where a step that cannot be
    // parsed gives 2.
    const PlayRun run = PlayInWindow("--level 1 --seed 3 --script-moves '0,0,L' --quit-after-still");
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find("leaves the field"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("script: 0 of 1 swaps made"), std::string::npos) << run.out;
}

// The visible object at `path` in a dump of the UI, or null.
const nlohmann::json* DumpedObject(const nlohmann::json& dump, const std::string& path) {
    // The result points into the dump, which must outlive it. The dump has to hold "objects", and
    // each entry a "path", because reading a missing key from a const JSON value is undefined.
    for (const nlohmann::json& object : dump["objects"])
        if (object["path"] == path) return &object;
    return nullptr;
}

TEST(WindowPlay, FromTheMapThroughTheStartMenuToASwapThenQuits) {
    if (!std::getenv("DISPLAY") && !HaveXvfbRun()) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
    prefs_test::TempDir dir;
    {
        // A player who has been here before: the game opens on the map.
        auto prefs = engine::Prefs::Open(dir / "prefs.sqlite");
        prefs->SetInt(PrefKeys::OpenLevel, 1);
        prefs->SetString(PrefKeys::DateReward, Zestora::Scripts::System::DateTimeText::Format(
                                                   Zestora::Scripts::System::ServerTime::DeviceNow()));
        // The values must be on disk before the game starts, as it runs in another process and
        // opens this file itself. The enclosing block also lets go of the store before that.
        ASSERT_TRUE(prefs->Save());
    }
    const PlayRun run = PlayInWindowOn(dir,
                                       "--seed 3 --script 'wait Level_1; press Level_1; press Panel/Play; ?' "
                                       "--quit-after-still --dump-ui-on-quit '" +
                                           (dir / "ui.json").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.log;
    // Four steps but a single swap: the wait and the two presses count as steps only.
    EXPECT_NE(run.out.find("script: 1 of 1 swaps made, 4 of 4 steps done"), std::string::npos) << run.out;
    const std::size_t map = run.log.find("script: press Level_1"),
                      menu = run.log.find("script: press Panel/Play"), swap = run.log.find("script: swap ");
    // Checking the swap alone is enough. npos is the largest value, so a missing map or menu line
    // makes one of the two comparisons below fail.
    ASSERT_NE(swap, std::string::npos) << run.log;
    EXPECT_LT(map, menu);
    EXPECT_LT(menu, swap);

    // The start menu's play spent a life, and the level stays the one the player is at.
    const auto stored = engine::Prefs::DumpReadOnly(dir / "prefs.sqlite");
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["Lifes"]["value"], 4) << stored->dump(2);
    EXPECT_EQ((*stored)["OpenLevel"]["value"], 1);

    // The level's header as the window showed it when it closed: one of level 1's 20 moves spent.
    const nlohmann::json dump = nlohmann::json::parse(ReadFile(dir / "ui.json"), nullptr, false);
    // Parsing was told not to throw, so a missing or broken dump yields a discarded value. That is
    // no object, and the test stops here with the file's text instead of indexing into it.
    ASSERT_TRUE(dump.is_object()) << ReadFile(dir / "ui.json");
    const nlohmann::json* moves = DumpedObject(dump, "Level/Canvas/TopBar/Moves/Value");
    ASSERT_NE(moves, nullptr) << dump.dump(1);
    EXPECT_EQ((*moves)["text"], "19");
    const nlohmann::json* pause = DumpedObject(dump, "Level/Canvas/TopBar/Pause");
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ((*pause)["enabled"], true);
    const nlohmann::json& rect = (*pause)["rect"];
    EXPECT_GT(rect["w"].get<double>(), 20);
    // The rect's x is its left edge, so half the width is added to compare the button's centre
    // with the middle of the screen.
    EXPECT_GT(rect["x"].get<double>() + rect["w"].get<double>() / 2,
              dump["screen"]["width"].get<double>() / 2)
        << "the pause button sits on the right";
    EXPECT_EQ(DumpedObject(dump, "LevelsMap/Levels/Level_1"), nullptr) << "the map is gone";
}

TEST(WindowPlay, AnObjectThatNeverAppearsEndsTheScriptNamingItWithExitOne) {
    if (!std::getenv("DISPLAY") && !HaveXvfbRun()) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
    // The timeout of 1 is the bound that the message repeats as "within 1 s". The swap after the
    // failed press is not tried, yet it still counts in the totals, which gives 0 of 1 swaps and 0
    // of 2 steps.
    const PlayRun run =
        PlayInWindow("--level 1 --script 'press NoSuchButton; ?' --script-timeout 1 --quit-after-still");
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find("press NoSuchButton: no visible object named 'NoSuchButton' appeared within 1 s"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("script: 0 of 1 swaps made, 0 of 2 steps done"), std::string::npos) << run.out;
}

TEST(WindowPlay, ABadStepIsBadInputNamingTheStep) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    // The first two cases are steps the parser rejects, numbered from 1 and prefixed with the
    // option they came from. In the last two the step itself is valid and the combination of
    // options is wrong. All four share exit code 2.
    for (const Case& c :
         {Case{"--script '?; jump 3'", "--script: step 2: 'jump 3' is not a step"},
          Case{"--script 'wait -2'", "--script: step 1: 'wait -2' waits -2 s"},
          Case{"--script '?' --script-moves '?' --level 1", "give --script or --script-moves, not both"},
          Case{"--script-moves '?'", "--script-moves needs --level N"}}) {
        const PlayRun run = PlayInWindow(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments << ": " << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << c.arguments << ": " << run.out;
    }
}

TEST(WindowPlay, AScriptWordThatIsNoSwapIsBadInput) {
    // The swap list has its own wording: the same '1,2,X' inside --script would be reported as not
    // a step, with its number.
    const PlayRun run = PlayInWindow("--level 1 --script-moves '1,2,X'");
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_NE(run.out.find("'1,2,X' is not a swap"), std::string::npos) << run.out;
}

}  // namespace
