#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Counts what reaches the screen; can ask for a redraw like an uncovered window.
class CountingBackend final : public RenderBackend {
public:
    int* draws;
    bool* wantRedraw;
    CountingBackend(int* d, bool* r) : draws(d), wantRedraw(r) {}
    void Draw(const DrawList&, const Camera2D&, Color) override { ++*draws; }
    void Present() override {}
    [[nodiscard]] Vector2 Size() const override { return {100, 200}; }
    [[nodiscard]] int LoadImage(const std::filesystem::path&) override { return 0; }
    [[nodiscard]] int CreateImage(int, int, std::span<const std::uint8_t>) override { return 0; }
    void DestroyImage(int) override {}
    [[nodiscard]] Vector2 MeasureText(std::string_view, float, bool) override { return {}; }
    [[nodiscard]] bool SavePng(const std::filesystem::path&) override { return false; }
    [[nodiscard]] bool TakeRedrawRequest() override { return std::exchange(*wantRedraw, false); }
};

struct Dot : Renderer {
    Vector2 at;
    void Draw(DrawList& list, const Graphics&) override { list.FillCircle(at, 1, Color::White()); }
};

struct Fixture {
    Engine engine;
    int draws = 0;
    bool wantRedraw = false;
    Dot* dot = nullptr;
    Fixture() {
        engine.graphics().SetBackend(std::make_unique<CountingBackend>(&draws, &wantRedraw));
        engine.graphics().skipUnchangedFrames = true;
        dot = &engine.activeScene().CreateObject("dot").AddComponent<Dot>();
    }
};

TEST(UnchangedFrame, OnlyFramesThatLookDifferentReachTheScreen) {
    Fixture f;
    f.engine.RunFrames(5);
    EXPECT_EQ(f.draws, 1) << "the first picture, then four identical ones";
    EXPECT_FALSE(f.engine.graphics().lastFrameDrawn());
    f.dot->at = {0.5f, 0};
    f.engine.RunFrames(3);
    EXPECT_EQ(f.draws, 2) << "the move is drawn once";
    f.engine.graphics().clearColor = Color::Rgb(0x000000);
    f.engine.RunFrames(1);
    EXPECT_EQ(f.draws, 3) << "a new clear colour is a new picture";
    f.engine.graphics().camera().position = {1, 1};
    f.engine.graphics().RequestRedraw();
    f.engine.RunFrames(2);
    EXPECT_EQ(f.draws, 4);
    f.engine.graphics().RequestRedraw();
    f.engine.RunFrames(1);
    EXPECT_EQ(f.draws, 5) << "a requested redraw draws the same picture again";
    f.wantRedraw = true;
    f.engine.RunFrames(2);
    EXPECT_EQ(f.draws, 6) << "the back end's request (an uncovered window) too, once";
    EXPECT_EQ(f.engine.graphics().framesDrawn(), 6u);
    EXPECT_EQ(f.engine.graphics().framesSkipped(), 8u);
}

TEST(UnchangedFrame, WithoutTheSwitchEveryFrameIsDrawn) {
    Fixture f;
    f.engine.graphics().skipUnchangedFrames = false;
    f.engine.RunFrames(4);
    EXPECT_EQ(f.draws, 4);
    EXPECT_TRUE(f.engine.graphics().lastFrameDrawn());
}

// Each case changes one thing about a frame; each change must change the signature.
TEST(FrameSignature, AnyVisibleDifferenceChangesIt) {
    auto build = [](const std::function<void(DrawList&, Camera2D&, Color&)>& change) {
        DrawList list;
        Camera2D camera;
        Color clear = Color::Rgb(0x102030);
        list.FillRect({1, 2}, {3, 4}, Color::Rgb(0xff0000), 0.5f);
        const Vector2 points[] = {{0, 1}, {1, 0}, {-1, 0}};
        list.FillPolygon({0, 0}, points, Color::Rgb(0x00ff00));
        list.Text("12", {0, 3}, 0.5f, Color::White());
        change(list, camera, clear);
        return FrameSignature(list, camera, clear);
    };
    const std::uint64_t base = build([](DrawList&, Camera2D&, Color&) {});
    EXPECT_EQ(base, build([](DrawList&, Camera2D&, Color&) {})) << "the same frame, the same signature";
    const std::vector<std::pair<std::string, std::function<void(DrawList&, Camera2D&, Color&)>>> cases = {
        {"one more command",
         [](DrawList& l, Camera2D&, Color&) {
             l.Ring({0, 0}, 1, 0.1f, Color::White());
         }},
        {"clear colour", [](DrawList&, Camera2D&, Color& c) { c = Color::Rgb(0x102031); }},
        {"camera moved",
         [](DrawList&, Camera2D& cam, Color&) {
             cam.position = {0, 0.01f};
         }},
        {"camera zoom", [](DrawList&, Camera2D& cam, Color&) { cam.orthographicSize = 6; }},
        {"window size",
         [](DrawList&, Camera2D& cam, Color&) {
             cam.viewportSize = {960, 540};
         }},
        {"text",
         [](DrawList& l, Camera2D&, Color&) {
             l.Text("13", {0, 3}, 0.5f, Color::White());
         }},
        {"clipped",
         [](DrawList& l, Camera2D&, Color&) {
             DrawSettings s = l.settings();
             s.clip = Rect{0, 0, 1, 1};
             l.settings(s);
             l.FillRect({1, 2}, {3, 4}, Color::Rgb(0xff0000), 0.5f);
         }},
    };
    for (const auto& [name, change] : cases) EXPECT_NE(build(change), base) << name;
    // A polygon with one point moved.
    DrawList a, b;
    const Vector2 p1[] = {{0, 1}, {1, 0}, {-1, 0}};
    const Vector2 p2[] = {{0, 1}, {1, 0.01f}, {-1, 0}};
    a.FillPolygon({0, 0}, p1, Color::White());
    b.FillPolygon({0, 0}, p2, Color::White());
    EXPECT_NE(FrameSignature(a, {}, Color::White()), FrameSignature(b, {}, Color::White()));
}

}  // namespace
}  // namespace engine
