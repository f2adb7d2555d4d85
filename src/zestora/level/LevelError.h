#pragma once
#include <string>
#include <string_view>

namespace Zestora::Scripts::Level {

// What is wrong with a level definition and where: `pointer` is the JSON pointer of the field
// ("/fields/0/cells/3"), empty for the whole file.
struct LevelError {
    std::string pointer;
    std::string message;

    // "<file>: <pointer>: <message>".
    [[nodiscard]] std::string Describe(std::string_view file) const {
        std::string out(file);
        if (!pointer.empty()) out += ": " + pointer;
        return out + ": " + message;
    }
};

}  // namespace Zestora::Scripts::Level
