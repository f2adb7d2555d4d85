#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "zestora/core/GameState.h"
#include "zestora/items/SwapGesture.h"

namespace Zestora::Scripts::Core {
class LevelManager;
}
namespace Zestora::Scripts::Level {
class FieldBoard;
class Square;
}  // namespace Zestora::Scripts::Level

namespace app {

struct HeadlessLevelOptions {
    int level = 1;
    // A level definition to play as level `level` instead of the asset "Levels/Level_<level>".
    std::optional<nlohmann::json> levelFile;
    std::uint64_t seed = 1;
    // Virtual seconds per frame. NOTE: the game's timers (the move finder's one-second waits, the
    // hint) race with the board's animations frame by frame, so another step plays another game;
    // speed comes from `skipIdle` instead, which leaves the game exactly as it is.
    double step = 1.0 / 60.0;
    // While the board is still, frames in which nothing would happen pass without being run.
    bool skipIdle = true;
    // The move finder picks every move: whenever the board is still with a move on it, the move it
    // finds is made at once through the player's drag path. A replay of the swaps made, which
    // waits for the same moments (RunUntilMovable), plays the same game.
    bool autoplay = false;
    // Empty: the game's own assets.
    std::filesystem::path assetsRoot;
    // When set (and of the same root), the level reads its content through this one's cache, so
    // a series of runs parses each file once.
    engine::Assets* sharedAssets = nullptr;
};

enum class LevelOutcome : std::int32_t { Running = 0, Win = 1, Lose = 2, Stuck = 3 };

// How a level ended: a win counts once the level reached `Win` with its result stored; its
// limit left and moves are those of the moment the targets were met, its score and stars the
// final ones. A loss gives the numbers at the moment it was decided; Stuck those when time ran out.
struct LevelEnd {
    LevelOutcome outcome = LevelOutcome::Running;
    int score = 0;
    int stars = 0;
    int limitLeft = 0;
    int moves = 0;
    // Every swap that started, in the form a replay takes ("3,4,D 5,2,L"), so that a replay of
    // the same level and seed plays the same game.
    std::string movesPlayed;
    // Game seconds of a win's bonus sequence, from `PreWinAnimations` to `Win`; 0 otherwise.
    double bonusSeconds = 0;
};

// One level in play without a window: an engine on the virtual clock with the game scene's
// controller, wallet, menus and move finder, and no rendering. The level starts as the level start
// menu starts it, with no boosts chosen; a failed level declines the continue offer at once.
class HeadlessLevel {
public:
    explicit HeadlessLevel(HeadlessLevelOptions options);
    ~HeadlessLevel();
    HeadlessLevel(const HeadlessLevel&) = delete;
    HeadlessLevel& operator=(const HeadlessLevel&) = delete;

    // Builds the scene and the level's fields and runs until the player may move. False (with the
    // reason in `error`) when the level cannot be loaded or play never starts.
    [[nodiscard]] bool Start(std::string& error);

    // Runs frames until the level is decided; Stuck when `maxSeconds` of game time pass first
    // (also when a won level's bonus sequence never reaches `Win`).
    LevelEnd RunToEnd(double maxSeconds);
    // Runs frames until the board is still: nothing falls, is destroyed or swapped, no resolution
    // runs, and the state waits for the player (or the level is over). False after `maxSeconds`.
    [[nodiscard]] bool RunUntilStill(double maxSeconds);
    [[nodiscard]] bool IsStill() const;
    // Runs until the board is still with a swap to make, as a player waits: a board without one
    // waits for its shuffle. True at once when the level is over; false after `maxSeconds`.
    [[nodiscard]] bool RunUntilMovable(double maxSeconds);
    // The swap the move finder finds on the board now, if any.
    [[nodiscard]] std::optional<Zestora::Scripts::Items::SwapMove> FindMove();
    // Makes the swap through the player's drag path and notes it in the moves played. False, with
    // nothing done, when the move names no piece or leaves the field.
    bool MakeSwap(const Zestora::Scripts::Items::SwapMove& move);
    // Nothing falls, nothing would start to fall and no piece is dragged: what is left to happen
    // waits for a timer (a destruction, the move finder), so the frames up to it are idle.
    [[nodiscard]] bool IsQuiet() const;

    [[nodiscard]] const LevelEnd& end() const { return end_; }
    [[nodiscard]] bool decided() const { return end_.outcome != LevelOutcome::Running; }
    [[nodiscard]] engine::Engine& engine() { return *engine_; }
    [[nodiscard]] Zestora::Scripts::Core::LevelManager& controller() const;
    [[nodiscard]] Zestora::Scripts::Level::FieldBoard* field() const;
    // Frames run and frames skipped as idle by RunToEnd.
    [[nodiscard]] long framesRun() const { return framesRun_; }
    [[nodiscard]] long framesSkipped() const { return framesSkipped_; }
    // Game seconds since the level was asked to start.
    [[nodiscard]] double seconds() const;

private:
    void BuildScene(engine::Scene& scene);
    void OnStateEntering(Zestora::Scripts::Core::GameState state);
    void OnState(Zestora::Scripts::Core::GameState state);
    [[nodiscard]] bool ResultStored() const;
    void Decide(LevelOutcome outcome);
    // One still moment of the autoplay: makes the move finder's swap; false when there is none.
    bool AutoplayMove();
    // Still and in play: a swap may be made.
    [[nodiscard]] bool Movable() const;

    HeadlessLevelOptions options_;
    std::unique_ptr<engine::Engine> engine_;
    struct Services;
    std::unique_ptr<Services> services_;
    LevelEnd end_;
    bool targetsMet_ = false;
    int limitAtTargets_ = 0;
    int movesAtTargets_ = 0;
    double bonusStarted_ = 0;
    std::string movesPlayed_;
    bool swapStarted_ = false;
    bool retryElsewhere_ = false;
    double startTime_ = 0;
    long framesRun_ = 0;
    long framesSkipped_ = 0;
};

}  // namespace app
