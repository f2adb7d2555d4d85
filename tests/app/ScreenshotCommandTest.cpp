/*
 * Runs the real screenshot command through the shell and examines what it leaves behind: the
 * picture's size and colours, the JSON dump of the visible UI, and the exit code. Each run gets
 * its own temporary folder for output and game data, so no player's data is involved and no test
 * sees another's files. Pictures are judged by counting colours in a region instead of comparing
 * pixels, which leaves room for small drawing changes.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/prefs/TempDir.h"
#include "engine/render/PixelImage.h"

namespace {

using engine::Color8;
using engine::PixelImage;

// Counts colours in the box from x0, y0 up to but not including x1, y1, ignoring alpha. The box
// must lie inside the image.
std::size_t DistinctColours(const PixelImage& image, int x0, int y0, int x1, int y1) {
    std::set<std::uint32_t> colours;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Color8 c = image.At(x, y);
            colours.insert(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 |
                           c.b);
        }
    return colours.size();
}

TEST(ScreenshotCommand, WritesAFrameThatShowsShapesTextAndWidgets) {
    prefs_test::TempDir dir;
    const auto out = dir / "shot.png";
    const std::string command = std::string("'") + TAVORIN_BINARY + "' screenshot --out '" + out.string() +
                                "' --data-dir '" + dir.Path().string() + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    // WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested first.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    const auto image = engine::ReadImageFile(out);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 540);
    ASSERT_EQ(image->height, 960);
    // Flat fills alone would give a handful of colours; smoothed edges add many in-between shades.
    EXPECT_GT(DistinctColours(*image, 0, 0, 540, 960), 200u) << "shapes with soft edges and text";
    // The title line and the widget card each hold far more than a flat fill.
    EXPECT_GT(DistinctColours(*image, 30, 360, 510, 410), 20u) << "title text";
    EXPECT_GT(DistinctColours(*image, 40, 600, 500, 680), 20u) << "buttons with labels";
    const Color8 corner = image->At(2, 2);
    EXPECT_EQ(corner, (Color8{0x1b, 0x24, 0x40, 255})) << "the clear colour shows at the edge";
}

// The dump beside a picture lists what it shows: the widget scene's button, the map's level button.
TEST(ScreenshotCommand, DumpsTheVisibleUiBesideThePicture) {
    struct Case {
        const char* arguments;
        const char* path;
        const char* text;
        bool world;
        // Null means that the exact place is not fixed; only the loose bounds at the end of the
        // loop apply.
        nlohmann::json rect;
    };
    // The first case is a screen widget with a known rectangle, the second a button that belongs
    // to the map's world, hence the different `world` flag.
    for (const Case& c : {Case{"",
                               "Canvas/Card/PlayButton",
                               "Play",
                               false,
                               {{"x", 60.0}, {"y", 600.0}, {"w", 260.0}, {"h", 72.0}}},
                          Case{"--map", "LevelsMap/Levels/Level_1", "1", true, nullptr}}) {
        prefs_test::TempDir dir;
        const std::string command = std::string("'") + TAVORIN_BINARY + "' screenshot " + c.arguments +
                                    " --out '" + (dir / "shot.png").string() + "' --dump-ui '" +
                                    (dir / "ui.json").string() + "' --data-dir '" + dir.Path().string() +
                                    "' > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        // With exceptions off, a missing or broken dump gives a discarded value, which is no
        // object, so the next check fails with the command in its message.
        const nlohmann::json dump = nlohmann::json::parse(std::ifstream(dir / "ui.json"), nullptr, false);
        ASSERT_TRUE(dump.is_object()) << command;
        // Points into `dump`, which stays unchanged while it is used. If a path occurred twice,
        // the last one would win.
        const nlohmann::json* found = nullptr;
        for (const nlohmann::json& object : dump["objects"])
            if (object["path"] == c.path) found = &object;
        ASSERT_NE(found, nullptr) << c.path << " in " << dump.dump(1);
        EXPECT_EQ((*found)["text"], c.text);
        EXPECT_EQ((*found)["enabled"], true);
        EXPECT_EQ((*found)["pressable"], true);
        EXPECT_EQ((*found)["world"], c.world);
        const nlohmann::json& rect = (*found)["rect"];
        if (!c.rect.is_null()) {
            // JSON numbers compare by value, so 60 and 60.0 are equal here.
            EXPECT_EQ(rect, c.rect);
        }
        EXPECT_GT(rect["w"].get<double>(), 30);
        EXPECT_GE(rect["x"].get<double>(), 0);
        // The bottom edge must lie within the picture's 960 rows; for the Play button that is 600
        // + 72 = 672.
        EXPECT_LE(rect["y"].get<double>() + rect["h"].get<double>(), 960);
    }
}

// The target folder does not exist and the command must not report success. Requiring a normal
// exit first keeps a crash from counting as the expected failure.
TEST(ScreenshotCommand, UnwritableOutputFailsWithExitCodeOne) {
    prefs_test::TempDir dir;
    const std::string command = std::string("'") + TAVORIN_BINARY + "' screenshot --out '" +
                                (dir / "missing-folder/shot.png").string() + "' --data-dir '" +
                                dir.Path().string() + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
