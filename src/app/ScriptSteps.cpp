/*
 * Turns script text into a list of steps, and a step back into text. ParseScript cuts its input at
 * semicolons and hands each trimmed piece to ParseStep, while ParseSwaps splits at whitespace and
 * takes swaps alone. Both leave the form of a written move to SwapGesture::Parse, and both stop at
 * the first bad step, returning nothing with the reason in `error`.
 */
#include "app/ScriptSteps.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace app {
namespace {

using Zestora::Scripts::Items::SwapGesture;

constexpr const char* kStepForms = "C,R,D (D one of L, R, U, D), ?, press NAME, wait NAME or wait S";

// The result is a view into the caller's text, so it must not outlive it. Blank text gives an
// empty view, which ParseScript skips.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The number a whole word spells, if it spells one.
std::optional<double> Number(std::string_view word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The end check rejects a number with a tail: "1.5s" stops at the "s", so it counts as a name.
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<ScriptStep> ParseStep(std::string_view text, std::string& error) {
    if (text == "?") return ScriptStep{};
    if (auto move = SwapGesture::Parse(text)) return ScriptStep{.move = move};
    const auto space = text.find_first_of(" \t");
    const std::string_view verb = text.substr(0, space);
    // substr throws when it starts at npos, so a lone verb needs its own empty rest.
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view{} : Trim(text.substr(space));
    if ((verb == "press" || verb == "wait") && rest.empty()) {
        error = "'" + std::string(text) + "' names nothing to " +
                std::string(verb == "press" ? "press" : "wait for");
        return std::nullopt;
    }
    if (verb == "press") return ScriptStep{.kind = ScriptStep::Kind::Press, .name = std::string(rest)};
    if (verb != "wait") {
        error = "'" + std::string(text) + "' is not a step (" + kStepForms + ")";
        return std::nullopt;
    }
    const std::optional<double> seconds = Number(rest);
    // "wait 1.5" becomes a timed wait and "wait Play" a wait for an object; a name that spells a
    // number is thus read as seconds.
    if (!seconds) return ScriptStep{.kind = ScriptStep::Kind::WaitFor, .name = std::string(rest)};
    // from_chars also reads "inf" and "nan", and a NaN would pass both range comparisons, hence
    // the isfinite test.
    if (!std::isfinite(*seconds) || *seconds < 0 || *seconds > kLongestScriptWait) {
        std::ostringstream why;
        why << "'" << text << "' waits " << rest << " s; a wait lasts 0 to " << kLongestScriptWait << " s";
        error = why.str();
        return std::nullopt;
    }
    return ScriptStep{.kind = ScriptStep::Kind::WaitSeconds, .seconds = *seconds};
}

}  // namespace

std::string ScriptStep::Text() const {
    switch (kind) {
        case Kind::Swap:
            return move ? move->Text() : "?";
        case Kind::Press:
            return "press " + name;
        case Kind::WaitFor:
            return "wait " + name;
        case Kind::WaitSeconds: {
            std::ostringstream text;
            text << "wait " << seconds;
            return text.str();
        }
    }
    return {};
}

std::optional<std::vector<ScriptStep>> ParseScript(std::string_view text, std::string& error) {
    std::vector<ScriptStep> steps;
    int number = 0;
    // After the last piece `from` is size + 1, which ends the loop; a trailing semicolon just
    // yields one more empty piece.
    for (std::size_t from = 0; from <= text.size();) {
        std::size_t end = text.find(';', from);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = Trim(text.substr(from, end - from));
        from = end + 1;
        if (word.empty()) continue;
        // Empty pieces are not counted: in "?;;press" the error names step 2.
        ++number;
        auto step = ParseStep(word, error);
        if (!step) {
            error = "step " + std::to_string(number) + ": " + error;
            return std::nullopt;
        }
        steps.push_back(std::move(*step));
    }
    return steps;
}

std::optional<std::vector<ScriptStep>> ParseSwaps(std::string_view text, std::string& error) {
    std::vector<ScriptStep> steps;
    std::istringstream words{std::string(text)};
    for (std::string word; words >> word;) {
        if (word == "?") {
            // A default step is a Swap without a move, the same value ParseStep returns for "?".
            steps.push_back({});
            continue;
        }
        auto move = SwapGesture::Parse(word);
        if (!move) {
            error = "'" + word + "' is not a swap (C,R,D with D one of L, R, U, D, or ?)";
            return std::nullopt;
        }
        steps.push_back({.move = move});
    }
    return steps;
}

}  // namespace app
