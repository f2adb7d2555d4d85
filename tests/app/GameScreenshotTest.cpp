/*
 * Renders levels, popups and the map with the real screenshot command and judges the pictures by
 * counting pixels instead of comparing them with stored images. Shoot runs the binary with a
 * temporary data folder and reads the written picture back; the counting helpers then measure
 * detail, difference between two boards, or the area of an open popup card. The limits are loose
 * bounds, so artwork can change without breaking a test, except that one seed must give the same
 * board twice. Commands expected to fail are run directly, because Shoot reports a non-zero exit
 * as a test failure.
 */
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
std::optional<PixelImage> Shoot(const prefs_test::TempDir& dir, const std::string& name,
                                const std::string& args) {
    // The name becomes the file name, so shots in one folder need different names to keep their
    // files apart.
    const auto out = dir / (name + ".png");
    const std::string command = std::string("'") + TAVORIN_BINARY + "' screenshot " + args + " --out '" +
                                out.string() + "' --data-dir '" + dir.Path().string() + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    // Reports the command line, which can be pasted into a shell to see the output that was
    // discarded here. The empty result makes the caller's ASSERT stop before it touches a picture.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << command;
        return std::nullopt;
    }
    return engine::ReadImageFile(out);
}

// The right and bottom edges are exclusive, so a full picture is 0, 0, width, height. The area
// must lie inside the image.
std::size_t DistinctColours(const PixelImage& image, int x0, int y0, int x1, int y1) {
    std::set<std::uint32_t> colours;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Color8 c = image.At(x, y);
            // Packs a colour into one number to serve as the set's key: 0x2a, 0x37, 0x66 becomes
            // 0x2a3766. Alpha is left out, so pixels that differ in alpha alone count as one
            // colour.
            colours.insert(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 |
                           c.b);
        }
    return colours.size();
}

// Pixels of the middle band (where the board is) that differ between two pictures.
int BoardDifference(const PixelImage& a, const PixelImage& b) {
    int differ = 0;
    // The band is fixed at 460 by 400, or 184000 pixels, and fits the 540 by 960 portrait picture.
    // Both images must be at least 500 wide and 700 high.
    for (int y = 300; y < 700; ++y)
        for (int x = 40; x < 500; ++x) differ += a.At(x, y) == b.At(x, y) ? 0 : 1;
    return differ;
}

TEST(GameScreenshot, LevelOneShowsABoardWithPiecesAndTheHud) {
    prefs_test::TempDir dir;
    const auto image = Shoot(dir, "level1", "--level 1 --frames 10");
    ASSERT_TRUE(image);
    // No --size is given, so this also pins the command's default size, on which the areas below
    // depend.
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
    // 5000 of the band's 184000 pixels is under 3 percent: enough to rule out small changes, yet
    // easily passed when pieces differ. The repeat of seed 1 allows no difference at all, so
    // drawing must not depend on time or on earlier runs.
    EXPECT_GT(BoardDifference(*first, *second), 5000) << "another seed, another board";
    EXPECT_EQ(BoardDifference(*first, *again), 0) << "the same seed draws the same board";
}

// One picture per screen a player meets in a level, through the real command: the board (also
// with blockers), the start menu over the map, the level-complete, continue and failure popups,
// in portrait and in landscape.
struct ScreenCase {
    // Used both as the test's name and as the picture's file name, so it must be unique among the
    // cases.
    const char* name;
    const char* args;
    int width;
    int height;
};

class GameScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(GameScreens, NeitherBlankNorFlatAndTheMiddleHoldsDrawnDetail) {
    const ScreenCase c = GetParam();
    prefs_test::TempDir dir;
    const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
    const auto image = Shoot(dir, c.name, std::string(c.args) + " --size " + size);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, c.width);
    ASSERT_EQ(image->height, c.height);
    EXPECT_GT(DistinctColours(*image, 0, 0, c.width, c.height), 300u) << "not blank, not one flat colour";
    // The middle is half the width by half the height. At 540 by 960 the quarters are 135 and 240,
    // giving x from 135 to 405 and y from 240 to 720; in landscape the two ranges trade places.
    const int w = c.width / 4, h = c.height / 4;
    EXPECT_GT(DistinctColours(*image, c.width / 2 - w, c.height / 2 - h, c.width / 2 + w, c.height / 2 + h),
              60u)
        << "the middle of the screen shows pieces or a popup's widgets and text";
}

INSTANTIATE_TEST_SUITE_P(Screens, GameScreens,
                         ::testing::Values(ScreenCase{"level1", "--level 1", 540, 960},
                                           ScreenCase{"blockers", "--level 24", 540, 960},
                                           ScreenCase{"start", "--level 1 --state PrepareGame", 540, 960},
                                           ScreenCase{"complete", "--level 1 --state Win", 540, 960},
                                           ScreenCase{"continue", "--level 1 --state PreFailed", 540, 960},
                                           ScreenCase{"failed", "--level 1 --state GameOver", 540, 960},
                                           ScreenCase{"pause", "--level 1 --state Pause", 540, 960},
                                           ScreenCase{"wide-start", "--level 1 --state PrepareGame", 960,
                                                      540},
                                           ScreenCase{"wide-complete", "--level 1 --state Win", 960, 540},
                                           ScreenCase{"wide-blockers", "--level 24", 960, 540}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "wide-start" is registered as "wide_start". The
                             // picture file keeps the dash.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

// Pixels of exactly the menus' card colour: only a popup that is open and fully faded in has them.
int CardPixels(const PixelImage& image) {
    // The comparison is exact, alpha included. While a popup fades, its card blends with what lies
    // behind and misses this value, so a half-open popup counts almost nothing.
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            count += image.At(x, y) == Color8{0x2a, 0x37, 0x66, 255} ? 1 : 0;
    return count;
}

// Each popup state shows its popup settled over the board or the map; play shows none.
TEST(GameScreenshot, PopupStatesShowTheirCardFullyOpen) {
    prefs_test::TempDir dir;
    const auto board = Shoot(dir, "board", "--level 1");
    ASSERT_TRUE(board);
    // Allows a few stray pixels of the same colour in the artwork. An open card must pass 40000,
    // about 8 percent of the 518400 pixels, so the two limits lie far apart.
    EXPECT_LT(CardPixels(*board), 500) << "no popup during play";
    for (const char* state : {"PrepareGame", "Win", "PreFailed", "GameOver", "Pause", "BombFailed"}) {
        const auto popup = Shoot(dir, state, std::string("--level 1 --state ") + state);
        ASSERT_TRUE(popup) << state;
        EXPECT_GT(CardPixels(*popup), 40000) << state << ": an open card in the middle of the screen";
    }
}

// The life shop as the map opens it for a player with no life to start a level with.
TEST(GameScreenshot, TheMapShowsTheLifeShopByName) {
    prefs_test::TempDir dir;
    const auto map = Shoot(dir, "map", "--map");
    // The 60 frames give the popup time to finish opening before the picture is taken.
    const auto shop = Shoot(dir, "liveshop", "--map --popup LiveShop --frames 60");
    ASSERT_TRUE(map && shop);
    EXPECT_LT(CardPixels(*map), 500);
    EXPECT_GT(CardPixels(*shop), 40000) << "the life shop's card";
    // Run without Shoot, since here the refusal is the expected result.
    const std::string command = std::string("'") + TAVORIN_BINARY +
                                "' screenshot --map --popup NoSuchMenu --out '" + (dir / "x.png").string() +
                                "' --data-dir '" + dir.Path().string() + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

// Checks the exit code by itself; the exit must be a normal one before its code is read, so a
// crash cannot pass for a refusal.
TEST(GameScreenshot, AnUnknownStateIsABadArgument) {
    prefs_test::TempDir dir;
    const std::string command = std::string("'") + TAVORIN_BINARY +
                                "' screenshot --level 1 --state Dancing --out '" + (dir / "x.png").string() +
                                "' --data-dir '" + dir.Path().string() + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
