#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>
#include <memory>
#include <optional>

#include "app/AppContext.h"
#include "app/AssetsCheck.h"
#include "app/AutoplayCommand.h"
#include "app/EngineTestScene.h"
#include "app/GameScene.h"
#include "app/LevelProblem.h"
#include "app/LevelScreenshot.h"
#include "app/LevelsCheckCommand.h"
#include "app/MapScreenshot.h"
#include "app/OptionMessages.h"
#include "app/PrefsCommand.h"
#include "app/ReplayCommand.h"
#include "app/ScriptedPlayer.h"
#include "app/StartScene.h"
#include "app/WindowLoop.h"
#include "engine/core/NearestName.h"
#include "engine/log/Log.h"
#include "zestora/core/GameState.h"
#include "zestora/core/LevelManager.h"
#include "zestora/system/MusicBase.h"
#include "zestora/system/SoundRecipes.h"

namespace app {
namespace {

struct ShotOptions {
    std::string out;
    int frames = 2;
    int level = 0;
    std::string state;
    std::string size = "540x960";
    bool map = false;
    std::string popup;
};

// Whether `level` has a definition; a missing one is bad input (exit code 2), told on stderr.
bool LevelFound(engine::Engine& e, int level, const char* command) {
    if (e.assets().LoadJson("Levels/Level_" + std::to_string(level))) return true;
    if (const std::string problem = LevelProblem(e.assets(), level); !problem.empty()) {
        std::cerr << "tavorin " << command << ": level " << level << " cannot be played: " << problem << '\n';
        return false;
    }
    std::cerr << "tavorin " << command << ": level " << level << " not found under " << e.assets().root().string()
              << '\n';
    return false;
}

int Screenshot(const AppOptions& options, const ShotOptions& shot) {
    int width = 0, height = 0;
    if (std::sscanf(shot.size.c_str(), "%dx%d", &width, &height) != 2 || width < 16 || height < 16 || width > 8192 ||
        height > 8192) {
        std::cerr << "tavorin: --size '" << shot.size << "' is not WIDTHxHEIGHT (16 to 8192 pixels)\n";
        return 2;
    }
    std::optional<Zestora::Scripts::Core::GameState> state = Zestora::Scripts::Core::GameState::Playing;
    if (!shot.state.empty()) state = Zestora::Scripts::Core::ParseGameState(shot.state);
    if (!state) {
        std::vector<std::string> names;
        for (int i = 0; i <= static_cast<int>(Zestora::Scripts::Core::GameState::BombFailed); ++i)
            names.emplace_back(Zestora::Scripts::Core::GameStateName(static_cast<Zestora::Scripts::Core::GameState>(i)));
        std::cerr << "tavorin: --state '" << shot.state << "' is not a game state" << engine::DidYouMean(shot.state, names)
                  << " (Playing, WaitForPopup, Win, ...)\n";
        return 2;
    }
    auto e = MakeEngine(options);
    if (shot.level > 0 && !LevelFound(*e, shot.level, "screenshot")) return 2;
    if (const std::string problem = shot.level > 0 ? LevelProblem(e->assets(), shot.level) : ""; !problem.empty()) {
        std::cerr << "tavorin screenshot: level " << shot.level << " cannot be played: " << problem << '\n';
        return 2;
    }
    // A picture must not change the player's saved progress.
    e->SetPrefs(engine::Prefs::InMemory());
    auto backend = engine::MakeOffscreenBackend(width, height);
    if (!backend) {
        std::cerr << "tavorin: cannot create the offscreen renderer\n";
        return 1;
    }
    e->input().Resize({static_cast<float>(width), static_cast<float>(height)});
    e->graphics().camera().viewportSize = {static_cast<float>(width), static_cast<float>(height)};
    if (shot.level > 0) {
        if (StartsOnTheMap(*state)) {
            // A returning player on the map, the level open for play.
            e->prefs().SetInt("OpenLevel", shot.level);
            e->prefs().SetInt("next_level", shot.level);
            RegisterGame(*e, 0);
        } else {
            RegisterGame(*e, shot.level);
        }
        e->LoadSceneNow("game");
        // NOTE: the way to the state is run without drawing (the layout only needs the viewport
        // size); only the frames before the picture are drawn.
        std::string error;
        if (!StageLevelState(*e, shot.level, *state, error)) {
            std::cerr << "tavorin: level " << shot.level << " in the state "
                      << Zestora::Scripts::Core::GameStateName(*state) << ": " << error << " (see the log)\n";
            return 1;
        }
        e->graphics().SetBackend(std::move(backend));
        e->RunFrames(std::max(1, shot.frames));
    } else {
        e->graphics().SetBackend(std::move(backend));
        e->RegisterScene("engine-test", BuildEngineTestScene);
        e->LoadSceneNow("engine-test");
        e->RunFrames(std::max(1, shot.frames));
    }
    if (!e->graphics().backend()->SavePng(shot.out)) {
        std::cerr << "tavorin: cannot write " << shot.out << '\n';
        return 1;
    }
    std::cout << "wrote " << shot.out << '\n';
    return 0;
}

struct PlayScript {
    std::string moves;
    bool quitAfterStill = false;
    bool given = false;
};

// A level in the window with scripted swaps instead of the player's hand (tests, measurements).
int PlayScripted(engine::Engine& e, const PlayScript& script, WindowOptions window) {
    std::string error;
    auto steps = ScriptedPlayer::Parse(script.moves, error);
    if (!steps) {
        std::cerr << "tavorin play: --script-moves: " << error << '\n';
        return 2;
    }
    auto player = std::make_shared<ScriptedPlayer>(std::move(*steps), script.quitAfterStill);
    window.driver = [player](engine::Engine& engine, engine::RenderBackend& backend) { return (*player)(engine, backend); };
    WindowStats stats;
    const int code = RunWindow(e, window, &stats);
    if (code != 0) return code;
    std::cout << "script: " << player->swapsMade() << " of " << player->stepCount() << " swaps made; frames "
              << stats.framesRun << " run, " << stats.framesDrawn << " drawn, " << stats.framesUnchanged
              << " unchanged; first frame " << static_cast<long>(stats.firstFrameMs) << " ms\n";
    if (!player->failure().empty()) std::cerr << "tavorin play: script: " << player->failure() << '\n';
    return player->failure().empty() && player->swapsMade() == player->stepCount() ? 0 : 1;
}

// The window's renderer: the command line's word, else TAVORIN_RENDERER's, else auto.
engine::WindowRenderer ChooseRenderer(const std::string& given) {
    if (!given.empty()) return engine::ParseWindowRenderer(given).value_or(engine::WindowRenderer::Auto);
    const char* variable = std::getenv("TAVORIN_RENDERER");
    if (!variable || !*variable) return engine::WindowRenderer::Auto;
    if (auto renderer = engine::ParseWindowRenderer(variable)) return *renderer;
    engine::Log(std::string("play: TAVORIN_RENDERER '") + variable + "' is not auto, gpu or software; auto is used");
    return engine::WindowRenderer::Auto;
}

int Play(AppOptions options, int level, const PlayScript& script, const std::string& renderer) {
    options.realTime = true;
    // NOTE: the clips are synthesised beside the start-up instead of before it, which brings the
    // first picture sooner; the few frames before they arrive are silent.
    auto clips = std::make_shared<std::future<std::vector<engine::AudioClip>>>(
        std::async(std::launch::async, [] { return Zestora::Scripts::System::MakeSoundClips(); }));
    WindowOptions window;
    window.afterFirstFrame = [clips](engine::Engine& engine) {
        for (const auto& clip : clips->get()) engine.audio().AddClip(clip);
        if (auto* music = Zestora::Scripts::System::MusicBase::Instance) music->PlayMusic();
    };
    auto e = MakeEngine(options);
    window.renderer = ChooseRenderer(renderer);  // after the log is open: a bad variable is logged
    if (script.given && level <= 0) {
        std::cerr << "tavorin play: --script-moves needs --level N\n";
        return 2;
    }
    if (level > 0) {
        if (!LevelFound(*e, level, "play")) return 2;
        RegisterGame(*e, level);
        e->LoadSceneNow("game");
        if (script.given) return PlayScripted(*e, script, std::move(window));
        return RunWindow(*e, window);
    }
    // Without a level the game starts as a player launches it: the start scene, then the map.
    RegisterPlayerLaunch(*e);
    e->LoadSceneNow("start");
    return RunWindow(*e, window);
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    CLI::App cli{"Tavorin — a match-3 puzzle game", "tavorin"};
    cli.set_version_flag("--version", std::string("tavorin ") + TAVORIN_VERSION);
    cli.fallthrough();  // global options may follow the subcommand
    AppOptions options;
    std::string dataDir;
    cli.add_option("--data-dir", dataDir, "Folder for saved progress and the log");
    cli.add_flag("--log-console", options.logConsole, "Also write log lines to stderr");
    cli.add_option("--seed", options.seed, "Seed of the game's random source");

    auto* play = cli.add_subcommand("play", "Play in a window (the default)");
    PlayScript playScript;
    play->add_option("--script-moves", playScript.moves,
                     "With --level: swaps made through window mouse events, \"C,R,D ...\" (? asks the move finder)");
    play->add_flag("--quit-after-still", playScript.quitAfterStill, "Close the window once the scripted swaps are done "
                                                                    "and the board is still");
    std::string renderer;
    play->add_option("--renderer", renderer,
                     "How the window draws: auto (the GPU when it is real hardware), gpu or software; "
                     "default $TAVORIN_RENDERER, else auto")
        ->check(CLI::IsMember({"auto", "gpu", "software"}));
    auto* shot = cli.add_subcommand("screenshot", "Render a frame offscreen to a PNG file");
    ShotOptions shotOptions;
    int level = 0;
    const int levelCount = CountLevels(DefaultLevelsDir());
    cli.add_option("--level", level, "Level to open (play and screenshot)")->check(LevelNumber(levelCount));
    shot->add_option("--out", shotOptions.out, "PNG file to write")->required();
    shot->add_option("--frames", shotOptions.frames, "Frames to run before the picture is taken");
    shot->add_option("--state", shotOptions.state, "With --level: the game state to show, settled (default Playing; PrepareGame the start menu, Win, PreFailed, GameOver, Pause their popups)");
    shot->add_option("--size", shotOptions.size, "Picture size WIDTHxHEIGHT (default 540x960)");
    shot->add_flag("--map", shotOptions.map, "The level map as the player of --data-dir sees it");
    shot->add_option("--popup", shotOptions.popup, "With --map: a popup path to show open over the map");
    auto* prefs = cli.add_subcommand("prefs", "Print every saved preference with its type and value as JSON");
    auto* levels = cli.add_subcommand("levels", "Level definitions");
    auto* levelsCheck = levels->add_subcommand("check", "Validate every level definition in DIR, or one level FILE (default: the game's levels)");
    std::string levelsDir;
    levelsCheck->add_option("DIR", levelsDir, "Folder of Level_<n>.json files, or one level file");
    levels->require_subcommand(1);
    auto* autoplay = cli.add_subcommand("autoplay", "Play a level headless with the move finder's autoplay");
    AutoplayOptions autoplayOptions;
    autoplay->add_option("--level", autoplayOptions.level, "Level number")->required()->check(LevelNumber(levelCount));
    autoplay->add_option("--runs", autoplayOptions.runs, "Plays of the level; run i uses seed + i")->check(OneOrMore());
    autoplay->add_flag("--json", autoplayOptions.json, "One JSON line per run and a summary line");
    bool runIdleFrames = false;
    autoplay->add_flag("--no-idle-skip", runIdleFrames, "Run every frame, also the idle ones (same results, slower)");
    auto* replay = cli.add_subcommand("replay", "Replay swaps on a level and print the state after each");
    ReplayOptions replayOptions;
    auto* replayLevel = replay->add_option("--level", replayOptions.level, "Level number")->check(LevelNumber(levelCount));
    auto* replayFile = replay->add_option("--level-file", replayOptions.levelFile, "A level definition (JSON)");
    replayLevel->excludes(replayFile);
    replay->add_option("--moves", replayOptions.moves, "Swaps \"C,R,D C,R,D ...\" (D one of L, R, U, D)")->required();
    replay->add_flag("--json", replayOptions.json, "One JSON line per state");
    cli.require_subcommand(0, 1);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (const std::string words = InWords(cli, e); !words.empty()) {
            std::cerr << "tavorin: " << words << "\n";
            return 2;
        }
        return cli.exit(e) == 0 ? 0 : 2;
    }
    if (const std::string problem = AssetsFolderProblem(); !problem.empty()) {
        std::cerr << "tavorin: " << problem << "\n";
        return 2;
    }
    options.dataDir = dataDir;
    const bool seedGiven = cli.get_option("--seed")->count() > 0;
    if (*autoplay || *replay) engine::LogToConsole(options.logConsole);
    if (*autoplay) {
        autoplayOptions.seed = options.seed;
        autoplayOptions.skipIdle = !runIdleFrames;
        return RunAutoplay(autoplayOptions, std::cout, std::cerr);
    }
    if (*replay) {
        if (replayLevel->count() == 0 && replayFile->count() == 0) {
            std::cerr << "tavorin replay: give --level N or --level-file F\n";
            return 2;
        }
        if (!seedGiven) {
            std::cerr << "tavorin replay: --seed S is required\n";
            return 2;
        }
        replayOptions.seed = options.seed;
        return RunReplay(replayOptions, std::cout, std::cerr);
    }
    if (*shot && shotOptions.map)
        return RunMapScreenshot(options, shotOptions.out, shotOptions.size, shotOptions.frames, shotOptions.popup);
    if (*shot) {
        shotOptions.level = level;
        return Screenshot(options, shotOptions);
    }
    if (*levelsCheck)
        return RunLevelsCheck(levelsDir.empty() ? DefaultLevelsDir() : std::filesystem::path(levelsDir), std::cout,
                              std::cerr);
    if (*prefs) return RunPrefsCommand(ResolveDataDir(options.dataDir), std::cout, std::cerr);
    playScript.given = play->get_option("--script-moves")->count() > 0;
    return Play(options, level, playScript, renderer);
}

}  // namespace app
