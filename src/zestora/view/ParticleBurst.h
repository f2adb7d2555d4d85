#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {
class Scene;
}

namespace Zestora::Scripts::View {

// A short spray of sparks where a piece was destroyed. Cosmetic only: it draws from the
// engine's cosmetic random stream, so the game stream stays the same with or without it.
class ParticleBurst : public engine::Renderer {
public:
    static constexpr float kLifetime = 0.55f;
    static constexpr int kSortingOrder = 30;

    struct Spark {
        engine::Vector2 position, velocity;
        float size = 0;
    };

    engine::Color color = engine::Color::White();
    std::vector<Spark> sparks;
    float age = 0;

    // Makes a burst object of `count` sparks at `at` in the active scene.
    static ParticleBurst& Spawn(engine::Scene& scene, engine::Vector2 at, engine::Color color, int count,
                                float speed);
    // Starts this burst afresh: `count` sparks of `color` flying out from `at`.
    void Scatter(engine::Vector2 at, engine::Color color, int count, float speed);

    void Update() override;
    void Draw(engine::DrawList& list, const engine::Graphics& graphics) override;
};

}  // namespace Zestora::Scripts::View
