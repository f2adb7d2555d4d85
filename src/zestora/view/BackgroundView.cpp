/*
 * Paints a backdrop as a stack of coloured bands running from one colour to another, then lays
 * three faint circles over it, all sized from the camera's viewport.
 */
#include "zestora/view/BackgroundView.h"

#include <algorithm>

#include "engine/render/Graphics.h"

namespace Zestora::Scripts::View {

void BackgroundView::Draw(engine::DrawList& list, const engine::Graphics& graphics) {
    engine::DrawSettings settings = list.settings();
    settings.space = engine::DrawSpace::Screen;
    list.settings(settings);
    const engine::Vector2 size = graphics.camera().viewportSize;
    const float band = size.y / kBands;
    for (int i = 0; i < kBands; ++i) {
        // Sampled at the band's middle: with 8 bands t runs from 0.0625 to 0.9375, so neither pure
        // end colour is drawn.
        const float t = (static_cast<float>(i) + 0.5f) / kBands;
        // Bands overlap by a pixel so no seam shows between them.
        list.FillRect({size.x / 2, band * (static_cast<float>(i) + 0.5f)}, {size.x, band + 2},
                      engine::Color::Lerp(top, bottom, t));
    }
    const float unit = std::min(size.x, size.y);
    list.FillCircle({size.x * 0.15f, size.y * 0.22f}, unit * 0.45f, engine::Color::Rgb(0x7b3fd1, 0.16f));
    list.FillCircle({size.x * 0.9f, size.y * 0.62f}, unit * 0.55f, engine::Color::Rgb(0x1f7ad1, 0.13f));
    list.FillCircle({size.x * 0.35f, size.y * 0.95f}, unit * 0.4f, engine::Color::Rgb(0xd13f8f, 0.1f));
    // The list keeps its settings between calls, so world space must be set again for what is
    // drawn next.
    settings.space = engine::DrawSpace::World;
    list.settings(settings);
}

}  // namespace Zestora::Scripts::View
