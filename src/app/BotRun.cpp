/*
 * Plays one level headless from a seed to its end, and converts that end to and from bytes.
 * PlayBotRun turns the shared setup into a HeadlessLevel and runs it; EncodeLevelEnd and
 * DecodeLevelEnd are a pair that must use the same keys and types.
 */
#include "app/BotRun.h"

#include <vector>

namespace app {

bool PlayBotRun(const BotSetup& setup, int level, std::uint64_t seed, LevelEnd& end, std::string& error) {
    HeadlessLevel game({.level = level,
                        .levelFile = setup.levelFile,
                        .seed = seed,
                        .skipIdle = setup.skipIdle,
                        .autoplay = true,
                        .assetsRoot = setup.assetsRoot,
                        .sharedAssets = setup.content});
    // On failure `end` is left untouched, so read it only after true.
    if (!game.Start(error)) return false;
    end = game.RunToEnd(kStuckSeconds);
    return true;
}

std::string EncodeLevelEnd(const LevelEnd& end) {
    // The outcome travels as its number, so both sides need the same LevelOutcome values.
    const nlohmann::json j = {{"o", static_cast<int>(end.outcome)},
                              {"s", end.score},
                              {"t", end.stars},
                              {"l", end.limitLeft},
                              {"m", end.moves},
                              {"p", end.movesPlayed},
                              {"b", end.bonusSeconds}};
    // CBOR keeps every number bit for bit.
    const std::vector<std::uint8_t> bytes = nlohmann::json::to_cbor(j);
    // The string holds binary data and may contain zero bytes; pass it on with its length.
    return {bytes.begin(), bytes.end()};
}

LevelEnd DecodeLevelEnd(const std::string& bytes) {
    // Malformed bytes or a missing key throw rather than give a partly filled result.
    const nlohmann::json j = nlohmann::json::from_cbor(bytes.begin(), bytes.end());
    LevelEnd end;
    end.outcome = static_cast<LevelOutcome>(j.at("o").get<int>());
    end.score = j.at("s").get<int>();
    end.stars = j.at("t").get<int>();
    end.limitLeft = j.at("l").get<int>();
    end.moves = j.at("m").get<int>();
    end.movesPlayed = j.at("p").get<std::string>();
    end.bonusSeconds = j.at("b").get<double>();
    return end;
}

const char* ResultName(LevelOutcome outcome) {
    switch (outcome) {
        case LevelOutcome::Win:
            return "win";
        case LevelOutcome::Lose:
            return "lose";
        case LevelOutcome::Stuck:
            return "stuck";
        case LevelOutcome::Running:
            break;
    }
    return "running";
}

int StarsEarned(const LevelEnd& end) {
    return end.outcome == LevelOutcome::Win ? end.stars : 0;
}

}  // namespace app
