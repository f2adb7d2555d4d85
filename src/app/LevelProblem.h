#pragma once
#include <string>

namespace engine {
class Assets;
}

namespace app {

// Why level `level` cannot be played, as the level check tells it: the file and the field that is
// wrong ("Level_7.json: /fields/0/cells/1: column 1: cell code 'Z' ..."), or malformed JSON. Empty
// when the definition reads well or there is no file of that level (the caller tells that).
[[nodiscard]] std::string LevelProblem(engine::Assets& assets, int level);

}  // namespace app
