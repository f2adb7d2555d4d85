#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderBackend.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class OffscreenBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tavorin_render_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        backend_ = MakeOffscreenBackend(270, 480);
        ASSERT_NE(backend_, nullptr);
        camera_ = {{0, 0}, 4, backend_->Size()};  // 60 px per unit
    }
    void TearDown() override { fs::remove_all(dir_); }

    PixelImage DrawAndRead(const DrawList& list, Color clear = Color::Rgb(0x202030)) {
        backend_->Draw(list, camera_, clear);
        const fs::path file = dir_ / "frame.png";
        EXPECT_TRUE(backend_->SavePng(file));
        auto image = ReadImageFile(file);
        EXPECT_TRUE(image.has_value());
        return image.value_or(PixelImage{});
    }

    static std::array<Vector2, 10> Star(float outer, float inner) {
        std::array<Vector2, 10> points;
        for (int i = 0; i < 10; ++i) {
            const float r = i % 2 == 0 ? outer : inner;
            const float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
            points[static_cast<std::size_t>(i)] = {std::cos(a) * r, std::sin(a) * r};
        }
        return points;
    }

    fs::path dir_;
    std::unique_ptr<RenderBackend> backend_;
    Camera2D camera_;
};

std::size_t DistinctColors(const PixelImage& image) {
    std::set<std::uint32_t> colors;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        colors.insert(static_cast<std::uint32_t>(image.rgba[i]) << 16 |
                      static_cast<std::uint32_t>(image.rgba[i + 1]) << 8 | image.rgba[i + 2]);
    }
    return colors.size();
}

TEST_F(OffscreenBackendTest, RendersShapesAndTextToPng) {
    DrawList list;
    list.FillRect({-1, 2}, {1.5f, 1}, Color::Rgb(0xE04040), 0.2f, 15);
    list.FillCircle({1, 2}, 0.6f, Color::Rgb(0x40C060));
    list.Ring({1, 0}, 0.7f, 0.15f, Color::Rgb(0xF0D020));
    const auto star = Star(0.7f, 0.3f);
    list.FillPolygon({-1, 0}, star, Color::Rgb(0x4080F0));
    list.Line({-2, -1.5f}, {2, -1}, 0.08f, Color::White());
    list.OutlineRect({0, -2.5f}, {3, 0.8f}, 0.05f, Color::Rgb(0xC0C0C0), 0.2f);
    list.settings({DrawSpace::Screen, 1, 0, std::nullopt});
    list.Text("Level 12 — 3★", {135, 40}, 24, Color::White(),
              {TextAlign::Center, true, Color::Black(), Color::Clear()});

    const PixelImage image = DrawAndRead(list);
    ASSERT_EQ(image.width, 270);
    ASSERT_EQ(image.height, 480);
    EXPECT_GT(DistinctColors(image), 50u);  // anti-aliased edges and text, not a few flat fills
    // Exact colours in the middle of flat shapes, and the clear colour where nothing was drawn.
    EXPECT_EQ(image.At(135 + 60, 240 - 120), (Color8{0x40, 0xC0, 0x60, 255}));
    EXPECT_EQ(image.At(135 - 60, 240), (Color8{0x40, 0x80, 0xF0, 255}));
    EXPECT_EQ(image.At(5, 470), (Color8{0x20, 0x20, 0x30, 255}));
    // The text row has white glyph pixels.
    int white = 0;
    for (int x = 0; x < 270; ++x) {
        for (int y = 28; y < 52; ++y) white += image.At(x, y) == Color8{255, 255, 255, 255};
    }
    EXPECT_GT(white, 40);
}

TEST_F(OffscreenBackendTest, LaterLayersCoverEarlierOnes) {
    DrawList list;
    list.settings({DrawSpace::World, 5, 0, std::nullopt});
    list.FillRect({0, 0}, {2, 2}, Color::Rgb(0x0000FF));  // top layer, added first
    list.settings({DrawSpace::World, 0, 3, std::nullopt});
    list.FillRect({0, 0}, {3, 3}, Color::Rgb(0x00FF00));
    list.settings({DrawSpace::World, 0, 1, std::nullopt});
    list.FillRect({0, 0}, {4, 4}, Color::Rgb(0xFF0000));
    const PixelImage image = DrawAndRead(list);
    EXPECT_EQ(image.At(135, 240), (Color8{0, 0, 255, 255}));
    EXPECT_EQ(image.At(135 + 75, 240), (Color8{0, 255, 0, 255}));
    EXPECT_EQ(image.At(135 + 105, 240), (Color8{255, 0, 0, 255}));
}

TEST_F(OffscreenBackendTest, ClipsAndBlendsTranslucentShapes) {
    DrawList list;
    list.settings({DrawSpace::Screen, 0, 0, Rect{0, 0, 135, 480}});
    list.FillRect({135, 240}, {200, 100}, Color::White());  // only the left half survives the clip
    list.settings({DrawSpace::Screen, 0, 0, std::nullopt});
    list.FillCircle({135, 400}, 40, Color{1, 0, 0, 0.5f});
    const PixelImage image = DrawAndRead(list, Color::Black());
    EXPECT_EQ(image.At(100, 240), (Color8{255, 255, 255, 255}));
    EXPECT_EQ(image.At(170, 240), (Color8{0, 0, 0, 255}));
    const Color8 half = image.At(135, 400);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.g, 0);
}

TEST_F(OffscreenBackendTest, DrawsImagesFromPixelsWithTint) {
    std::vector<std::uint8_t> checker(8 * 8 * 4);
    for (int i = 0; i < 64; ++i) {
        const std::uint8_t v = ((i % 8) + (i / 8)) % 2 ? 255 : 0;
        for (int c = 0; c < 3; ++c) checker[static_cast<std::size_t>(i * 4 + c)] = v;
        checker[static_cast<std::size_t>(i * 4 + 3)] = 255;
    }
    const int texture = backend_->CreateImage(8, 8, checker);
    ASSERT_NE(texture, 0);
    DrawList list;
    list.settings({DrawSpace::Screen, 0, 0, std::nullopt});
    list.Image(texture, {40, 40}, {80, 80}, Color::Rgb(0xFF8000));
    const PixelImage image = DrawAndRead(list);
    // Images are scaled with linear filtering, so a texel's neighbour bleeds in a little.
    const auto near = [](Color8 got, Color8 want) {
        return std::abs(got.r - want.r) <= 0x20 && std::abs(got.g - want.g) <= 0x20 &&
               std::abs(got.b - want.b) <= 0x20;
    };
    EXPECT_TRUE(near(image.At(5, 5), Color8{0, 0, 0, 255}));
    EXPECT_TRUE(near(image.At(15, 5), Color8{0xFF, 0x80, 0, 255}));
    EXPECT_FALSE(near(image.At(15, 5), Color8{0xFF, 0xFF, 0xFF, 255}));  // the tint applies
    EXPECT_EQ(image.At(150, 150), (Color8{0x20, 0x20, 0x30, 255}));

    LogCapture log;
    EXPECT_EQ(backend_->CreateImage(8, 8, std::span(checker).first(10)), 0);
    EXPECT_EQ(backend_->LoadImage(dir_ / "missing.png"), 0);
    EXPECT_TRUE(log.Contains("missing.png"));
    EXPECT_FALSE(backend_->SavePng(dir_ / "no" / "such" / "dir" / "x.png"));
    EXPECT_TRUE(log.Contains("x.png"));
}

TEST_F(OffscreenBackendTest, OpaqueBandsOverTheWholeScreenHideWhatIsUnderThemAndOnlyThen) {
    // Two opaque bands, each the screen's width, laid one above the other at their own size,
    // optionally with a one-row gap between them; under them a red backdrop; over them a blue dot.
    const auto band = [](std::uint8_t grey, int rows) {
        return std::vector<std::uint8_t>(static_cast<std::size_t>(270 * rows * 4), grey);
    };
    auto top = band(200, 240), bottom = band(100, 240);
    for (std::size_t i = 3; i < top.size(); i += 4) top[i] = bottom[i] = 255;
    const int upper = backend_->CreateImage(270, 240, top), lower = backend_->CreateImage(270, 240, bottom);
    ASSERT_NE(upper, 0);
    ASSERT_NE(lower, 0);
    for (const int gap : {0, 1}) {
        DrawList list;
        list.settings({DrawSpace::Screen, 0, 0, std::nullopt});
        list.FillRect({135, 240}, {270, 480}, Color::Rgb(0xFF0000));
        list.Image(upper, {135, 120}, {270, 240});
        list.Image(lower, {135, 360 + static_cast<float>(gap)}, {270, 240});
        list.FillCircle({135, 240}, 20, Color::Rgb(0x0000FF));
        const PixelImage image = DrawAndRead(list);
        EXPECT_EQ(image.At(10, 100), (Color8{200, 200, 200, 255})) << gap;
        EXPECT_EQ(image.At(10, 400), (Color8{100, 100, 100, 255})) << gap;
        EXPECT_EQ(image.At(135, 240), (Color8{0, 0, 255, 255})) << "drawn over the bands " << gap;
        const Color8 seam = gap ? Color8{255, 0, 0, 255} : Color8{100, 100, 100, 255};
        EXPECT_EQ(image.At(10, 240), seam) << "the backdrop shows through a gap, and only through a gap";
    }
}

TEST_F(OffscreenBackendTest, LoadsSavedPngAsImage) {
    DrawList list;
    list.FillRect({0, 0}, {100, 100}, Color::Rgb(0x336699));
    (void)DrawAndRead(list);
    const int texture = backend_->LoadImage(dir_ / "frame.png");
    ASSERT_NE(texture, 0);
    DrawList second;
    second.settings({DrawSpace::Screen, 0, 0, std::nullopt});
    second.Image(texture, {20, 20}, {40, 40});
    const PixelImage image = DrawAndRead(second, Color::Black());
    EXPECT_EQ(image.At(20, 20), (Color8{0x33, 0x66, 0x99, 255}));
    EXPECT_EQ(image.At(60, 60), (Color8{0, 0, 0, 255}));
}

TEST_F(OffscreenBackendTest, MeasuresTextThatGrowsWithLength) {
    const Vector2 one = backend_->MeasureText("M", 20, false);
    const Vector2 three = backend_->MeasureText("MMM", 20, false);
    const Vector2 bold = backend_->MeasureText("MMM", 20, true);
    const Vector2 big = backend_->MeasureText("MMM", 40, false);
    EXPECT_GT(one.x, 5);
    EXPECT_GT(three.x, 2.5f * one.x);
    EXPECT_GE(bold.x, three.x);
    EXPECT_GT(big.x, 1.8f * three.x);
    EXPECT_GT(big.y, 1.8f * three.y);
    EXPECT_EQ(backend_->MeasureText("", 20, false).x, 0);
}

}  // namespace
}  // namespace engine
