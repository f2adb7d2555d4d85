#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/prefs/TempDir.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/ShapePainter.h"
#include "zestora/map/MapLandscape.h"

namespace {

using engine::Vector2;
using Zestora::Scripts::MapScripts::MapLandscape;

constexpr int kWidth = 270, kHeight = 480;

// A landscape along a zig-zag road, seen through a camera at height `y`; with `drawn`, on an
// offscreen screen, otherwise the frame is only listed.
struct LandscapeView {
    std::unique_ptr<engine::Engine> e = std::make_unique<engine::Engine>();
    engine::GameObject* camera = nullptr;
    MapLandscape* landscape = nullptr;

    LandscapeView(float y, bool drawn) {
        if (drawn) e->graphics().SetBackend(engine::MakeOffscreenBackend(kWidth, kHeight));
        e->input().Resize({kWidth, kHeight});
        camera = &e->activeScene().CreateObject("Camera");
        camera->AddComponent<engine::Camera>().orthographicSize = 4.4f;  // ~54.5 px per unit
        camera->transform().position({0, y, -10});
        landscape = &e->activeScene().CreateObject("Land").AddComponent<MapLandscape>();
        std::vector<Vector2> road;
        for (int i = 0; i < 30; ++i)
            road.push_back({i % 2 == 0 ? -2.f : 2.f, -8.f + 2.f * static_cast<float>(i)});
        landscape->Build(road, {-6, -10, 12, 64});
        e->RunFrames(1);
    }
    void MoveTo(float y) {
        camera->transform().position({0, y, -10});
        e->RunFrames(1);
    }
    [[nodiscard]] engine::PixelImage Picture(const prefs_test::TempDir& dir, const char* name) const {
        const auto file = dir / name;
        EXPECT_TRUE(e->graphics().backend()->SavePng(file));
        return engine::ReadImageFile(file).value_or(engine::PixelImage{});
    }
};

// Pixels whose colours differ by more than a faint edge would.
int Mismatches(const engine::PixelImage& a, const engine::PixelImage& b) {
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const engine::Color8 p = a.At(x, y), q = b.At(x, y);
            count += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 96;
        }
    return count;
}

}  // namespace

TEST(MapLandscape, ThePaintedGroundShowsWhatItsShapesDraw) {
    prefs_test::TempDir dir;
    for (const float y : {-3.f, 7.37f, 30.2f}) {
        LandscapeView painted(y, true);
        ASSERT_GT(painted.landscape->TileCount(), 0u) << "with a screen the ground is painted once and shown";
        const engine::PixelImage shown = painted.Picture(dir, "painted.png");

        // The same frame listed shape by shape and filled in one go, through the same view.
        LandscapeView listed(y, false);
        listed.e->graphics().Render();
        EXPECT_EQ(listed.landscape->TileCount(), 0u);
        const auto rgba = engine::PaintShapes(listed.e->graphics().lastFrame(),
                                              painted.e->graphics().camera(), kWidth, kHeight);
        engine::PixelImage direct{kWidth, kHeight, rgba};
        ASSERT_EQ(shown.width, kWidth);
        // Pictures land on whole pixels, so edges may sit half a pixel apart, no more.
        EXPECT_LT(Mismatches(shown, direct), kWidth * kHeight / 100) << "camera at " << y;
    }
}

TEST(MapLandscape, ADragAcrossManyBandsEndsOnTheSamePictureAsAFreshViewAndKeepsFewPictures) {
    prefs_test::TempDir dir;
    LandscapeView dragged(-4, true);
    std::size_t most = 0;
    for (float y = -4; y < 40; y += 0.22f) {  // ~12 px a frame
        dragged.MoveTo(y);
        most = std::max(most, dragged.landscape->TileCount());
    }
    for (float y = 40; y > 12.5f; y -= 0.5f) dragged.MoveTo(y);
    dragged.MoveTo(12.5f);
    LandscapeView fresh(12.5f, true);
    const engine::PixelImage a = dragged.Picture(dir, "dragged.png"), b = fresh.Picture(dir, "fresh.png");
    EXPECT_EQ(Mismatches(a, b), 0) << "no stale or misplaced band after the drag";
    // The view spans about four bands of rows; two more each side at most stay painted.
    EXPECT_LE(most, 10u);
    dragged.landscape->enabled(false);
    EXPECT_EQ(dragged.landscape->TileCount(), 0u) << "a hidden map gives its pictures back";
}
