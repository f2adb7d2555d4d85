#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace Zestora::Scripts::View {

// The colour bomb's bolt: a jagged line from the bomb along the object's rotation to the piece
// it hits (the nearest destroyed piece on that bearing).
class LightningView : public engine::Renderer {
public:
    engine::Color color = engine::Color::Rgb(0xd9f4ff);
    float seconds = 0.35f;
    float age = 0;
    // Bolt length; found on the first frame, kept afterwards.
    float length = -1;

    void Awake() override { sortingOrder = 45; }
    void Update() override;
    void Draw(engine::DrawList& list, const engine::Graphics& graphics) override;

private:
    void FindLength();
    std::vector<float> kinks_;
};

}  // namespace Zestora::Scripts::View
