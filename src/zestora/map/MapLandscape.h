#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace Zestora::Scripts::MapScripts {

// The painted ground of the level map: bands of meadow, autumn wood, desert and snow rising with
// the levels, the winding road through the level points, and scattered trees, rocks, ponds and
// flowers. Everything is made once from the road; each frame only what the camera sees is drawn.
class MapLandscape : public engine::Renderer {
public:
    enum class Deco : std::int32_t { RoundTree, Pine, SnowPine, Bush, Rock, Flower, Cactus, Pond, Dune };
    struct Piece {
        Deco kind = Deco::Bush;
        engine::Vector2 at;
        float size = 1;
        int variant = 0;
    };

    // The world rectangle the ground covers.
    engine::Rect area{-6, -10, 12, 80};

    // Lays out the road through `points` and the decorations around it.
    void Build(const std::vector<engine::Vector2>& points, engine::Rect ground);

    [[nodiscard]] const std::vector<Piece>& pieces() const { return pieces_; }
    [[nodiscard]] const std::vector<engine::Vector2>& road() const { return road_; }
    // The ground colour at height y.
    [[nodiscard]] engine::Color GroundAt(float y) const;

    void Draw(engine::DrawList& list, const engine::Graphics& graphics) override;

private:
    [[nodiscard]] float DistanceToRoad(engine::Vector2 p) const;
    void Scatter();
    void DrawGround(engine::DrawList& list, const engine::Rect& view) const;
    void DrawRoad(engine::DrawList& list, const engine::Rect& view) const;
    void DrawPiece(engine::DrawList& list, const Piece& piece) const;

    std::vector<engine::Vector2> points_;
    std::vector<engine::Vector2> road_;
    std::vector<Piece> pieces_;
};

}  // namespace Zestora::Scripts::MapScripts
