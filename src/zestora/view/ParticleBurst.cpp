/*
 * Simulates and draws a spray of sparks that removes itself. Spawn builds the object and passes
 * its numbers to Scatter, which fills the spark list. Update then moves the sparks and destroys
 * the object once age reaches kLifetime, while Draw derives both fade and spin from that same age.
 */
#include "zestora/view/ParticleBurst.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Scene.h"

namespace Zestora::Scripts::View {

ParticleBurst& ParticleBurst::Spawn(engine::Scene& scene, engine::Vector2 at, engine::Color color, int count,
                                    float speed) {
    auto& object = scene.CreateObject("ParticleBurst");
    object.transform().position({at.x, at.y, 0});
    auto& burst = object.AddComponent<ParticleBurst>();
    burst.sortingOrder = kSortingOrder;
    burst.Scatter(at, color, count, speed);
    return burst;
}

void ParticleBurst::Scatter(engine::Vector2 at, engine::Color sparkColor, int count, float speed) {
    color = sparkColor;
    age = 0;
    sparks.clear();
    engine::Random& random = engine().random().cosmetic;
    for (int i = 0; i < count; ++i) {
        const float angle = random.Range(0.f, 2 * engine::kPi);
        const float v = speed * random.Range(0.45f, 1.f);
        // The extra 0.35 of speed on y lifts the whole spray: at speed 4 each spark gets 1.4
        // upwards on top of its random direction, before Update's pull of 9 brings it down.
        sparks.push_back(
            {at, {std::cos(angle) * v, std::sin(angle) * v + speed * 0.35f}, random.Range(0.06f, 0.13f)});
    }
}

void ParticleBurst::Update() {
    const float dt = engine().clock().deltaTime();
    age += dt;
    for (Spark& s : sparks) {
        s.velocity.y -= 9.f * dt;
        s.position = s.position + s.velocity * dt;
    }
    if (age >= kLifetime) gameObject().Destroy();
}

void ParticleBurst::Draw(engine::DrawList& list, const engine::Graphics&) {
    const float t = engine::Clamp01(age / kLifetime);
    // Squaring t holds the sparks bright early and drops them late: halfway through, alpha is
    // still 0.75.
    const float alpha = 1 - t * t;
    for (const Spark& s : sparks)
        list.FillRect(s.position, {s.size, s.size}, color.WithAlpha(alpha), 0, 45 + age * 400);
}

}  // namespace Zestora::Scripts::View
