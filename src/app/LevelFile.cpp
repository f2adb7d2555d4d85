/*
 * Parses a level file and moves the tree into the result, so the level number is looked up in
 * `level.definition`, no longer in `j`.
 */
#include "app/LevelFile.h"

#include <ostream>

#include "engine/assets/JsonText.h"

namespace app {

std::optional<LevelFile> ReadLevelFile(const std::filesystem::path& file, std::string_view command,
                                       std::ostream& err) {
    engine::JsonTextError error;
    std::optional<nlohmann::json> j = engine::ReadJsonFile(file, error);
    if (!j) {
        err << "tavorin " << command << ": " << file.string() << ": "
            << (error.pointer.empty() ? "" : error.pointer + ": ") << error.Describe() << '\n';
        return std::nullopt;
    }
    if (!j->is_object()) {
        err << "tavorin " << command << ": " << file.string() << " is not a JSON level object\n";
        return std::nullopt;
    }
    LevelFile level{.definition = std::move(*j)};
    const auto number = level.definition.find("levelNum");
    // The type test must come first: get<int>() throws on a string and would cut 7.5 to 7. So 12
    // is taken, while 0, 7.5 or "12" keep the default.
    if (number != level.definition.end() && number->is_number_integer() && number->get<int>() >= 1)
        level.level = number->get<int>();
    return level;
}

}  // namespace app
