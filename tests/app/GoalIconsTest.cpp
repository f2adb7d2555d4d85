/*
 * Checks that the goals of a level are drawn with distinct pictures and correct counts, in the
 * start menu and in the HUD. Shoot runs the real screenshot command once for both a picture and a
 * JSON dump of the UI, so the two describe the same frame. Under picks objects from the dump by
 * path; their text gives the counts and their rects tell Crop which pixels to compare.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/TempDir.h"
#include "engine/render/PixelImage.h"

// The goals of the start menu and the HUD as the real screenshot command draws them.
namespace {

using engine::PixelImage;

// The rects in the dump are used as pixel positions in the image, so the two must come from the
// same run.
struct Shot {
    PixelImage image;
    nlohmann::json ui;
};

std::optional<Shot> Shoot(const prefs_test::TempDir& dir, const std::string& name, const std::string& args) {
    const auto out = dir / (name + ".png");
    const auto ui = dir / (name + ".json");
    const std::string command = std::string("'") + TAVORIN_BINARY + "' screenshot " + args + " --out '" +
                                out.string() + "' --dump-ui '" + ui.string() + "' --data-dir '" +
                                dir.Path().string() + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    // A failed run is reported here with its command, and the empty result stops the test before
    // it reads either file.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << command;
        return std::nullopt;
    }
    std::optional<PixelImage> image = engine::ReadImageFile(out);
    if (!image) return std::nullopt;
    std::ifstream in(ui);
    // A missing or malformed dump makes parse throw, which fails the test.
    return Shot{std::move(*image), nlohmann::json::parse(in)};
}

// The UI objects under `within` whose child path ends with `suffix`, in the dump's order.
std::vector<nlohmann::json> Under(const nlohmann::json& ui, const std::string& within,
                                  const std::string& suffix) {
    std::vector<nlohmann::json> found;
    for (const auto& o : ui["objects"]) {
        const std::string path = o["path"];
        // The length check must come first: for a path shorter than the suffix, the unsigned
        // subtraction would wrap and compare would throw.
        if (path.find(within) != std::string::npos && path.size() >= suffix.size() &&
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            found.push_back(o);
    }
    return found;
}

// The pixels inside an object's screen rect.
std::vector<std::uint32_t> Crop(const PixelImage& image, const nlohmann::json& object) {
    // Pixels are collected row by row, so equal positions in two crops of the same size match the
    // same spot of each icon. The rect must lie inside the image.
    const auto& r = object["rect"];
    std::vector<std::uint32_t> pixels;
    for (int y = r["y"].get<int>(); y < r["y"].get<int>() + r["h"].get<int>(); ++y)
        for (int x = r["x"].get<int>(); x < r["x"].get<int>() + r["w"].get<int>(); ++x) {
            const auto c = image.At(x, y);
            pixels.push_back(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 |
                             c.b);
        }
    return pixels;
}

int Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int n = 0;
    // Compares by position up to the shorter list; pixels beyond it are not counted as differing.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return n;
}

// The path and icon name differ between the two screens: the start menu keeps its goals under
// Panel/Targets/ as Chip, the HUD under Targets/Slots/ as Icon.
struct GoalCase {
    const char* what;
    const char* args;
    const char* goals;  // the child path of the goals' row
    const char* icon;   // the name of a goal's picture
    std::vector<std::string> counts;
};

class GoalIcons : public ::testing::TestWithParam<GoalCase> {};

// Each goal has its own picture (spiral, bottle and time bomb on level 39; big block and gift tree
// on level 28), and a goal counted from the board shows what the board holds, not "0".
TEST_P(GoalIcons, EachGoalHasItsOwnPictureAndItsRealCount) {
    const GoalCase& c = GetParam();
    prefs_test::TempDir dir;
    const std::optional<Shot> shot = Shoot(dir, "goals", c.args);
    ASSERT_TRUE(shot);
    std::vector<std::string> counts;
    for (const auto& o : Under(shot->ui, c.goals, "/Count")) counts.push_back(o["text"]);
    // Comparing whole lists checks the number of goals and their order along with each count.
    EXPECT_EQ(counts, c.counts) << c.what;
    const std::vector<nlohmann::json> icons = Under(shot->ui, c.goals, std::string("/") + c.icon);
    // Stops the test if icons and counts do not pair up, since the goal numbers in later messages
    // would mislead.
    ASSERT_EQ(icons.size(), c.counts.size()) << c.what;
    std::vector<std::vector<std::uint32_t>> pictures;
    for (const auto& icon : icons) pictures.push_back(Crop(shot->image, icon));
    // First rules out a flat tile, then compares each pair once. More than a fifth of the pixels
    // must differ: for a 50 by 50 icon, more than 500 of 2500.
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const std::set<std::uint32_t> colours(pictures[i].begin(), pictures[i].end());
        EXPECT_GT(colours.size(), 8u) << c.what << ": goal " << i << " is drawn, not a flat tile";
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_GT(Differing(pictures[i], pictures[j]), static_cast<int>(pictures[i].size() / 5))
                << c.what << ": goals " << i << " and " << j << " look alike";
    }
}

// Level 39 appears on both screens with the same counts, 4, 4 and 1, so the menu and the HUD must
// agree.
INSTANTIATE_TEST_SUITE_P(
    Levels, GoalIcons,
    ::testing::Values(
        GoalCase{"level 39 start menu",
                 "--level 39 --state PrepareGame",
                 "Panel/Targets/",
                 "Chip",
                 {"4", "4", "1"}},
        GoalCase{
            "level 28 start menu", "--level 28 --state PrepareGame", "Panel/Targets/", "Chip", {"4", "6"}},
        GoalCase{"level 39 HUD", "--level 39", "Targets/Slots/", "Icon", {"4", "4", "1"}},
        GoalCase{"level 27 HUD", "--level 27", "Targets/Slots/", "Icon", {"6", "2"}}));

}  // namespace
