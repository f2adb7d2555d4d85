#pragma once
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace Zestora::Scripts::View {

// The silhouette that carries a piece colour, so the board reads without colour vision.
enum class PieceSilhouette : std::int32_t {
    Circle = 0,
    Square = 1,
    Diamond = 2,
    Triangle = 3,
    Hexagon = 4,
    Star = 5
};

// The look of pieces and squares: one colour and one silhouette per piece colour, the board's
// tones. Pieces are drawn from three shapes (rim, body, shine) to keep draw commands low.
class PiecePalette {
public:
    static constexpr int kColors = 6;

    [[nodiscard]] static engine::Color Body(int color);
    // A darker tone of the body colour for the rim under the piece.
    [[nodiscard]] static engine::Color Rim(int color);
    [[nodiscard]] static PieceSilhouette Silhouette(int color);
    // Outline of a silhouette of "radius" 1 around (0, 0); empty for the circle and the square,
    // which have shapes of their own.
    [[nodiscard]] static std::span<const engine::Vector2> Outline(PieceSilhouette silhouette);

    // Rim, body and shine of a simple piece of `color` at `center`, `radius` world units.
    static void DrawPiece(engine::DrawList& list, engine::Vector2 center, float radius, int color,
                          float alpha = 1);
    // The body alone in `fill` (shadows, flashes, target icons).
    static void DrawSilhouette(engine::DrawList& list, engine::Vector2 center, float radius, int color,
                               engine::Color fill);

    static constexpr engine::Color kTileLight = engine::Color::Rgb(0x2f3d73, 0.92f);
    static constexpr engine::Color kTileDark = engine::Color::Rgb(0x26325f, 0.92f);
    static constexpr engine::Color kBoardFrame = engine::Color::Rgb(0x10163a);
    static constexpr engine::Color kHint = engine::Color::Rgb(0xfff3a0);
};

}  // namespace Zestora::Scripts::View
