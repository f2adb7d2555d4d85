#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zestora/items/SwapGesture.h"

namespace app {

// One step of a scripted play, made in the window (or headless) the way a player does it.
struct ScriptStep {
    enum class Kind { Swap, Press, WaitFor, WaitSeconds };

    Kind kind = Kind::Swap;
    // Swap: the move, or nothing for the move finder's swap.
    std::optional<Zestora::Scripts::Items::SwapMove> move;
    // Press and WaitFor: an object's name or child path.
    std::string name;
    // WaitSeconds: game seconds (unscaled) to let pass.
    double seconds = 0;

    // The step as a script writes it ("press Play", "wait 1.5", "2,3,R", "?").
    [[nodiscard]] std::string Text() const;
};

// The longest a "wait S" step may ask for.
inline constexpr double kLongestScriptWait = 3600;

// Parses "STEP; STEP; ...": "C,R,D" (a swap, D one of L, R, U, D), "?" (the move finder's swap),
// "press NAME", "wait NAME" or "wait S" (seconds). Empty steps are skipped. Nothing, and a message
// naming the step in `error`, when a step is none of these.
[[nodiscard]] std::optional<std::vector<ScriptStep>> ParseScript(std::string_view text, std::string& error);

// Parses the older list of swaps only, "C,R,D ? C,R,D" (words apart by spaces).
[[nodiscard]] std::optional<std::vector<ScriptStep>> ParseSwaps(std::string_view text, std::string& error);

}  // namespace app
