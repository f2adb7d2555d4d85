#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/AppContext.h"
#include "app/EngineTestScene.h"
#include "app/LevelsCheckCommand.h"
#include "app/PrefsCommand.h"
#include "app/WindowLoop.h"
#include "engine/audio/Synth.h"
#include "engine/log/Log.h"

namespace app {
namespace {

int Screenshot(const AppOptions& options, const std::string& out, int frames) {
    auto e = MakeEngine(options);
    auto backend = engine::MakeOffscreenBackend(540, 960);
    if (!backend) {
        std::cerr << "tavorin: cannot create the offscreen renderer\n";
        return 1;
    }
    e->graphics().SetBackend(std::move(backend));
    e->RegisterScene("engine-test", BuildEngineTestScene);
    e->LoadSceneNow("engine-test");
    e->RunFrames(std::max(1, frames));
    if (!e->graphics().backend()->SavePng(out)) {
        std::cerr << "tavorin: cannot write " << out << '\n';
        return 1;
    }
    std::cout << "wrote " << out << '\n';
    return 0;
}

int Play(AppOptions options) {
    options.realTime = true;
    auto e = MakeEngine(options);
    for (const auto& clip : engine::Synth::MakeDefaultClips()) e->audio().AddClip(clip);
    e->RegisterScene("engine-test", BuildEngineTestScene);
    e->LoadSceneNow("engine-test");
    return RunWindow(*e);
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
    auto* shot = cli.add_subcommand("screenshot", "Render a frame offscreen to a PNG file");
    std::string out;
    int frames = 2;
    shot->add_option("--out", out, "PNG file to write")->required();
    shot->add_option("--frames", frames, "Frames to run before the picture is taken");
    auto* prefs = cli.add_subcommand("prefs", "Print every saved preference with its type and value as JSON");
    auto* levels = cli.add_subcommand("levels", "Level definitions");
    auto* levelsCheck = levels->add_subcommand("check", "Validate every level definition in DIR (default: the game's levels)");
    std::string levelsDir;
    levelsCheck->add_option("DIR", levelsDir, "Folder of Level_<n>.json files");
    levels->require_subcommand(1);
    cli.require_subcommand(0, 1);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;
    }
    options.dataDir = dataDir;
    if (*shot) return Screenshot(options, out, frames);
    if (*levelsCheck)
        return RunLevelsCheck(levelsDir.empty() ? DefaultLevelsDir() : std::filesystem::path(levelsDir), std::cout,
                              std::cerr);
    if (*prefs) return RunPrefsCommand(ResolveDataDir(options.dataDir), std::cout, std::cerr);
    (void)play;
    return Play(options);
}

}  // namespace app
