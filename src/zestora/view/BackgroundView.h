#pragma once
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"

namespace Zestora::Scripts::View {

// The level's backdrop in screen space: a deep vertical gradient with a few soft glows, drawn
// from a dozen shapes behind everything.
class BackgroundView : public engine::Renderer {
public:
    engine::Color top = engine::Color::Rgb(0x2a1a5e);
    engine::Color bottom = engine::Color::Rgb(0x0b1530);
    static constexpr int kBands = 8;

    void Awake() override { sortingLayer = engine::SortingLayers::kBackground; }
    void Draw(engine::DrawList& list, const engine::Graphics& graphics) override;
};

}  // namespace Zestora::Scripts::View
