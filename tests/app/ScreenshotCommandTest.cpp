#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/prefs/TempDir.h"
#include "engine/render/PixelImage.h"

namespace {

using engine::Color8;
using engine::PixelImage;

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
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    const auto image = engine::ReadImageFile(out);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 540);
    ASSERT_EQ(image->height, 960);
    EXPECT_GT(DistinctColours(*image, 0, 0, 540, 960), 200u) << "shapes with soft edges and text";
    // The title line and the widget card each hold far more than a flat fill.
    EXPECT_GT(DistinctColours(*image, 30, 360, 510, 410), 20u) << "title text";
    EXPECT_GT(DistinctColours(*image, 40, 600, 500, 680), 20u) << "buttons with labels";
    const Color8 corner = image->At(2, 2);
    EXPECT_EQ(corner, (Color8{0x1b, 0x24, 0x40, 255})) << "the clear colour shows at the edge";
}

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
