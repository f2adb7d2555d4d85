#include "app/EngineTestScene.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"

namespace app {
namespace {

using engine::Color;
using engine::ShapeKind;
using engine::ShapeRenderer;
using engine::Vector2;

ShapeRenderer& Shape(engine::Scene& scene, const char* name, Vector2 at, ShapeKind kind, Color color) {
    auto& obj = scene.CreateObject(name);
    obj.transform().localPosition({at.x, at.y, 0});
    auto& r = obj.AddComponent<ShapeRenderer>();
    r.kind = kind;
    r.color = color;
    return r;
}

std::vector<Vector2> Star(float outer, float inner) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        float a = engine::kPi / 2 + i * engine::kPi / 5;
        float r = i % 2 ? inner : outer;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

}  // namespace

void BuildEngineTestScene(engine::Scene& scene) {
    auto& cam = scene.CreateObject("Camera");
    cam.AddComponent<engine::Camera>().orthographicSize = 5;

    auto& panel = Shape(scene, "Panel", {0, 0}, ShapeKind::Rect, Color::Rgb(0x2c3a66));
    panel.size = {5, 7.5f};
    panel.cornerRadius = 0.4f;
    panel.sortingOrder = -1;

    const Color colors[] = {Color::Rgb(0xe84a5f), Color::Rgb(0xffb347), Color::Rgb(0x4cd3c2),
                            Color::Rgb(0x7c83fd), Color::Rgb(0x9bde7e)};
    for (int i = 0; i < 5; ++i) {
        auto& dot = Shape(scene, "Dot", {-2.f + i, 2.5f}, ShapeKind::Ellipse, colors[i]);
        dot.size = {0.8f, 0.8f};
    }
    auto& star = Shape(scene, "Star", {-1.2f, 0.6f}, ShapeKind::Polygon, Color::Rgb(0xffd54f));
    star.points = Star(0.9f, 0.4f);
    auto& ring = Shape(scene, "Ring", {1.2f, 0.6f}, ShapeKind::Ring, Color::Rgb(0x4cd3c2));
    ring.size = {1.6f, 1.6f};
    ring.thickness = 0.2f;
    auto& line = Shape(scene, "Line", {-2, -1.2f}, ShapeKind::Line, Color::White());
    line.size = {4, 0};
    line.thickness = 0.06f;

    auto& title = scene.CreateObject("Title");
    title.transform().localPosition({0, -2.2f, 0});
    auto& text = title.AddComponent<engine::TextRenderer>();
    text.text = "Tavorin engine test";
    text.size = 0.45f;
    text.style.bold = true;
    auto& sub = scene.CreateObject("Subtitle");
    sub.transform().localPosition({0, -2.9f, 0});
    auto& subText = sub.AddComponent<engine::TextRenderer>();
    subText.text = "shapes · text · sorting";
    subText.size = 0.3f;
    subText.color = Color::Rgb(0xb8c4ff);
}

}  // namespace app
