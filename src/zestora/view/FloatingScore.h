#pragma once
#include "engine/render/Renderer.h"

namespace Zestora::Scripts::View {

// The floating score over a destroyed piece. The controller writes the number and its colours
// into the UiText of the object; this draws it in the world, rising and fading.
class FloatingScore : public engine::Renderer {
public:
    float riseSpeed = 1.6f;
    float lifetime = 0.3f;
    float size = 0.62f;
    float age = 0;

    void Awake() override { sortingOrder = 60; }
    void Update() override;
    void Draw(engine::DrawList& list, const engine::Graphics& graphics) override;
};

}  // namespace Zestora::Scripts::View
