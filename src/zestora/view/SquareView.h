#pragma once
#include "engine/core/Lifetime.h"
#include "engine/render/Renderer.h"
#include "zestora/level/SquareTypes.h"

namespace Zestora::Scripts::Level {
class Square;
}

namespace Zestora::Scripts::View {

// Draws a square: a board tile for a square of the field, or the block a layered sub-square
// stands for (under the piece, over it, or filling the square), with its walls and layers.
class SquareView : public engine::Renderer {
public:
    static constexpr int kTileOrder = 0;
    static constexpr int kUnderPieceOrder = 2;
    static constexpr int kOverPieceOrder = 20;

    void Awake() override;
    void Draw(engine::DrawList& list, const engine::Graphics& graphics) override;

    // Where a block of this kind is drawn relative to the pieces.
    [[nodiscard]] static int OrderFor(Level::SquareTypes type);
    // Draws the block of `type` with `layers` layers on a square of width `w` at `at`.
    static void DrawBlock(engine::DrawList& list, engine::Vector2 at, float w, Level::SquareTypes type,
                          int layers);

private:
    void DrawTile(engine::DrawList& list, const Level::Square& square, engine::Vector2 at, float w) const;

    engine::Handle<Level::Square> square_;
    bool isBlock_ = false;
};

}  // namespace Zestora::Scripts::View
