#pragma once
#include "engine/render/Renderer.h"

namespace Zestora::Scripts::View {

// Sits beside a FieldBoard: gives every square, block and piece of the field its view as they
// appear (the board model knows nothing of drawing) and draws the frame around the field.
class FieldBoardView : public engine::Renderer {
public:
    static constexpr int kFrameOrder = -2;

    void Awake() override { sortingOrder = kFrameOrder; }
    void Update() override { AttachViews(); }
    void Draw(engine::DrawList& list, const engine::Graphics& graphics) override;

    // Adds the missing square, block and piece views under the field; returns how many it added.
    int AttachViews();
};

}  // namespace Zestora::Scripts::View
