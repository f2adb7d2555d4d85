#include "app/PlayCommand.h"

#include <cstdlib>
#include <future>
#include <iostream>
#include <memory>

#include "app/GameScene.h"
#include "app/LevelFile.h"
#include "app/ScriptedPlayer.h"
#include "app/StartScene.h"
#include "app/UiObjects.h"
#include "app/WindowLoop.h"
#include "engine/log/Log.h"
#include "tavorin/tutorial/BlockerIntro.h"
#include "zestora/system/MusicBase.h"
#include "zestora/system/SoundRecipes.h"

namespace app {
namespace {

// The script the options ask for: nothing (and exit code 2 in `code`) when it does not parse.
std::optional<std::vector<ScriptStep>> ParseGivenScript(const PlayOptions& play, int& code) {
    code = 2;
    if (play.scriptGiven && play.scriptMovesGiven) {
        std::cerr << "tavorin play: give --script or --script-moves, not both\n";
        return std::nullopt;
    }
    if (play.scriptMovesGiven && play.level <= 0 && play.levelFile.empty()) {
        std::cerr << "tavorin play: --script-moves needs --level N or --level-file F\n";
        return std::nullopt;
    }
    std::string error;
    auto steps = play.scriptGiven ? ParseScript(play.script, error) : ParseSwaps(play.scriptMoves, error);
    if (!steps)
        std::cerr << "tavorin play: " << (play.scriptGiven ? "--script: " : "--script-moves: ") << error
                  << '\n';
    else
        code = 0;
    return steps;
}

// The game in the window with a scripted hand instead of the player's (tests, measurements).
int PlayScripted(engine::Engine& e, std::vector<ScriptStep> steps, const PlayOptions& play,
                 WindowOptions window, const std::function<void()>& atClose) {
    auto player = std::make_shared<ScriptedPlayer>(std::move(steps), play.quitAfterStill, play.findSeconds);
    window.driver = [player](engine::Engine& engine, engine::RenderBackend& backend) {
        return (*player)(engine, backend);
    };
    WindowStats stats;
    const int code = RunWindow(e, window, &stats);
    if (code != 0) return code;
    atClose();
    std::cout << "script: " << player->swapsMade() << " of " << player->swapCount() << " swaps made, "
              << player->stepsDone() << " of " << player->stepCount() << " steps done; frames "
              << stats.framesRun << " run, " << stats.framesDrawn << " drawn, " << stats.framesUnchanged
              << " unchanged; first frame " << static_cast<long>(stats.firstFrameMs) << " ms\n";
    if (!player->failure().empty()) std::cerr << "tavorin play: script: " << player->failure() << '\n';
    if (player->failure().empty() && !player->levelEnded().empty()) {
        std::cout << "script: the level ended (" << player->levelEnded() << ") before the last "
                  << player->swapCount() - player->swapsMade() << " swaps; they were not made\n";
        return 0;
    }
    return player->failure().empty() && player->swapsMade() == player->swapCount() &&
                   player->stepsDone() == player->stepCount()
               ? 0
               : 1;
}

// The window's renderer: the command line's word, else TAVORIN_RENDERER's, else auto.
engine::WindowRenderer ChooseRenderer(const std::string& given) {
    if (!given.empty()) return engine::ParseWindowRenderer(given).value_or(engine::WindowRenderer::Auto);
    const char* variable = std::getenv("TAVORIN_RENDERER");
    if (!variable || !*variable) return engine::WindowRenderer::Auto;
    if (auto renderer = engine::ParseWindowRenderer(variable)) return *renderer;
    engine::Log(std::string("play: TAVORIN_RENDERER '") + variable +
                "' is not auto, gpu or software; auto is used");
    return engine::WindowRenderer::Auto;
}

}  // namespace

int RunPlay(AppOptions options, PlayOptions play) {
    std::optional<LevelFile> file;
    if (!play.levelFile.empty()) {
        if (play.level > 0) {
            std::cerr << "tavorin play: give --level N or --level-file F, not both\n";
            return 2;
        }
        file = ReadLevelFile(play.levelFile, "play", std::cerr);
        if (!file) return 2;
        play.level = file->level;
    }
    std::optional<std::vector<ScriptStep>> steps;
    if (play.scriptGiven || play.scriptMovesGiven) {
        int code = 0;
        steps = ParseGivenScript(play, code);
        if (!steps) return code;
    }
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
    window.renderer = ChooseRenderer(play.renderer);  // after the log is open: a bad variable is logged
    // The file's level takes the place of the game's own level of that number for this run.
    if (file) e->assets().Preload("Levels/Level_" + std::to_string(play.level), std::move(file->definition));
    if (play.level > 0) {
        // A level that has no definition is bad input (exit code 2), told on stderr.
        if (!e->assets().LoadJson("Levels/Level_" + std::to_string(play.level))) {
            std::cerr << "tavorin play: level " << play.level << " not found under "
                      << e->assets().root().string() << '\n';
            return 2;
        }
    }
    Tavorin::Scripts::Tutorial::BlockerIntro::skipped = play.scriptMovesGiven;
    // Without a level the game starts as a player launches it: the start scene, then the map.
    LaunchGame(*e, play.level);
    bool dumped = true;
    auto atClose = [&e, &play, &dumped] {
        std::string error;
        if (!play.dumpUiOnQuit.empty() && !WriteUiDump(*e, play.dumpUiOnQuit, error)) {
            std::cerr << "tavorin play: --dump-ui-on-quit: " << error << '\n';
            dumped = false;
        }
    };
    int code = 0;
    if (steps) {
        code = PlayScripted(*e, std::move(*steps), play, std::move(window), atClose);
    } else {
        code = RunWindow(*e, window);
        if (code == 0) atClose();
    }
    return code == 0 && !dumped ? 1 : code;
}

}  // namespace app
