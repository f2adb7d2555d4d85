/*
 * Checks numeric options and turns CLI11's parse errors into plainer messages. The validators
 * return "must be ..." texts, which InWords later recognises inside a ValidationError, so the
 * wording of the two has to stay in step. For unknown or left-over words, InWords gathers the
 * words, collects the option and subcommand names of the whole command tree, and suggests the
 * nearest name.
 */
#include "app/OptionMessages.h"

#include <charconv>
#include <sstream>

#include "engine/core/NearestName.h"

namespace app {
namespace {

// Succeeds only if the whole text is one number: "12x" stops before the end and fails, as do an
// empty text and one too big for long long.
[[nodiscard]] bool ReadInt(const std::string& text, long long& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

// Walks the command tree and adds the dashes back, since CLI11 keeps names bare; suggestions then
// look like what a person types.
void CollectNames(const CLI::App& app, std::vector<std::string>& names) {
    for (const CLI::Option* option : app.get_options()) {
        for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
        for (const std::string& name : option->get_snames()) names.push_back("-" + name);
    }
    // The filter that accepts everything matters: without one, CLI11 returns just the subcommands
    // that were parsed, and the names of the others would not be suggested.
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; })) {
        names.push_back(sub->get_name());
        CollectNames(*sub, names);
    }
}

// The words after CLI11's "The following argument(s) were not expected: ".
[[nodiscard]] std::vector<std::string> Unexpected(const std::string& message) {
    std::vector<std::string> words;
    // The message text is the source here, so this relies on CLI11 putting ": " before the list;
    // without it the result is empty.
    const std::size_t colon = message.find(": ");
    if (colon == std::string::npos) return words;
    std::istringstream rest(message.substr(colon + 2));
    for (std::string word; rest >> word;) words.push_back(word);
    return words;
}

// remaining() gives one app's own left-over words by default, so the subcommands are visited one
// by one.
void Remaining(const CLI::App& app, std::vector<std::string>& words) {
    for (const std::string& word : app.remaining()) words.push_back(word);
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
        Remaining(*sub, words);
}

}  // namespace

int CountLevels(const std::filesystem::path& levelsDir) {
    int count = 0;
    std::error_code ec;
    // Stops at the first gap: with levels 1, 2 and 4 the count is 2. The error code overload keeps
    // a missing folder from throwing and gives 0.
    while (std::filesystem::is_regular_file(levelsDir / ("Level_" + std::to_string(count + 1) + ".json"), ec))
        ++count;
    return count;
}

CLI::Validator LevelNumber(int count) {
    const std::string range = "must be 1 to " + std::to_string(count);
    return CLI::Validator(
        [count, range](std::string& text) -> std::string {
            long long value = 0;
            // Without levels to count, the command itself tells that the level is not found.
            if (!ReadInt(text, value) || value < 1 || (count > 0 && value > count)) return range;
            return {};
        },
        "1 to " + std::to_string(count));
}

CLI::Validator OneOrMore() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            long long value = 0;
            if (!ReadInt(text, value) || value < 1) return "must be 1 or more";
            return {};
        },
        "1 or more");
}

std::string InWords(const CLI::App& cli, const CLI::ParseError& error) {
    const std::string message = error.what();
    if (dynamic_cast<const CLI::ValidationError*>(&error)) {
        // CLI11 writes "--level: must be 1 to 40"; a person reads it without the colon.
        const std::size_t colon = message.find(": must be");
        // Cuts out just the colon: in "--level: must be 1 to 40" it is at index 7, so characters 0
        // to 6 are joined with everything from index 8, space included.
        if (colon != std::string::npos) return message.substr(0, colon) + message.substr(colon + 1);
        return {};
    }
    std::vector<std::string> words;
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
        words = Unexpected(message);
    } else if (dynamic_cast<const CLI::RequiredError*>(&error)) {
        // A required option that seems missing is often one typed wrong: tell that one instead.
        Remaining(cli, words);
    }
    // The unknown options are the news; the values after them only follow.
    std::vector<std::string> options;
    for (const std::string& word : words)
        if (word.rfind('-', 0) == 0) options.push_back(word);
    // For "--levl 5" both words are left over, but only "--levl" is reported. Words without a dash
    // are told only when no option is among them.
    if (!options.empty()) words = options;
    // Reached for every other kind of error, and for a required option with nothing left over;
    // empty means CLI11's own text is to be used.
    if (words.empty()) return {};
    std::vector<std::string> known;
    CollectNames(cli, known);
    std::string text;
    for (const std::string& word : words) {
        // One line per word, with the break placed between entries so that the text does not end
        // in one.
        if (!text.empty()) text += '\n';
        const std::string nearest = engine::NearestName(word, known);
        text += (word.rfind('-', 0) == 0 ? "unknown option " : "unexpected argument ") + word;
        if (!nearest.empty()) text += "; did you mean " + nearest + "?";
    }
    return text;
}

}  // namespace app
