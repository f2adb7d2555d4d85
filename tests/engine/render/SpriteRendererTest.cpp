#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/TempDir.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// Writes a 40 × 20 PNG: red on the left half, green on the right.
std::filesystem::path WriteTwoColourPng(const prefs_test::TempDir& dir) {
    auto backend = MakeOffscreenBackend(40, 20);
    DrawList list;
    list.settings({DrawSpace::Screen});
    list.FillRect({10, 10}, {20, 20}, Color::Rgb(0xff0000));
    list.FillRect({30, 10}, {20, 20}, Color::Rgb(0x00ff00));
    backend->Draw(list, {}, Color::Black());
    const auto path = dir / "two.png";
    EXPECT_TRUE(backend->SavePng(path));
    return path;
}

TEST(SpriteRenderer, DrawsAnImageFileAtItsPixelSizeInTheWorld) {
    prefs_test::TempDir dir;
    const auto png = WriteTwoColourPng(dir);
    Engine e;
    e.graphics().SetBackend(MakeOffscreenBackend(200, 200));
    e.activeScene().CreateObject("Camera").AddComponent<Camera>().orthographicSize = 1;  // 100 px per unit
    e.graphics().clearColor = Color::Black();
    auto& obj = e.activeScene().CreateObject("Sprite");
    auto& sprite = obj.AddComponent<SpriteRenderer>();
    sprite.image = png.string();  // absolute: used as it is
    sprite.pixelsPerUnit = 20;    // 40 × 20 px is 2 × 1 units, 200 × 100 px on screen
    obj.transform().localScale({0.5f, 1, 1});
    e.RunFrames(1);
    EXPECT_NEAR(sprite.DrawnSize(e.graphics()).x, 2, 1e-4f);
    const auto shot = dir / "shot.png";
    ASSERT_TRUE(e.graphics().backend()->SavePng(shot));
    const auto image = ReadImageFile(shot);
    ASSERT_TRUE(image);
    struct Probe {
        int x, y;
        Color8 color;
    } probes[] = {{60, 100, {255, 0, 0, 255}},
                  {140, 100, {0, 255, 0, 255}},
                  {20, 100, {0, 0, 0, 255}},
                  {100, 20, {0, 0, 0, 255}}};
    for (const auto& p : probes) EXPECT_EQ(image->At(p.x, p.y), p.color) << p.x << "," << p.y;
}

TEST(SpriteRenderer, MissingImageDrawsNothingAndLogsOnce) {
    Engine e;
    LogCapture log;
    e.graphics().SetBackend(MakeOffscreenBackend(64, 64));
    auto& sprite = e.activeScene().CreateObject("Sprite").AddComponent<SpriteRenderer>();
    sprite.image = "Sprites/not-there.png";
    e.RunFrames(3);
    EXPECT_EQ(e.graphics().lastFrame().size(), 0u);
    EXPECT_EQ(log.Count("not-there.png"), 1u);
}

}  // namespace
}  // namespace engine
