#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Engine.h"
#include "zestora/core/LevelManager.h"

namespace flowtest {

// A player's launches of the real game (start scene, map and level scenes as the window builds
// them) on one data folder, headless on the virtual clock. Levels 1 and 2 are small fixed boards
// with no match; moving the piece at column 1, row 0 down lines up three of colour 0, which wins
// level 1 and leaves level 2 short of its target.
class PlayerLaunch {
public:
    static constexpr int kSecond = 60;  // frames

    PlayerLaunch();
    ~PlayerLaunch();
    PlayerLaunch(const PlayerLaunch&) = delete;
    PlayerLaunch& operator=(const PlayerLaunch&) = delete;

    // Replaces the file of `level` with `text` (a damaged level, say); call before Launch.
    void WriteLevelText(int level, const std::string& text);
    // A fresh engine (a fresh process) on the same data folder, run until the controller exists.
    void Launch();
    [[nodiscard]] engine::Engine& engine() { return *engine_; }
    bool RunUntil(const std::function<bool()>& condition, int frames) {
        return engine_->RunUntil(condition, frames);
    }
    [[nodiscard]] static Zestora::Scripts::Core::GameState State();

    // The screen point of the piece at (col, row) of the field in play.
    [[nodiscard]] engine::Vector2 PieceOnScreen(int col, int row);
    // A press and a release at `at`, one frame each.
    void Tap(engine::Vector2 at);
    void PressKey(engine::Key key);
    // Runs until level 1 or 2 is being played with its field built.
    bool UntilPlaying();
    // First launch: level 1 played and won by the one swap; back on the map with level 2's
    // start menu open, then its play button pressed (this start spends a life).
    void WinLevelOneAndStartLevelTwo();

private:
    void WriteAsset(const std::string& path, const nlohmann::json& content);

    std::filesystem::path root_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace flowtest
