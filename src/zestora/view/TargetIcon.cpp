/*
 * Paints the picture of a level target as a UI graphic. Create adds the component to a new UI
 * object, and Show turns the target into a block kind and a piece look. DrawUi then lets the
 * board's painters draw into a temporary list, in a space one unit wide with y up, and Copy moves
 * each command onto the canvas list through ToScreen. HasPicture lets a caller sort out plain
 * pieces of any colour, which Show would set to colour 0.
 */
#include "zestora/view/TargetIcon.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "zestora/blocks/BlockKind.h"
#include "zestora/level/TargetLevel.h"
#include "zestora/view/ItemView.h"
#include "zestora/view/PiecePalette.h"
#include "zestora/view/SquareView.h"

namespace Zestora::Scripts::View {
namespace {

using engine::DrawCommand;
using engine::DrawShape;
using engine::Vector2;

// Where a board picture of side 1 about (0, 0), y up, lands on the screen: about `center`, `side`
// pixels wide, y down.
struct ToScreen {
    Vector2 center;
    float side = 1;

    // Flips y as well as scaling: with center (100, 100) and side 50, the point (0.5, 0.5) lands
    // at (125, 75).
    [[nodiscard]] Vector2 Point(Vector2 p) const { return center + Vector2{p.x * side, -p.y * side}; }
    // For points that are relative to a command's own centre; adding center here would shift them
    // twice.
    [[nodiscard]] Vector2 Offset(Vector2 p) const { return {p.x * side, -p.y * side}; }
};

// Copies one painted command onto the UI's list, moved and scaled; colours fade with the canvas.
void Copy(engine::DrawList& into, const engine::DrawList& from, const DrawCommand& c, const ToScreen& at,
          float alpha) {
    const engine::Color color = c.color.WithAlpha(c.color.a * alpha);
    const float s = at.side;
    switch (c.shape) {
        case DrawShape::FilledRect:
            into.FillRect(at.Point(c.center), c.size * s, color, c.cornerRadius * s, c.rotation);
            break;
        case DrawShape::RectOutline:
            into.OutlineRect(at.Point(c.center), c.size * s, c.thickness * s, color, c.cornerRadius * s,
                             c.rotation);
            break;
        case DrawShape::FilledEllipse:
            into.FillEllipse(at.Point(c.center), c.size * s, color, c.rotation);
            break;
        case DrawShape::Ring:
            into.Ring(at.Point(c.center), c.size.x * s, c.thickness * s, color);
            break;
        case DrawShape::FilledPolygon: {
            std::vector<Vector2> points;
            for (const Vector2 p : from.PointsOf(c)) points.push_back(at.Offset(p));
            into.FillPolygon(at.Point(c.center), points, color, c.rotation);
            break;
        }
        case DrawShape::Line:
            // A line keeps its second end in size, so size is mapped as a point and not scaled as
            // an extent.
            into.Line(at.Point(c.center), at.Point(c.size), c.thickness * s, color);
            break;
        case DrawShape::Text:
            into.Text(c.text, at.Point(c.center), c.textSize * s, color, c.textStyle);
            break;
        case DrawShape::Image:
            into.Image(c.texture, at.Point(c.center), c.size * s, color, c.rotation);
            break;
    }
}

}  // namespace

bool TargetIcon::HasPicture(const Level::TargetLevel& target) {
    return target.CountsBlocks() || target.itemType != Items::ItemsTypes::NONE || target.color >= 0;
}

void TargetIcon::Show(const Level::TargetLevel& target) {
    block = target.squareType;
    // A target of any colour has a negative color, which is raised to 0 here: a special piece
    // wanted in any colour is shown in colour 0.
    piece = {target.itemType, std::max(0, target.color), -1};
}

TargetIcon& TargetIcon::Create(engine::GameObject& parent, std::string name, const engine::UiPlace& place,
                               const Level::TargetLevel& target) {
    auto& icon =
        engine::CreateUiObject(parent, std::move(name), place).gameObject().AddComponent<TargetIcon>();
    icon.Show(target);
    icon.raycastTarget = false;
    return icon;
}

void TargetIcon::PaintSquare(engine::DrawList& painted) const {
    painted.FillRect({}, {0.97f, 0.97f}, PiecePalette::kTileLight, 0.14f);
    const Blocks::BlockKind& kind = Blocks::BlockKind::Of(block);
    // The painting order sets what covers what: a floor goes under the piece, other blocks go over
    // it. A block that fills its square leaves the piece out, while NONE gets the piece whatever
    // its kind says.
    if (block != Level::SquareTypes::NONE && kind.IsFloor()) SquareView::DrawBlock(painted, {}, 1, block, 1);
    if (block == Level::SquareTypes::NONE || !kind.IsFill())
        PieceKinds::Draw(painted, {}, ItemView::kRadiusShare, piece);
    if (block != Level::SquareTypes::NONE && !kind.IsFloor()) SquareView::DrawBlock(painted, {}, 1, block, 1);
}

void TargetIcon::DrawUi(engine::UiDrawContext& context, const engine::UiFrame& frame) {
    engine::DrawList painted;
    if (onBoard) {
        PaintSquare(painted);
    } else if (block != Level::SquareTypes::NONE) {
        SquareView::DrawBlock(painted, {}, 1, block, 1);
    } else {
        PieceKinds::Draw(painted, {}, ItemView::kRadiusShare, piece);
    }
    const Vector2 scale = frame.Scale();
    // The shorter side keeps the picture square: a frame of 80 by 40 at scale 1 gives a side of
    // 40.
    const float side = std::min(frame.rect.w * scale.x, frame.rect.h * scale.y);
    const ToScreen at{context.ToScreen(frame.CanvasCenter()), side * context.PixelsPerUnit()};
    const float alpha = DrawColor(context).a;
    // Copy hands over no sorting value, so the layering survives only through the order of these
    // calls.
    for (const DrawCommand* c : painted.Sorted()) Copy(context.list, painted, *c, at, alpha);
}

}  // namespace Zestora::Scripts::View
