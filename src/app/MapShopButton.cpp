/*
 * Adds a round green button to the gem pill, draws its plus from two crossed bars, and opens the
 * gem shop when it is clicked.
 */
#include "app/MapShopButton.h"

#include "engine/Engine.h"
#include "engine/render/ui/UiBuilders.h"
#include "tavorin/iap/TavGemShopPanelPop.h"

namespace app {

void BuildMapShopButton(engine::GameObject& gemsPill) {
    using engine::Color;
    auto& button = engine::CreateUiButton(gemsPill, "GemShopButton", {{1, 0.5f}, {44, 44}, {14, 0}}, "");
    if (auto* face = button.gameObject().GetComponent<engine::UiImage>()) {
        face->shape = engine::UiShape::Ellipse;
        face->color = Color::Rgb(0x3fbf62);
        face->outlineColor = Color::Rgb(0xffffff);
        face->outlineThickness = 3;
        face->shadowColor = Color::Rgb(0x000000, 0.35f);
    }
    for (engine::Vector2 size : {engine::Vector2{24, 7}, engine::Vector2{7, 24}}) {
        auto& bar =
            engine::CreateUiImage(button.gameObject(), "Plus", {{0.5f, 0.5f}, size}, Color::Rgb(0xffffff));
        bar.cornerRadius = 3;
        // Keeps the bars out of pointer hits, so a press on the plus goes to the button behind it.
        bar.raycastTarget = false;
    }
    // The listener keeps a handle instead of a reference and resolves it on each click; one that
    // no longer resolves does nothing.
    button.onClick.Add([object = button.gameObject().handle()] {
        if (engine::GameObject* o = object.get()) TavGemShopPanelPop::Open(o->engine());
    });
}

}  // namespace app
