#pragma once
#include <filesystem>

namespace test_support {

// Small level files under tests/fixtures/levels/unplayable, each with one fault that would let
// the level be played wrongly, and the JSON pointer an error about it must name.
struct UnplayableLevel {
    const char* file;
    const char* pointer;
};

inline constexpr UnplayableLevel kUnplayableLevels[] = {
    {"from_level_nothing.json", "/targets/0/setCount"},
    {"from_level_all_jelly.json", "/targets/0/setCount"},
    {"destroy_unbreakable.json", "/targets/0/square"},
    {"clear_source.json", "/targets/0/square"},
    {"comment_number.json", "/comment"},
    {"field_comment_list.json", "/fields/0/comment"},
    {"limit_fraction.json", "/limit"},
    {"colors_true.json", "/colorLimit"},
    {"count_wraps.json", "/targets/0/count"},
    {"layer_wraps.json", "/fields/0/legend/W/obstacleLayer"},
    {"timer_fraction.json", "/fields/0/bombTimer"},
};

inline std::filesystem::path UnplayableLevelFile(const char* name) {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "levels" /
           "unplayable" / name;
}

}  // namespace test_support
