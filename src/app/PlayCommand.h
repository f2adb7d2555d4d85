#pragma once
#include <filesystem>
#include <string>

#include "app/AppContext.h"

namespace app {

// What `tavorin play` is asked to do besides opening the game.
struct PlayOptions {
    int level = 0;                    // 0: as a player launches it (the start scene, then level 1 or the map)
    std::filesystem::path levelFile;  // a level definition outside the game's assets, opened at once
    std::string renderer;             // auto, gpu, software; empty: $TAVORIN_RENDERER, else auto
    std::string script;               // --script "STEP; STEP; ..."
    std::string scriptMoves;          // --script-moves "C,R,D ? ..." (needs a level)
    bool scriptGiven = false;
    bool scriptMovesGiven = false;
    bool quitAfterStill = false;
    double findSeconds = 10;             // how long a press or a wait for an object waits for it
    std::filesystem::path dumpUiOnQuit;  // empty: no dump
};

// Opens the game in a window and runs it until it is closed (or its script quits it). Returns the
// process exit code: 2 for a bad script, 1 for no window or a script that did not go through.
int RunPlay(AppOptions options, PlayOptions play);

}  // namespace app
