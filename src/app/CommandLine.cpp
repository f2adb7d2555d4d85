/*
 * Turns argv into one run of one command. RunCommandLine binds every option to a local variable or
 * options struct, parses, then walks a chain of ifs that copies the shared values (seed, data
 * folder, level) into the chosen command's options and returns its exit code; with no subcommand
 * the chain ends in RunPlay. Pictures of a level or of the engine test scene are made here by
 * Screenshot, while map pictures go to RunMapScreenshot. Input refused here gives exit code 2, a
 * failure to render or to reach the wanted state gives 1.
 */
#include "app/CommandLine.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/AppContext.h"
#include "app/AssetsCheck.h"
#include "app/AutoplayCommand.h"
#include "app/CollectorCommand.h"
#include "app/EngineTestScene.h"
#include "app/GameScene.h"
#include "app/LevelProblem.h"
#include "app/LevelScreenshot.h"
#include "app/LevelsCheckCommand.h"
#include "app/LevelsTableCommand.h"
#include "app/MapScreenshot.h"
#include "app/OptionChecks.h"
#include "app/OptionMessages.h"
#include "app/PlayCommand.h"
#include "app/PrefsCommand.h"
#include "app/ReplayCommand.h"
#include "app/Workers.h"
#include "engine/core/NearestName.h"
#include "engine/log/Log.h"
#include "engine/render/ui/UiButton.h"
#include "tavorin/tutorial/BlockerIntro.h"
#include "zestora/core/GameState.h"
#include "zestora/core/LevelManager.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/menus/DailyMenuManager.h"
#include "zestora/system/DateTimeText.h"
#include "zestora/system/ServerTime.h"

namespace app {
namespace {

// Filled by the parser, except `level`, which RunCommandLine copies in from the global --level.
// `map` and `advert` are read only by that function, to send the picture to RunMapScreenshot
// instead of Screenshot.
struct ShotOptions {
    std::string out;
    int frames = 2;
    int level = 0;
    std::string state;
    std::string size = "540x960";
    bool map = false;
    std::string popup;
    std::string dumpUi;
    std::string tap;
    std::string advert;
};

// Whether `level` has a definition; a missing one is bad input (exit code 2), told on stderr.
bool LevelFound(engine::Engine& e, int level, const char* command) {
    // A definition that loads is enough to pass here, even if it cannot be played, so Screenshot
    // asks LevelProblem again afterwards. When loading fails, LevelProblem only picks the message:
    // a named problem, or a plain "not found" with the assets folder.
    if (e.assets().LoadJson("Levels/Level_" + std::to_string(level))) return true;
    if (const std::string problem = LevelProblem(e.assets(), level); !problem.empty()) {
        std::cerr << "tavorin " << command << ": level " << level << " cannot be played: " << problem << '\n';
        return false;
    }
    std::cerr << "tavorin " << command << ": level " << level << " not found under "
              << e.assets().root().string() << '\n';
    return false;
}

// Works in a fixed order: check the options, make an engine without services, swap in throwaway
// preferences, bring the level to the wanted state undrawn, and only then attach the renderer,
// draw and save. A `level` of 0 means none was given and draws the engine test scene instead.
int Screenshot(const AppOptions& options, const ShotOptions& shot) {
    int width = 0, height = 0;
    // Both numbers must be read and lie within 16 to 8192: "540x960" reads two and passes, "540"
    // reads one and is refused, "540x8" fails the lower bound.
    if (std::sscanf(shot.size.c_str(), "%dx%d", &width, &height) != 2 || width < 16 || height < 16 ||
        width > 8192 || height > 8192) {
        std::cerr << "tavorin: --size '" << shot.size << "' is not WIDTHxHEIGHT (16 to 8192 pixels)\n";
        return 2;
    }
    // Playing stands when --state is absent. A name that ParseGameState does not know leaves the
    // optional empty, which the next check turns into exit code 2.
    std::optional<Zestora::Scripts::Core::GameState> state = Zestora::Scripts::Core::GameState::Playing;
    if (!shot.state.empty()) state = Zestora::Scripts::Core::ParseGameState(shot.state);
    if (!state) {
        std::vector<std::string> names;
        // Walks the enum by number from 0 to BombFailed to collect the names for the suggestion. A
        // state added after BombFailed would be left out until this bound is moved.
        for (int i = 0; i <= static_cast<int>(Zestora::Scripts::Core::GameState::BombFailed); ++i)
            names.emplace_back(
                Zestora::Scripts::Core::GameStateName(static_cast<Zestora::Scripts::Core::GameState>(i)));
        std::cerr << "tavorin: --state '" << shot.state << "' is not a game state"
                  << engine::DidYouMean(shot.state, names) << " (Playing, WaitForPopup, Win, ...)\n";
        return 2;
    }
    // A picture must not change the player's saved progress, nor queue anything in the data folder.
    AppOptions quiet = options;
    quiet.services = false;
    auto e = MakeEngine(quiet);
    if (shot.level > 0 && !LevelFound(*e, shot.level, "screenshot")) return 2;
    // LevelFound lets through every level whose JSON loads, so one that loads but cannot be played
    // has to be caught separately here.
    if (const std::string problem = shot.level > 0 ? LevelProblem(e->assets(), shot.level) : "";
        !problem.empty()) {
        std::cerr << "tavorin screenshot: level " << shot.level << " cannot be played: " << problem << '\n';
        return 2;
    }
    // Must come before the preference writes below: the reward date, the seen introductions and
    // the open level then land in memory and not in the player's saved progress.
    e->SetPrefs(engine::Prefs::InMemory());
    // A level's picture shows its own menus, not the daily reward of a first map entry.
    e->prefs().SetString(
        Zestora::Scripts::Menus::DailyMenuManager::kDateRewardKey,
        Zestora::Scripts::System::DateTimeText::Format(Zestora::Scripts::System::ServerTime::DeviceNow()));
    // Only the start of play (Tutorial) shows the introduction of the level's new blockers.
    if (*state != Zestora::Scripts::Core::GameState::Tutorial)
        Tavorin::Scripts::Tutorial::BlockerIntro::MarkAllSeen(e->prefs());
    // Created before the level is loaded, so that a machine without a renderer fails early, but
    // held in this local until the staging is over.
    auto backend = engine::MakeOffscreenBackend(width, height);
    if (!backend) {
        std::cerr << "tavorin: cannot create the offscreen renderer\n";
        return 1;
    }
    // The renderer is not attached yet, so the input and the camera are told the picture size by
    // hand. Both need the same size, and need it before the scene is loaded and laid out.
    e->input().Resize({static_cast<float>(width), static_cast<float>(height)});
    e->graphics().camera().viewportSize = {static_cast<float>(width), static_cast<float>(height)};
    if (shot.level > 0) {
        // A state that begins on the map gets its level through the two preferences, with no level
        // request passed to RegisterGame; every other state asks for the level directly. Either
        // way this has to be done before the scene "game" is loaded.
        if (StartsOnTheMap(*state)) {
            // A returning player on the map, the level open for play.
            e->prefs().SetInt(Zestora::Scripts::Core::PrefKeys::OpenLevel, shot.level);
            e->prefs().SetInt(Zestora::Scripts::Core::PrefKeys::NextLevel, shot.level);
            RegisterGame(*e, {});
        } else {
            RegisterGame(*e, Zestora::Scripts::Core::LevelRequest{shot.level});
        }
        e->LoadSceneNow("game");
        // NOTE: the way to the state is run without drawing (the layout only needs the viewport
        // size); only the frames before the picture are drawn.
        std::string error;
        // Plays the level on to the wanted state; on failure `error` holds the reason, which is
        // printed with exit code 1 because the input itself was valid.
        if (!StageLevelState(*e, shot.level, *state, error)) {
            std::cerr << "tavorin: level " << shot.level << " in the state "
                      << Zestora::Scripts::Core::GameStateName(*state) << ": " << error << " (see the log)\n";
            return 1;
        }
        if (!shot.popup.empty() && !OpenPopupSteps(*e, shot.popup)) {
            std::cerr << "tavorin: --popup '" << shot.popup << "' names no popup template nor button\n";
            return 2;
        }
        if (!shot.tap.empty()) {
            // Looked up after the popup steps, so --tap can name a button of a popup that --popup
            // has just opened.
            engine::UiButton* button = FindButton(*e, shot.tap);
            if (!button) {
                std::cerr << "tavorin: --tap '" << shot.tap << "' names no button on the screen\n";
                return 2;
            }
            // Calls the button's click method directly; no pointer event is made, so the button's
            // position on the screen plays no part.
            button->OnClick();
        }
        // Hands the renderer over to the graphics, leaving `backend` empty. The frames run from
        // here on are the drawn ones.
        e->graphics().SetBackend(std::move(backend));
        e->RunFrames(std::max(1, shot.frames));
    } else {
        // Without a level there is no staging to keep undrawn, so the renderer goes in before the
        // scene is loaded. --popup and --tap act only in the level branch above.
        e->graphics().SetBackend(std::move(backend));
        e->RegisterScene("engine-test", BuildEngineTestScene);
        e->LoadSceneNow("engine-test");
        e->RunFrames(std::max(1, shot.frames));
    }
    return SaveScreenshot(*e, shot.out, shot.dumpUi);
}

}  // namespace

// The parser keeps references to the variables declared here and writes into them during parse(),
// so each must live until then and its value may be used only afterwards. Results go to stdout and
// complaints to stderr.
int RunCommandLine(int argc, char** argv) {
    CLI::App cli{"Tavorin — a match-3 puzzle game", "tavorin"};
    cli.set_version_flag("--version", std::string("tavorin ") + TAVORIN_VERSION);
    cli.fallthrough();  // global options may follow the subcommand
    AppOptions options;
    std::string dataDir;
    cli.add_option("--data-dir", dataDir, "Folder for saved progress and the log");
    cli.add_flag("--log-console", options.logConsole, "Also write log lines to stderr");
    cli.add_option("--seed", options.seed, "Seed of the game's random source")->check(SeedText());

    auto* play = cli.add_subcommand("play", "Play in a window (the default)");
    PlayOptions playOptions;
    play->add_option("--level-file", playOptions.levelFile,
                     "A level definition (JSON) to open in the window, played as its levelNum");
    play->add_option(
        "--script", playOptions.script,
        "Steps made as a player would, \"STEP; STEP; ...\": C,R,D (a swap), ? (the move finder's "
        "swap), press NAME, wait NAME, wait S (seconds)");
    play->add_option(
        "--script-moves", playOptions.scriptMoves,
        "With --level: swaps made through window mouse events, \"C,R,D ...\" (? asks the move finder)");
    play->add_flag("--quit-after-still", playOptions.quitAfterStill,
                   "Close the window once the script is done and the board is still");
    play->add_option("--script-timeout", playOptions.findSeconds,
                     "Seconds a press or a wait gives its object to appear (default 10)")
        ->check(CLI::Range(0.1, 3600.0));
    play->add_option("--dump-ui-on-quit", playOptions.dumpUiOnQuit,
                     "When the window closes, write every visible UI object to this JSON file");
    play->add_option("--renderer", playOptions.renderer,
                     "How the window draws: auto (the GPU when it is real hardware), gpu or software; "
                     "default $TAVORIN_RENDERER, else auto")
        ->check(CLI::IsMember({"auto", "gpu", "software"}));
    auto* shot = cli.add_subcommand("screenshot", "Render a frame offscreen to a PNG file");
    ShotOptions shotOptions;
    // Global, so that play and screenshot share it; 0 means it was not given. autoplay and replay
    // declare a --level of their own, bound to their own options.
    int level = 0;
    // Counted before parsing, because the checks on the three --level options are built with this
    // number.
    const int levelCount = CountLevels(DefaultLevelsDir());
    cli.add_option("--level", level, "Level to open (play and screenshot)")->check(LevelNumber(levelCount));
    shot->add_option("--out", shotOptions.out, "PNG file to write")->required();
    shot->add_option("--frames", shotOptions.frames, "Frames to run before the picture is taken")
        ->check(WholeNumberText(1, 100000));
    shot->add_option(
            "--state", shotOptions.state,
            "With --level: the game state to show, settled (default Playing; PrepareGame the start "
            "menu, Win, PreFailed, GameOver, Pause their popups, Tutorial the introduction of new blockers)")
        ->check(NotEmptyText());
    shot->add_option("--size", shotOptions.size, "Picture size WIDTHxHEIGHT (default 540x960)");
    shot->add_flag("--map", shotOptions.map, "The level map as the player of --data-dir sees it");
    shot->add_option("--popup", shotOptions.popup,
                     "A popup path (or its class name) to show open, a level menu of the map (LiveShop) or a "
                     "button to press; several steps separated by ';'");
    shot->add_option("--tap", shotOptions.tap,
                     "Press the button NAME[/CHILD...] (with --map once the popup is open, with --level once "
                     "the state is reached), then run --frames");
    shot->add_option(
        "--dump-ui", shotOptions.dumpUi,
        "Also write every visible UI object (name, child path, text, enabled, screen rect) as JSON");
    shot->add_option(
            "--advert", shotOptions.advert,
            "The map with a house advert playing (rewarded, interstitial) or with its banner (banner)")
        ->check(CLI::IsMember({"rewarded", "interstitial", "banner"}));
    auto* prefs = cli.add_subcommand("prefs", "Print every saved preference with its type and value as JSON");
    auto* collector =
        cli.add_subcommand("collector", "Development analytics collector on 127.0.0.1 until Ctrl-C");
    std::uint16_t collectorPort = 0;
    std::string collectorOut;
    collector->add_option("--port", collectorPort, "Port on 127.0.0.1 (0: any free port)")->required();
    collector->add_option("--out", collectorOut, "File to append one JSON line per event to")->required();
    auto* levels = cli.add_subcommand("levels", "Level definitions");
    auto* levelsCheck = levels->add_subcommand(
        "check", "Validate every level definition in DIR, or one level FILE (default: the game's levels)");
    std::string levelsDir;
    levelsCheck->add_option("DIR", levelsDir, "Folder of Level_<n>.json files, or one level file");
    auto* levelsTable = levels->add_subcommand(
        "table", "Play every level with the autoplay and print one row per level: wins, stars, moves left");
    LevelsTableOptions tableOptions;
    levelsTable
        ->add_option("--runs", tableOptions.runs, "Plays of every level; run i uses seed + i (default 2000)")
        ->check(OneOrMore());
    // Set before parsing, so it remains as the default unless --jobs overwrites it.
    tableOptions.jobs = DefaultJobs();
    levelsTable->add_option("--jobs", tableOptions.jobs, "Worker processes (default: the cores); same table")
        ->check(OneOrMore());
    bool tableJsonLines = false, tableMarkdownRows = false;
    auto* tableJson = levelsTable->add_flag("--json", tableJsonLines, "One JSON line per level");
    auto* tableMarkdown = levelsTable->add_flag("--markdown", tableMarkdownRows,
                                                "A Markdown table, as docs/levels.md holds it");
    // The parser refuses the two flags together, so at most one of the booleans is true when the
    // format is chosen below.
    tableJson->excludes(tableMarkdown);
    // A bare "levels" is an error: exactly one of check and table must follow it.
    levels->require_subcommand(1);
    auto* autoplay = cli.add_subcommand("autoplay", "Play a level headless with the move finder's autoplay");
    AutoplayOptions autoplayOptions;
    auto* autoplayLevel = autoplay->add_option("--level", autoplayOptions.level, "Level number")
                              ->check(LevelNumber(levelCount));
    auto* autoplayFile =
        autoplay->add_option("--level-file", autoplayOptions.levelFile, "A level definition (JSON) instead");
    // This refuses only both options together. That at least one is given is checked after
    // parsing, and the same split holds for replay.
    autoplayLevel->excludes(autoplayFile);
    autoplay->add_option("--runs", autoplayOptions.runs, "Plays of the level; run i uses seed + i")
        ->check(OneOrMore());
    autoplay->add_flag("--json", autoplayOptions.json, "One JSON line per run and a summary line");
    autoplayOptions.jobs = DefaultJobs();
    autoplay
        ->add_option("--jobs", autoplayOptions.jobs,
                     "Worker processes the runs are spread over (default: the cores); same output")
        ->check(OneOrMore());
    // Holds the opposite of AutoplayOptions::skipIdle: without the flag it stays false and idle
    // frames are skipped.
    bool runIdleFrames = false;
    autoplay->add_flag("--no-idle-skip", runIdleFrames,
                       "Run every frame, also the idle ones (same results, slower)");
    auto* replay = cli.add_subcommand("replay", "Replay swaps on a level and print the state after each");
    ReplayOptions replayOptions;
    auto* replayLevel =
        replay->add_option("--level", replayOptions.level, "Level number")->check(LevelNumber(levelCount));
    auto* replayFile =
        replay->add_option("--level-file", replayOptions.levelFile, "A level definition (JSON)");
    replayLevel->excludes(replayFile);
    replay->add_option("--moves", replayOptions.moves, "Swaps \"C,R,D C,R,D ...\" (D one of L, R, U, D)")
        ->required();
    replay->add_flag("--json", replayOptions.json, "One JSON line per state");
    // At most one subcommand; none at all is allowed and means play.
    cli.require_subcommand(0, 1);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // InWords has the first say on the message. An empty answer leaves the error to CLI11's
        // own printing below.
        if (const std::string words = InWords(cli, e); !words.empty()) {
            std::cerr << "tavorin: " << words << "\n";
            return 2;
        }
        // --help and --version also arrive here as exceptions, for which exit() prints the text
        // and returns 0. CLI11 has a different nonzero code for each kind of error; all of them
        // become 2.
        return cli.exit(e) == 0 ? 0 : 2;
    }
    // Checked after parsing, so --help, --version and mistyped options are answered even when the
    // assets folder has a problem. Every command below needs this check to pass.
    if (const std::string problem = AssetsFolderProblem(); !problem.empty()) {
        std::cerr << "tavorin: " << problem << "\n";
        return 2;
    }
    options.dataDir = dataDir;
    // Whether the option was present cannot be told from the value, since options.seed has a
    // default; replay needs to know.
    const bool seedGiven = cli.get_option("--seed")->count() > 0;
    // A subcommand in a condition is true when it was on the command line. These two are not
    // handed `options`, so the console setting is applied for them here.
    if (*autoplay || *replay) engine::LogToConsole(options.logConsole);
    if (*autoplay) {
        if (autoplayLevel->count() == 0 && autoplayFile->count() == 0) {
            std::cerr << "tavorin autoplay: give --level N or --level-file F\n";
            return 2;
        }
        autoplayOptions.seed = options.seed;
        autoplayOptions.dataDir = options.dataDir;
        autoplayOptions.skipIdle = !runIdleFrames;
        return RunAutoplay(autoplayOptions, std::cout, std::cerr);
    }
    if (*replay) {
        if (replayLevel->count() == 0 && replayFile->count() == 0) {
            std::cerr << "tavorin replay: give --level N or --level-file F\n";
            return 2;
        }
        // --seed is a global option that the other commands can do without, so it cannot be marked
        // required in the parser; replay insists on it here instead of quietly using the default.
        if (!seedGiven) {
            std::cerr << "tavorin replay: --seed S is required\n";
            return 2;
        }
        replayOptions.seed = options.seed;
        return RunReplay(replayOptions, std::cout, std::cerr);
    }
    // Has to stand before the plain screenshot branch, which would otherwise take these requests
    // too. --advert alone is enough to choose the map, without --map.
    if (*shot && (shotOptions.map || !shotOptions.advert.empty()))
        return RunMapScreenshot(
            options, shotOptions.out, shotOptions.size, shotOptions.frames,
            MapShot{shotOptions.popup, shotOptions.tap, shotOptions.advert, shotOptions.dumpUi});
    if (*shot) {
        shotOptions.level = level;
        return Screenshot(options, shotOptions);
    }
    if (*levelsTable) {
        tableOptions.seed = options.seed;
        // Text is what remains when neither flag was given.
        tableOptions.format = tableJsonLines      ? TableFormat::Json
                              : tableMarkdownRows ? TableFormat::Markdown
                                                  : TableFormat::Text;
        // Progress is shown only when stderr is a terminal, so a log that stderr is redirected to
        // does not fill up with it. The table itself goes to stdout.
        tableOptions.progress = ::isatty(STDERR_FILENO) != 0;
        return RunLevelsTable(tableOptions, std::cout, std::cerr);
    }
    if (*levelsCheck)
        return RunLevelsCheck(levelsDir.empty() ? DefaultLevelsDir() : std::filesystem::path(levelsDir),
                              std::cout, std::cerr);
    if (*collector) return RunCollector(collectorPort, collectorOut, std::cout, std::cerr);
    if (*prefs) return RunPrefsCommand(ResolveDataDir(options.dataDir), std::cout, std::cerr);
    // Reached both for "play" and for no subcommand. In the second case the counts below are
    // simply 0, as nothing was parsed into play's options.
    playOptions.level = level;
    // Presence is passed on separately, so that RunPlay can tell an empty script from no script.
    playOptions.scriptGiven = play->get_option("--script")->count() > 0;
    playOptions.scriptMovesGiven = play->get_option("--script-moves")->count() > 0;
    return RunPlay(options, playOptions);
}

}  // namespace app
