#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/PixelImage.h"
#include "engine/render/RenderBackend.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A busy little screen at frame `f`: a backdrop, rows of pieces of which some fall, a counter
// that ticks, a sliding picture, a turning star and a clipped panel.
DrawList Scene(int f, int picture) {
    DrawList list;
    const float t = static_cast<float>(f);
    list.FillRect({0, 0}, {5, 9}, Color::Rgb(0x33264d));
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 4; ++col) {
            const bool falls = col == 1 || (col == 3 && row > 2);
            const float y = 2.5f - static_cast<float>(row) * 0.8f - (falls ? std::fmod(t * 0.07f, 1.6f) : 0);
            const Vector2 at{-1.5f + static_cast<float>(col), y};
            list.FillCircle(at, 0.34f, Color::Rgb(0x3f8cff + 0x1100 * col));
            list.FillEllipse(at + Vector2{-0.1f, 0.12f}, {0.1f, 0.06f}, Color::White().WithAlpha(0.5f), 25);
        }
    }
    const std::array<Vector2, 5> star{
        Vector2{0, 0.5f}, {-0.45f, -0.35f}, {0.4f, 0.2f}, {-0.4f, 0.2f}, {0.45f, -0.35f}};
    list.FillPolygon({1.2f, -3}, star, Color::Rgb(0xffd23f, 0.9f), t * 9);
    list.Image(picture, {-1.6f + 0.05f * t, -3.2f}, {0.6f, 0.6f}, Color::White(), f % 7 == 0 ? 15.f : 0.f);
    DrawSettings ui{DrawSpace::Screen, 5, 0, std::nullopt};
    list.settings(ui);
    list.FillRect({135, 30}, {250, 44}, Color::Rgb(0x17123d, 0.88f), 10);
    list.Text("score " + std::to_string(f / 3 * 25), {135, 30}, 20, Color::White());
    ui.clip = Rect{10, 400, 120 + 3 * t, 50};
    list.settings(ui);
    list.OutlineRect({100, 420}, {180, 40}, 4, Color::Rgb(0x52e07c), 12);
    return list;
}

PixelImage Read(RenderBackend& backend, const fs::path& file) {
    EXPECT_TRUE(backend.SavePng(file));
    return ReadImageFile(file).value_or(PixelImage{});
}

int CreatePicture(RenderBackend& backend) {
    std::vector<std::uint8_t> rgba(16 * 16 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = static_cast<std::uint8_t>(i % 251);
        rgba[i + 1] = 120;
        rgba[i + 2] = static_cast<std::uint8_t>(255 - i % 199);
        rgba[i + 3] = i % 3 == 0 ? 255 : 160;
    }
    return backend.CreateImage(16, 16, rgba);
}

// Frame after frame drawn only where they changed, the pictures must be those of each frame drawn
// whole, to the last bit, also where a part's border cuts a shape.
TEST(SdlCanvasParts, FramesDrawnInChangedPartsMatchFramesDrawnWhole) {
    const fs::path dir =
        fs::temp_directory_path() /
        ("tavorin_parts_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(dir);
    auto kept = MakeOffscreenBackend(270, 480);
    ASSERT_NE(kept, nullptr);
    const int picture = CreatePicture(*kept);
    const Camera2D camera{{0, 0}, 4, kept->Size()};
    for (int f = 0; f < 24; ++f) {
        const DrawList list = Scene(f, picture);
        kept->Draw(list, camera, Color::Rgb(0x101020));
        auto fresh = MakeOffscreenBackend(270, 480);
        ASSERT_EQ(CreatePicture(*fresh), picture);
        fresh->Draw(list, camera, Color::Rgb(0x101020));
        const PixelImage a = Read(*kept, dir / "kept.png"), b = Read(*fresh, dir / "fresh.png");
        EXPECT_TRUE(a.rgba == b.rgba) << "frame " << f;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
