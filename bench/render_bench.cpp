/*
 * Times drawing into a 540 x 960 offscreen picture at two levels: a prepared draw list handed
 * straight to the backend, and whole engine frames over a screen of widgets. MixedList builds its
 * commands once from a fixed seed, so every pass draws the same picture. Both benchmarks draw or
 * run frames before the timed loop to keep first-time work out of the figure.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ui/UiBuilders.h"

namespace {

using engine::Color;
using engine::Vector2;

// 2,000 commands of every kind spread over the screen, world and screen space mixed, as a busy
// board with its UI would send.
engine::DrawList MixedList(int texture) {
    engine::Random random(7);
    engine::DrawList list;
    const Color palette[] = {Color::Rgb(0xe84a5f), Color::Rgb(0xffb347), Color::Rgb(0x4cd3c2),
                             Color::Rgb(0x7c83fd), Color::Rgb(0x9bde7e, 0.8f)};
    std::array<Vector2, 10> star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting straight up, with the radius alternating between
        // 0.4 and 0.18, give a five-pointed star. Corner 0 is at (0, 0.4).
        const float a = engine::kPi / 2 + static_cast<float>(i) * engine::kPi / 5, r = i % 2 ? 0.18f : 0.4f;
        star[static_cast<std::size_t>(i)] = {std::cos(a) * r, std::sin(a) * r};
    }
    for (int i = 0; i < 2000; ++i) {
        const Vector2 at{random.Range(-2.7f, 2.7f), random.Range(-4.8f, 4.8f)};
        const Color color = palette[i % 5];
        // Every fourth command is in screen space. As i % 4 == 3 means that i % 8 is 3 or 7, these
        // are exactly the polygons and the images; the other six kinds are in world space.
        list.settings({i % 4 == 3 ? engine::DrawSpace::Screen : engine::DrawSpace::World, i % 3, i % 7});
        // World to pixels at 100 pixels per unit from the screen's centre, with y turned over
        // because pixels count downwards: (2.7, 4.8) becomes (540, 0), the top right corner.
        const Vector2 screen{270 + at.x * 100, 480 - at.y * 100};
        const bool onScreen = list.settings().space == engine::DrawSpace::Screen;
        const Vector2 p = onScreen ? screen : at;
        // Sizes grow by the same 100, so the star's outer radius of 0.4 units becomes 40 pixels.
        const float unit = onScreen ? 100.f : 1.f;
        switch (i % 8) {
            case 0:
                list.FillRect(p, Vector2{0.8f, 0.8f} * unit, color, 0.15f * unit);
                break;
            case 1:
                list.FillCircle(p, 0.4f * unit, color);
                break;
            case 2:
                list.Ring(p, 0.4f * unit, 0.08f * unit, color);
                break;
            case 3: {
                std::array<Vector2, 10> scaled;
                for (std::size_t k = 0; k < star.size(); ++k) scaled[k] = star[k] * unit;
                list.FillPolygon(p, scaled, color, static_cast<float>(i % 360));
                break;
            }
            case 4:
                list.Line(p, p + Vector2{0.6f, 0.2f} * unit, 0.05f * unit, color);
                break;
            case 5:
                list.OutlineRect(p, Vector2{0.8f, 0.5f} * unit, 0.05f * unit, color, 0.1f * unit);
                break;
            case 6:
                // This is (i % 40) * 25, and only remainders 6, 14, 22, 30 and 38 reach this case,
                // so there are just five texts, 150 to 950, for the cache to hold.
                list.Text(std::to_string(i % 40 * 25), p, 0.3f * unit, Color::White());
                break;
            case 7:
                list.Image(texture, p, Vector2{0.6f, 0.6f} * unit, color, static_cast<float>(i % 90));
                break;
        }
    }
    return list;
}

void BM_DrawMixedCommandsOffscreen(benchmark::State& state) {
    auto backend = engine::MakeOffscreenBackend(540, 960);
    std::array<std::uint8_t, 32 * 32 * 4> pixels{};
    // The same value goes into all four channels, so the image is partly transparent too.
    pixels.fill(200);
    const int texture = backend->CreateImage(32, 32, pixels);
    const engine::DrawList list = MixedList(texture);
    const engine::Camera2D camera{{0, 0}, 4.8f, {540, 960}};
    backend->Draw(list, camera, Color::Black());  // warms the text cache, as a running game has
    for (auto _ : state) {
        backend->Draw(list, camera, Color::Black());
        // Makes the written pixels count as used, since nothing here reads them.
        benchmark::ClobberMemory();
    }
    state.counters["commands"] = static_cast<double>(list.size());
}
BENCHMARK(BM_DrawMixedCommandsOffscreen)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A screen of widgets: layout, pointer routing and drawing of 40 buttons, toggles, sliders and bars.
void BM_UiScreenFrameOffscreen(benchmark::State& state) {
    engine::Engine e;
    e.graphics().SetBackend(engine::MakeOffscreenBackend(540, 960));
    auto& root = engine::CreateUiCanvas(e.activeScene()).gameObject();
    // Ten rows of four widgets, 90 apart: y runs from -60 down to -870, which keeps the last row
    // on the 960 high screen.
    for (int i = 0; i < 10; ++i) {
        const float y = -60.f - static_cast<float>(i) * 90;
        engine::CreateUiButton(root, "Button", {{0, 1}, {120, 60}, {20, y}}, "Play");
        engine::CreateUiToggle(root, "Toggle", {{0, 1}, {120, 40}, {150, y}}, "On");
        engine::CreateUiSlider(root, "Slider", {{0, 1}, {120, 40}, {280, y}}).value(0.5f);
        engine::CreateUiProgressBar(root, "Bar", {{0, 1}, {100, 24}, {420, y}}).value(0.3f);
    }
    // The first frame also starts the new components, so it is kept out of the timing.
    e.RunFrames(2);
    for (auto _ : state) e.Frame();
}
BENCHMARK(BM_UiScreenFrameOffscreen)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
