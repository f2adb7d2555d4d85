/*
 * Lays out one fixed picture in two parts: shapes and text placed in world units before a camera,
 * and a canvas of UI widgets anchored to the bottom of the screen. BuildEngineTestScene makes the
 * camera and the shapes, the latter through Shape, and then calls BuildWidgets. No click or change
 * handlers are attached; the widgets get set values so that partly filled, switched on and
 * disabled looks can all be seen.
 */
#include "app/EngineTestScene.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/ui/UiBuilders.h"

namespace app {
namespace {

using engine::Color;
using engine::ShapeKind;
using engine::ShapeRenderer;
using engine::Vector2;

// Sets only what all kinds share and returns the component, so that the caller can add what its
// kind needs: size, points or thickness.
ShapeRenderer& Shape(engine::Scene& scene, const char* name, Vector2 at, ShapeKind kind, Color color) {
    auto& obj = scene.CreateObject(name);
    obj.transform().localPosition({at.x, at.y, 0});
    auto& r = obj.AddComponent<ShapeRenderer>();
    r.kind = kind;
    r.color = color;
    return r;
}

// Ten corners, 36 degrees apart, alternate between the two radii, starting straight up. Star(0.9,
// 0.4) begins at about (0, 0.9), and its second corner lies 0.4 from the centre at 126 degrees.
std::vector<Vector2> Star(float outer, float inner) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        float a = engine::kPi / 2 + i * engine::kPi / 5;
        float r = i % 2 ? inner : outer;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

void BuildWidgets(engine::Scene& scene) {
    using engine::UiPlace;
    auto& canvas = engine::CreateUiCanvas(scene, "Canvas");
    auto& root = canvas.gameObject();
    // A place reads as anchor, size and offset: here the bottom centre, 480 by 400, raised by 30.
    auto& card = engine::CreateUiImage(root, "Card", {{0.5f, 0}, {480, 400}, {0, 30}}, Color::Rgb(0x26325a));
    card.cornerRadius = 24;
    card.outlineColor = Color::Rgb(0x3d4c82);
    card.outlineThickness = 2;
    auto& panel = card.gameObject();

    auto& heading = engine::CreateUiText(panel, "Heading", {{0.5f, 1}, {440, 50}, {0, -10}}, "Widgets", 30);
    heading.bold = true;
    auto& button = engine::CreateUiButton(panel, "PlayButton", {{0.5f, 1}, {260, 72}, {-80, -70}}, "Play");
    (void)button;
    auto& locked =
        engine::CreateUiButton(panel, "LockedButton", {{0.5f, 1}, {130, 72}, {140, -70}}, "Locked");
    locked.interactable = false;
    auto& toggle = engine::CreateUiToggle(panel, "SoundToggle", {{0, 1}, {220, 44}, {30, -160}}, "Sound");
    // Sets the state without raising the change event, as the slider below does with its value.
    toggle.SetIsOnWithoutNotify(true);
    engine::CreateUiToggle(panel, "MusicToggle", {{0, 1}, {200, 44}, {260, -160}}, "Music");
    auto& slider = engine::CreateUiSlider(panel, "VolumeSlider", {{0.5f, 1}, {420, 44}, {0, -220}});
    slider.SetValueWithoutNotify(0.6f);
    auto& bar = engine::CreateUiProgressBar(panel, "LoadingBar", {{0.5f, 1}, {340, 34}, {-40, -280}});
    bar.value(0.7f);
    auto& timer =
        engine::CreateUiImage(panel, "Timer", {{1, 1}, {56, 56}, {-40, -269}}, Color::Rgb(0xffb347));
    timer.shape = engine::UiShape::Ring;
    timer.ringThickness = 9;
    timer.fillMethod = engine::UiFillMethod::Radial;
    timer.fillAmount = 0.65f;
    auto& note = engine::CreateUiText(
        panel, "Note", {{0.5f, 0}, {440, 60}, {0, 8}},
        "Text wraps inside its rect when a line grows longer than the widget is wide.", 20);
    note.color = Color::Rgb(0xb8c4ff);
}

}  // namespace

void BuildEngineTestScene(engine::Scene& scene) {
    auto& cam = scene.CreateObject("Camera");
    cam.AddComponent<engine::Camera>().orthographicSize = 5;

    auto& panel = Shape(scene, "Panel", {0, 2.35f}, ShapeKind::Rect, Color::Rgb(0x2c3a66));
    panel.size = {5, 4.9f};
    panel.cornerRadius = 0.4f;
    // Puts the panel behind the other shapes, which keep the default order.
    panel.sortingOrder = -1;

    const Color colors[] = {Color::Rgb(0xe84a5f), Color::Rgb(0xffb347), Color::Rgb(0x4cd3c2),
                            Color::Rgb(0x7c83fd), Color::Rgb(0x9bde7e)};
    for (int i = 0; i < 5; ++i) {
        // x runs from -2 to 2 for i = 0 to 4, so discs 0.8 wide reach from -2.4 to 2.4 and stay
        // within the panel's width of 5.
        auto& dot = Shape(scene, "Dot", {-2.f + i, 4.15f}, ShapeKind::Ellipse, colors[i]);
        dot.size = {0.8f, 0.8f};
    }
    auto& star = Shape(scene, "Star", {-1.2f, 2.8f}, ShapeKind::Polygon, Color::Rgb(0xffd54f));
    // A polygon takes its outline from points, so no size is set for it.
    star.points = Star(0.9f, 0.4f);
    auto& ring = Shape(scene, "Ring", {1.2f, 2.8f}, ShapeKind::Ring, Color::Rgb(0x4cd3c2));
    ring.size = {1.6f, 1.6f};
    ring.thickness = 0.2f;
    auto& line = Shape(scene, "Line", {-2, 1.6f}, ShapeKind::Line, Color::White());
    line.size = {4, 0};
    line.thickness = 0.06f;

    auto& title = scene.CreateObject("Title");
    title.transform().localPosition({0, 1.0f, 0});
    auto& text = title.AddComponent<engine::TextRenderer>();
    text.text = "Tavorin engine test";
    text.size = 0.45f;
    text.style.bold = true;
    auto& sub = scene.CreateObject("Subtitle");
    sub.transform().localPosition({0, 0.4f, 0});
    auto& subText = sub.AddComponent<engine::TextRenderer>();
    subText.text = "shapes · text · sorting";
    subText.size = 0.3f;
    subText.color = Color::Rgb(0xb8c4ff);

    BuildWidgets(scene);
}

}  // namespace app
