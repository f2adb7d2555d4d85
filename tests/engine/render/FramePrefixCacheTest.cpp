#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/FramePrefixCache.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderBackend.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Pixels {
    std::vector<std::uint32_t> data = std::vector<std::uint32_t>(4 * 3, 0);
    PixelTarget target() { return {data.data(), 4, 3, 4}; }
};

TEST(FramePrefixCache, KeepsTheRunTwoFramesShareAndRestoresItWhileItHolds) {
    FramePrefixCache cache;
    Pixels pixels;
    // Frame 1: nothing known yet.
    EXPECT_EQ(cache.Begin(std::vector<std::uint64_t>{1, 2, 3, 4}, pixels.target()), 0u);
    EXPECT_EQ(cache.KeepAt(), 0u);
    // Frame 2: the first two commands are the same, the third differs: keep after two.
    EXPECT_EQ(cache.Begin(std::vector<std::uint64_t>{1, 2, 3, 9}, pixels.target()), 0u);
    ASSERT_EQ(cache.KeepAt(), 2u);
    pixels.data.assign(pixels.data.size(), 0xFF112233u);
    cache.Keep(pixels.target());
    // Frame 3: those two still match, so their pixels come back and drawing starts at the third.
    pixels.data.assign(pixels.data.size(), 0);
    EXPECT_EQ(cache.Begin(std::vector<std::uint64_t>{1, 2, 3, 7, 8}, pixels.target()), 2u);
    EXPECT_EQ(pixels.data.front(), 0xFF112233u);
    EXPECT_EQ(pixels.data.back(), 0xFF112233u);
    EXPECT_EQ(cache.KeepAt(), 0u) << "the shared run did not grow";
    // Frame 4: the second command changed: nothing is restored.
    pixels.data.assign(pixels.data.size(), 0);
    EXPECT_EQ(cache.Begin(std::vector<std::uint64_t>{1, 5, 6, 7, 8}, pixels.target()), 0u);
    EXPECT_EQ(pixels.data.front(), 0u);
    // A target of another size never gets pixels of the old one.
    std::vector<std::uint32_t> other(2 * 2, 0);
    EXPECT_EQ(cache.Begin(std::vector<std::uint64_t>{1, 5, 6}, pixels.target()), 0u);
    ASSERT_EQ(cache.KeepAt(), 2u);
    cache.Keep(pixels.target());
    EXPECT_EQ(cache.Begin(std::vector<std::uint64_t>{1, 5, 6}, {other.data(), 2, 2, 2}), 0u);
    // Forgotten pixels are never restored.
    EXPECT_EQ(cache.Begin(std::vector<std::uint64_t>{1, 5, 6}, pixels.target()), 0u);
    EXPECT_EQ(cache.Begin(std::vector<std::uint64_t>{1, 5, 6}, pixels.target()), 0u);
    ASSERT_EQ(cache.KeepAt(), 2u) << "a whole frame drawn alike twice is kept";
    cache.Keep(pixels.target());
    cache.Forget();
    EXPECT_EQ(cache.Begin(std::vector<std::uint64_t>{1, 5, 6}, pixels.target()), 0u);
}

TEST(FramePrefixCache, WhenTheLongRunBreaksTheFrameStartsFromTheShorterOneUnderIt) {
    FramePrefixCache cache;
    Pixels pixels;
    auto frame = [&](std::vector<std::uint64_t> prefixes, std::uint32_t drawn) {
        const std::size_t restored = cache.Begin(prefixes, pixels.target());
        const std::uint32_t start = pixels.data.front();
        pixels.data.assign(pixels.data.size(), drawn);  // what this frame draws over the restored pixels
        if (cache.KeepAt() > 0) cache.Keep(pixels.target());
        return std::pair{restored, start};
    };
    pixels.data.assign(pixels.data.size(), 0);
    frame({1, 2, 3, 4, 5}, 0xA);
    EXPECT_EQ(frame({1, 2, 3, 9, 9}, 0xB).first, 0u);  // keeps the backdrop: two commands
    EXPECT_EQ(frame({1, 2, 3, 9, 9}, 0xC).first, 2u);  // starts from it, keeps all four
    EXPECT_EQ(frame({1, 2, 3, 9, 9}, 0xD), (std::pair<std::size_t, std::uint32_t>{4u, 0xCu}));
    // A piece early in the frame moves: the long run no longer holds, the backdrop still does.
    EXPECT_EQ(frame({1, 2, 3, 7, 7}, 0xE), (std::pair<std::size_t, std::uint32_t>{2u, 0xBu}));
    // Runs longer than the backdrop keep replacing each other, never the backdrop.
    frame({1, 2, 3, 7, 7}, 0xF);
    EXPECT_EQ(frame({1, 2, 3, 6, 6}, 0x10), (std::pair<std::size_t, std::uint32_t>{2u, 0xBu}));
}

TEST(FramePrefixCache, RunsUnderAnOpaqueCoverAreNeitherRestoredNorKept) {
    FramePrefixCache cache;
    Pixels pixels;
    (void)cache.Begin(std::vector<std::uint64_t>{1, 2, 3, 4}, pixels.target());
    (void)cache.Begin(std::vector<std::uint64_t>{1, 2, 3, 9}, pixels.target(), 2);
    EXPECT_EQ(cache.KeepAt(), 0u) << "the two shared commands lie under the cover";
    (void)cache.Begin(std::vector<std::uint64_t>{1, 2, 3, 9}, pixels.target());
    ASSERT_EQ(cache.KeepAt(), 3u);
    cache.Keep(pixels.target());
    EXPECT_EQ(cache.Begin(std::vector<std::uint64_t>{1, 2, 3, 9, 5}, pixels.target(), 3), 0u)
        << "a kept run wholly under the cover is not copied back";
    EXPECT_EQ(cache.Begin(std::vector<std::uint64_t>{1, 2, 3, 9, 5}, pixels.target(), 2), 3u);
}

class KeptFramesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tavorin_kept_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    PixelImage Read(RenderBackend& backend) {
        const fs::path file = dir_ / "frame.png";
        EXPECT_TRUE(backend.SavePng(file));
        return ReadImageFile(file).value_or(PixelImage{});
    }

    fs::path dir_;
};

// A still backdrop with translucent circles, a board clipped to a window, then a piece that moves
// and a label over everything.
DrawList Scene(float pieceX, Color labelColor) {
    DrawList list;
    list.settings({DrawSpace::Screen, -1, 0, std::nullopt});  // a still sky behind the world
    list.FillRect({135, 120}, {270, 240}, Color::Rgb(0x304878));
    list.FillCircle({200, 90}, 40, {1, 1, 1, 0.3f});
    list.settings({});
    for (int band = 0; band < 6; ++band)
        list.FillRect({0, -3.f + static_cast<float>(band) * 1.2f}, {6, 1.2f},
                      Color::Rgb(0x203040 + 0x080808 * static_cast<std::uint32_t>(band)));
    list.FillCircle({-1, 1}, 1.5f, {1, 1, 1, 0.2f});
    list.FillCircle({1, -1}, 2.f, {0.6f, 0.8f, 1, 0.15f});
    DrawSettings board;
    board.layer = 1;
    board.clip = Rect{-2, -2, 4, 4};
    list.settings(board);
    list.FillRect({0, 0}, {5, 5}, {0, 0, 0, 0.4f}, 0.3f);
    board.layer = 2;
    board.clip.reset();
    list.settings(board);
    list.FillCircle({pieceX, 0}, 0.4f, Color::Rgb(0xE04040));
    list.settings({DrawSpace::Screen, 3, 0, std::nullopt});
    list.Text("Moves 12", {135, 40}, 20, labelColor);
    return list;
}

TEST_F(KeptFramesTest, AFrameStartedFromKeptPixelsEqualsOneDrawnWhole) {
    auto kept = MakeOffscreenBackend(270, 480);
    ASSERT_NE(kept, nullptr);
    const Color clear = Color::Rgb(0x101018);
    struct Step {
        float pieceX;
        Color label;
        float cameraY = 0;
    };
    // Moving piece; then a change under the piece (the label colour only); then the whole frame
    // still; then the camera moves under the still sky.
    const Color gold = Color::Rgb(0xFFD040);
    const Step steps[] = {{-1, Color::White()},
                          {-0.5f, Color::White()},
                          {0, Color::White()},
                          {0.5f, Color::White()},
                          {0.5f, gold},
                          {0.5f, gold},
                          {1, gold},
                          {1, gold, 0.3f},
                          {1, gold, 0.6f},
                          {1, gold, 0.6f},
                          {1, gold, 0.2f}};
    for (const Step& step : steps) {
        const Camera2D camera{{0, step.cameraY}, 4, kept->Size()};
        const DrawList list = Scene(step.pieceX, step.label);
        kept->Draw(list, camera, clear);
        auto fresh = MakeOffscreenBackend(270, 480);
        ASSERT_NE(fresh, nullptr);
        fresh->Draw(list, camera, clear);
        const PixelImage a = Read(*kept), b = Read(*fresh);
        ASSERT_EQ(a.rgba.size(), b.rgba.size());
        EXPECT_TRUE(a.rgba == b.rgba) << "piece at " << step.pieceX << ", camera at " << step.cameraY;
    }
}

}  // namespace
}  // namespace engine
