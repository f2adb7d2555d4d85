#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/prefs/TempDir.h"

// The introduction of new blockers and the map's locked-level note as the real screenshot command
// draws them.
namespace {

// The UI dump of a picture taken with `args`; null when the command failed.
nlohmann::json Dump(const prefs_test::TempDir& dir, const std::string& name, const std::string& args) {
    const auto ui = dir / (name + ".json");
    const std::string command = std::string("'") + TAVORIN_BINARY + "' screenshot " + args + " --out '" +
                                (dir / (name + ".png")).string() + "' --dump-ui '" + ui.string() +
                                "' --data-dir '" + dir.Path().string() + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << command;
        return nullptr;
    }
    std::ifstream in(ui);
    return nlohmann::json::parse(in);
}

// The text of the visible object whose child path ends with `suffix`, "<none>" when none shows.
std::string TextAt(const nlohmann::json& ui, const std::string& suffix) {
    if (!ui.is_object()) return "<none>";
    for (const auto& o : ui["objects"]) {
        const std::string path = o.value("path", "");
        if (path.size() >= suffix.size() &&
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            return o.value("text", "");
    }
    return "<none>";
}

TEST(NoticeScreenshots, TheStartOfPlayShowsTheLevelsNewBlockerOnlyWhenAskedFor) {
    prefs_test::TempDir dir;
    const nlohmann::json intro = Dump(dir, "intro", "--level 25 --state Tutorial");
    EXPECT_EQ(TextAt(intro, "BlockerIntroPop/Card/Name"), "Time bomb");
    EXPECT_EQ(TextAt(intro, "BlockerIntroPop/Card/Ribbon/Title"), "Something new!");
    const nlohmann::json playing = Dump(dir, "playing", "--level 25");
    EXPECT_EQ(TextAt(playing, "BlockerIntroPop/Card/Name"), "<none>") << "other pictures show the board";
}

TEST(NoticeScreenshots, ALockedLevelTappedOnTheMapSaysSo) {
    prefs_test::TempDir dir;
    const nlohmann::json map = Dump(dir, "locked", "--map --popup Level_3 --frames 20");
    EXPECT_EQ(TextAt(map, "LockedNote/Title"), "Level 3 is locked");
}

}  // namespace
