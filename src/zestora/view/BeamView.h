#pragma once
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace Zestora::Scripts::View {

// The striped piece's beam: a bright bar through the object's place along its rotation that
// flares and thins out.
class BeamView : public engine::Renderer {
public:
    engine::Color color = engine::Color::Rgb(0xfff6c8);
    float length = 24;
    float width = 0.7f;
    float seconds = 0.5f;
    float age = 0;

    void Awake() override { sortingOrder = 40; }
    void Update() override;
    void Draw(engine::DrawList& list, const engine::Graphics& graphics) override;
};

}  // namespace Zestora::Scripts::View
