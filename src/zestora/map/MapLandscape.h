#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapePainter.h"

namespace Zestora::Scripts::MapScripts {

// The painted ground of the level map: bands of meadow, autumn wood, desert and snow rising with
// the levels, the winding road through the level points, and scattered trees, rocks, ponds and
// flowers. Everything is made once from the road. With a back end to draw on, the ground is painted
// once into pictures of a band of rows each, and a frame shows the few that the camera sees;
// without one, the shapes the camera sees go into the list.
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
    void OnDisable() override;

    // Pixel rows per painted picture of the ground.
    static constexpr int kTileRows = 128;
    // World units a decoration may reach past its anchor.
    static constexpr float kTileMargin = 2.5f;
    // How many pictures are painted and kept right now.
    [[nodiscard]] std::size_t TileCount() const { return tiles_.size(); }

private:
    struct Tile {
        int index = 0;  // covers world heights [index, index + 1) × the tile height
        int texture = 0;
    };
    // What the painted pictures were made for; any change and they are painted again.
    struct TileGrid {
        engine::RenderBackend* backend = nullptr;
        float pixelsPerUnit = 0, left = 0, right = 0;
        int width = 0;  // pixels
    };

    // A picture being painted ahead of need, a band of rows a frame.
    struct PendingTile {
        int index = 0;
        std::unique_ptr<engine::ShapePainter> painter;
    };

    void DrawContent(engine::DrawList& list, const engine::Rect& view) const;
    bool DrawTiles(engine::DrawList& list, const engine::Graphics& graphics);
    void PaintAhead(int index);
    [[nodiscard]] const Tile* FindTile(int index) const;
    [[nodiscard]] std::unique_ptr<engine::ShapePainter> StartTile(int index) const;
    const Tile& FinishTile(int index, engine::ShapePainter& painter);
    void DropTiles();
    [[nodiscard]] float DistanceToRoad(engine::Vector2 p) const;
    void Scatter();
    void DrawGround(engine::DrawList& list, const engine::Rect& view) const;
    void DrawRoad(engine::DrawList& list, const engine::Rect& view) const;
    void DrawPiece(engine::DrawList& list, const Piece& piece) const;

    std::vector<engine::Vector2> points_;
    std::vector<engine::Vector2> road_;
    std::vector<Piece> pieces_;
    TileGrid grid_;
    std::vector<Tile> tiles_;
    PendingTile pending_;
};

}  // namespace Zestora::Scripts::MapScripts
