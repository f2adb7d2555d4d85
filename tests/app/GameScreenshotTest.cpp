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

// The level scene rendered offscreen by the real command.
std::optional<PixelImage> Shoot(const prefs_test::TempDir& dir, const std::string& name, const std::string& args) {
    const auto out = dir / (name + ".png");
    const std::string command = std::string("'") + TAVORIN_BINARY + "' screenshot " + args + " --out '" + out.string() +
                                "' --data-dir '" + dir.Path().string() + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << command;
        return std::nullopt;
    }
    return engine::ReadImageFile(out);
}

std::size_t DistinctColours(const PixelImage& image, int x0, int y0, int x1, int y1) {
    std::set<std::uint32_t> colours;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Color8 c = image.At(x, y);
            colours.insert(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b);
        }
    return colours.size();
}

// Pixels of the middle band (where the board is) that differ between two pictures.
int BoardDifference(const PixelImage& a, const PixelImage& b) {
    int differ = 0;
    for (int y = 300; y < 700; ++y)
        for (int x = 40; x < 500; ++x) differ += a.At(x, y) == b.At(x, y) ? 0 : 1;
    return differ;
}

TEST(GameScreenshot, LevelOneShowsABoardWithPiecesAndTheHud) {
    prefs_test::TempDir dir;
    const auto image = Shoot(dir, "level1", "--level 1 --frames 10");
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 540);
    ASSERT_EQ(image->height, 960);
    EXPECT_GT(DistinctColours(*image, 0, 0, 540, 960), 300u) << "not blank, not one flat colour";
    EXPECT_GT(DistinctColours(*image, 40, 300, 500, 700), 100u) << "the board's pieces";
    EXPECT_GT(DistinctColours(*image, 0, 0, 540, 140), 50u) << "the moves, targets and pause button";
}

TEST(GameScreenshot, TwoSeedsDealDifferentBoards) {
    prefs_test::TempDir dir;
    const auto first = Shoot(dir, "seed1", "--level 1 --seed 1");
    const auto second = Shoot(dir, "seed2", "--level 1 --seed 2");
    const auto again = Shoot(dir, "seed1b", "--level 1 --seed 1");
    ASSERT_TRUE(first && second && again);
    EXPECT_GT(BoardDifference(*first, *second), 5000) << "another seed, another board";
    EXPECT_EQ(BoardDifference(*first, *again), 0) << "the same seed draws the same board";
}

TEST(GameScreenshot, AnUnknownStateIsABadArgument) {
    prefs_test::TempDir dir;
    const std::string command = std::string("'") + TAVORIN_BINARY + "' screenshot --level 1 --state Dancing --out '" +
                                (dir / "x.png").string() + "' --data-dir '" + dir.Path().string() + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
