/*
 * Draws one Square either as a board tile or as a block lying on it. Awake decides which: a Square
 * whose parent object also has a Square is a block, and that choice sets the sorting order too.
 * Draw reads type and layer from the Square on each call, so a lost layer shows at once. Blocks go
 * through DrawBlock to Paint, which hands each paint to one of three painters, and the layer pips
 * are added last. Sizes are shares of the square's width w or of the block's side s.
 */
#include "zestora/view/SquareView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "zestora/blocks/BlockKind.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"
#include "zestora/view/PiecePalette.h"

namespace Zestora::Scripts::View {
namespace {

using Blocks::BlockLook;
using Blocks::BlockPaint;
using engine::Color;
using engine::Vector2;
using Level::SquareTypes;

// Layer pips in the corner of a block with more than one layer left.
void DrawLayers(engine::DrawList& list, Vector2 at, float w, int layers) {
    // A single layer gets no pip, since the block itself stands for it.
    if (layers <= 1) return;
    // At most four pips are drawn, from -0.33 w in steps of 0.14 w, so the fourth sits at 0.09 w.
    // A block with six layers looks the same as one with four.
    for (int i = 0; i < layers && i < 4; ++i)
        list.FillCircle(at + Vector2{-w * 0.33f + static_cast<float>(i) * w * 0.14f, -w * 0.34f}, w * 0.05f,
                        Color::White().WithAlpha(0.9f));
}

// One painting per BlockPaint, in the block's own colours; `s` is the block's side.
void PaintSheets(engine::DrawList& list, const BlockLook& look, Vector2 at, float s, float w, int layers) {
    if (look.paint == BlockPaint::Sugar) {
        list.FillRect(at, {s, s}, Color::Rgb(look.face, 0.55f), w * 0.14f);
        list.OutlineRect(at, {s, s}, w * 0.05f, Color::Rgb(look.rim, 0.8f), w * 0.14f);
    } else if (look.paint == BlockPaint::Jelly) {
        // More than one layer makes the jelly darker and slightly denser: the colour is scaled by
        // 0.8 and alpha becomes 0.45 + 0.15 * 0.2 = 0.48.
        const float deeper = layers > 1 ? 0.8f : 1.f;
        list.FillRect(at, {s, s},
                      Color{0.35f * deeper, 0.85f * deeper, 0.95f * deeper, 0.45f + 0.15f * (1 - deeper)},
                      w * 0.2f);
        list.FillEllipse(at + Vector2{-w * 0.22f, w * 0.26f}, {w * 0.18f, w * 0.07f},
                         Color::White().WithAlpha(0.45f));
    } else if (look.paint == BlockPaint::Cage) {
        // A cage over the piece: it can be matched but not moved.
        list.OutlineRect(at, {s, s}, w * 0.07f, Color::Rgb(look.rim), w * 0.1f);
        // The bars use half of s, not of w, so that they end in the corners of the outline.
        list.Line(at + Vector2{-s / 2, -s / 2}, at + Vector2{s / 2, s / 2}, w * 0.06f,
                  Color::Rgb(look.rim, 0.9f));
        list.Line(at + Vector2{-s / 2, s / 2}, at + Vector2{s / 2, -s / 2}, w * 0.06f,
                  Color::Rgb(look.rim, 0.9f));
    } else {
        // Paint's switch sends only Honey to this branch. Another paint routed to this function
        // needs its own test above, or it will look like honey.
        list.FillRect(at, {s, s}, Color::Rgb(look.face, 0.62f), w * 0.3f);
        list.FillCircle(at + Vector2{w * 0.2f, -w * 0.38f}, w * 0.1f, Color::Rgb(look.face, 0.8f));
    }
}

void PaintStones(engine::DrawList& list, const BlockLook& look, Vector2 at, float s, float w) {
    if (look.paint == BlockPaint::Stone) {
        list.FillRect(at, {s, s}, Color::Rgb(0x5b6378), w * 0.12f);
        // The face is smaller than the base and raised, which leaves a thick lower edge: with w =
        // 1 the base ends 0.47 from the centre, the face spans about -0.32 to 0.42, so 0.15 of
        // base shows below and 0.05 above.
        list.FillRect(at + Vector2{0, w * 0.05f}, {s * 0.84f, s * 0.78f}, Color::Rgb(look.face), w * 0.1f);
        list.Line(at + Vector2{-s * 0.3f, -s * 0.05f}, at + Vector2{s * 0.1f, s * 0.2f}, w * 0.04f,
                  Color::Rgb(look.rim));
    } else if (look.paint == BlockPaint::Studded) {
        list.FillRect(at, {s, s}, Color::Rgb(look.face), w * 0.08f);
        list.OutlineRect(at, {s, s}, w * 0.06f, Color::Rgb(look.rim), w * 0.08f);
        // The signs pick the four corners, and 0.3 s places each stud inside the outline.
        for (const Vector2 c : {Vector2{-1, -1}, Vector2{1, -1}, Vector2{-1, 1}, Vector2{1, 1}})
            list.FillCircle(at + c * (s * 0.3f), w * 0.06f, Color::Rgb(look.rim));
    } else if (look.paint == BlockPaint::Creeper) {
        list.FillRect(at, {s, s}, Color::Rgb(look.face), w * 0.22f);
        list.FillCircle(at + Vector2{-w * 0.18f, w * 0.12f}, w * 0.12f, Color::Rgb(look.rim));
        list.FillCircle(at + Vector2{w * 0.2f, -w * 0.14f}, w * 0.1f, Color::Rgb(look.rim));
    } else {
        // Rings, the last of the four paints that Paint sends here.
        list.FillRect(at, {s, s}, Color::Rgb(look.face), w * 0.16f);
        list.Ring(at, w * 0.32f, w * 0.07f, Color::Rgb(look.rim));
        list.Ring(at, w * 0.14f, w * 0.06f, Color::Rgb(look.rim));
    }
}

void PaintObjects(engine::DrawList& list, const BlockLook& look, Vector2 at, float s, float w) {
    if (look.paint == BlockPaint::Crate) {
        list.FillRect(at, {s, s}, Color::Rgb(look.face), w * 0.06f);
        list.OutlineRect(at, {s, s}, w * 0.08f, Color::Rgb(look.rim), w * 0.06f);
        list.Line(at + Vector2{-s / 2, -s / 2}, at + Vector2{s / 2, s / 2}, w * 0.08f, Color::Rgb(look.rim));
    } else if (look.paint == BlockPaint::Shell) {
        list.FillCircle(at, w * 0.38f, Color::Rgb(look.face));
        list.Line(at + Vector2{0, -w * 0.38f}, at + Vector2{0, w * 0.38f}, w * 0.05f, Color::Rgb(look.rim));
        list.FillCircle(at + Vector2{0, w * 0.36f}, w * 0.15f, Color::Rgb(look.rim));
    } else if (look.paint == BlockPaint::Gift) {
        list.FillRect(at, {s * 0.9f, s * 0.82f}, Color::Rgb(look.face), w * 0.08f);
        // Two bands as long as the box is high and wide cross in its middle, so they follow the
        // 0.82 and 0.9 of the box above.
        list.FillRect(at, {w * 0.16f, s * 0.82f}, Color::Rgb(look.rim));
        list.FillRect(at, {s * 0.9f, w * 0.16f}, Color::Rgb(look.rim));
    } else {
        // Bottle: a body with a small cap that overlaps its top edge, the body ending at 0.35 s
        // and the cap starting at 0.33 s.
        list.FillRect(at, {s * 0.55f, s * 0.7f}, Color::Rgb(look.face, 0.8f), w * 0.12f);
        list.FillRect(at + Vector2{0, s * 0.42f}, {s * 0.24f, s * 0.18f}, Color::Rgb(look.rim), w * 0.04f);
    }
}

void Paint(engine::DrawList& list, const BlockLook& look, Vector2 at, float w, int layers) {
    // Leaves 0.03 w free on each side, so blocks on neighbouring squares do not touch.
    const float s = w * 0.94f;
    // There is no default: a paint without a case falls through and draws nothing, and compilers
    // that check enum switches can report it.
    switch (look.paint) {
        case BlockPaint::None:
            return;
        case BlockPaint::Sugar:
        case BlockPaint::Jelly:
        case BlockPaint::Cage:
        case BlockPaint::Honey:
            return PaintSheets(list, look, at, s, w, layers);
        case BlockPaint::Stone:
        case BlockPaint::Studded:
        case BlockPaint::Creeper:
        case BlockPaint::Rings:
            return PaintStones(list, look, at, s, w);
        case BlockPaint::Crate:
        case BlockPaint::Shell:
        case BlockPaint::Gift:
        case BlockPaint::Bottle:
            return PaintObjects(list, look, at, s, w);
    }
}

}  // namespace

void SquareView::Awake() {
    auto* square = gameObject().GetComponent<Level::Square>();
    if (!square) return;
    // Kept as a handle, which Draw resolves on each call and gives up on when it yields null.
    square_ = square->handle<Level::Square>();
    engine::Transform* parent = transform().parent();
    isBlock_ = parent && parent->gameObject().GetComponent<Level::Square>() != nullptr;
    // The order is taken from the type at this moment, so the Square needs its type before Awake
    // runs.
    sortingOrder = isBlock_ ? OrderFor(square->type) : kTileOrder;
}

int SquareView::OrderFor(SquareTypes type) {
    // Both results lie above kTileOrder, so a block covers its tile whichever side of the piece it
    // is on.
    return Blocks::BlockKind::Of(type).look.underPiece ? kUnderPieceOrder : kOverPieceOrder;
}

void SquareView::Draw(engine::DrawList& list, const engine::Graphics&) {
    const Level::Square* square = square_.get();
    if (!square || square->IsNone()) return;
    const float w = Level::FieldBoard::SquareWidth();
    const Vector2 at = transform().position().xy();
    if (isBlock_) {
        DrawBlock(list, at, w, square->type, square->layer);
    } else {
        DrawTile(list, *square, at, w);
    }
}

void SquareView::DrawTile(engine::DrawList& list, const Level::Square& square, Vector2 at, float w) const {
    // The parity of row plus column gives the checkerboard: (0, 0) and (1, 1) are light, (0, 1) is
    // dark.
    const bool light = (square.row + square.col) % 2 == 0;
    list.FillRect(at, {w * 0.97f, w * 0.97f}, light ? PiecePalette::kTileLight : PiecePalette::kTileDark,
                  w * 0.14f);
    // Each restriction points from the centre to a walled edge, and only its direction counts. For
    // (1, 0), `along` is (0, 1) and `mid` lies half a square to the right, so the line covers the
    // full right edge.
    for (const Vector2 side : square.directionRestriction) {
        const Vector2 s = side.Normalized();
        const Vector2 along{-s.y, s.x};
        const Vector2 mid = at + s * (w * 0.5f);
        list.Line(mid - along * (w * 0.5f), mid + along * (w * 0.5f), w * 0.09f, Color::Rgb(0xffd27a));
    }
}

void SquareView::DrawBlock(engine::DrawList& list, Vector2 at, float w, SquareTypes type, int layers) {
    const BlockLook& look = Blocks::BlockKind::Of(type).look;
    // Paint would draw nothing for None either, but returning here also keeps DrawLayers from
    // putting pips on an empty square.
    if (look.paint == BlockPaint::None) return;
    Paint(list, look, at, w, layers);
    DrawLayers(list, at, w, layers);
}

}  // namespace Zestora::Scripts::View
