#pragma once
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace Zestora::Scripts::View {

// A flash and a ring that grows from the object's place: the wrapped explosion, the boosts'
// blasts and the bonus trails' hits.
class BlastView : public engine::Renderer {
public:
    engine::Color color = engine::Color::Rgb(0xffe08a);
    // Final ring radius in world units and the time it takes to get there.
    float radius = 1.8f;
    float seconds = 0.45f;
    float age = 0;
    // Removes its object after this many seconds; 0 or less: whoever made it removes it.
    float destroyAfter = 0;

    void Awake() override { sortingOrder = 40; }
    void Update() override;
    void Draw(engine::DrawList& list, const engine::Graphics& graphics) override;
};

}  // namespace Zestora::Scripts::View
