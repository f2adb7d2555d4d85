#pragma once
#include <cstddef>

#include "engine/core/Lifetime.h"
#include "engine/render/Renderer.h"

namespace Zestora::Scripts::Items {
class Item;
}
namespace Zestora::Scripts::Level {
class FieldBoard;
}

namespace Zestora::Scripts::View {

// Draws the piece on its object from a few shapes and plays its presentation: the pop of a new
// kind, the soft bounce of a landing, the shrink of a destruction with its particles, the hint
// pulse ("tip", "package_idle") and the fall-direction arrow. It only reads the piece.
class ItemView : public engine::Renderer {
public:
    static constexpr int kSortingOrder = 10;
    // Radius of a piece as a share of the square width.
    static constexpr float kRadiusShare = 0.4f;
    static constexpr float kHintSeconds = 6.0f;
    // The move finder shows the same hint again and again while the player waits; after this
    // long on one move the hint stays lit without pulsing, so a still board draws a still
    // picture and the window can stop redrawing (a phone's battery matters).
    static constexpr float kHintPulseSeconds = 6.0f;

    void Awake() override;
    void Update() override;
    void Draw(engine::DrawList& list, const engine::Graphics& graphics) override;

    // Seconds since the matching trigger, or a negative value while it does not play.
    [[nodiscard]] float destroyAge() const { return destroyAge_; }
    [[nodiscard]] bool hinting() const { return hintAge_ >= 0; }
    [[nodiscard]] bool hintPulsing() const { return hintAge_ >= 0 && hintPulsed_ < kHintPulseSeconds; }

private:
    void ReadTriggers();
    void OnTrigger(const std::string& name);
    void SpawnParticles();
    void DrawKind(engine::DrawList& list, engine::Vector2 at, float r, float alpha) const;
    [[nodiscard]] Items::Item* item() const;

    engine::Handle<Items::Item> item_;
    engine::Handle<Level::FieldBoard> field_;
    std::size_t seenTriggers_ = 0;
    float destroyAge_ = -1, landAge_ = -1, popAge_ = -1, hintAge_ = -1, directionAge_ = -1;
    int hintMove_ = 0;
    float hintPulsed_ = 0;  // seconds the hint has pulsed since the last move
    bool particlesDone_ = false;
};

}  // namespace Zestora::Scripts::View
