/*
 * Paints a piece as a stack of simple shapes, later calls covering earlier ones. Draw picks a
 * painter from look.type, and the painters of coloured kinds other than the bottle reuse
 * PiecePalette::DrawPiece, so the piece keeps its colour and silhouette under the marks. Sizes and
 * offsets are multiples of r and opacities are multiplied by the caller's alpha, so a piece scales
 * and fades as a whole. Nothing is kept between calls.
 */
#include "zestora/view/PieceKinds.h"

#include <cmath>
#include <string>

#include "zestora/view/PiecePalette.h"

namespace Zestora::Scripts::View {
namespace {

using engine::Color;
using engine::Vector2;
using Items::ItemsTypes;

Color White(float alpha) {
    return Color::White().WithAlpha(alpha);
}

}  // namespace

void PieceKinds::Draw(engine::DrawList& list, Vector2 at, float r, const PieceLook& look, float alpha) {
    switch (look.type) {
        case ItemsTypes::VERTICAL_STRIPED:
        case ItemsTypes::HORIZONTAL_STRIPED:
            Striped(list, at, r, look, alpha);
            break;
        case ItemsTypes::PACKAGE:
            Wrapped(list, at, r, look, alpha);
            break;
        case ItemsTypes::MULTICOLOR:
            ColourBomb(list, at, r, alpha);
            break;
        case ItemsTypes::MARMALADE:
            Flying(list, at, r, look, alpha);
            break;
        case ItemsTypes::INGREDIENT:
            Ingredient(list, at, r, alpha);
            break;
        case ItemsTypes::SPIRAL:
            Spiral(list, at, r, look, alpha);
            break;
        case ItemsTypes::TimeBomb:
            TimeBomb(list, at, r, look, alpha);
            break;
        case ItemsTypes::ShuiPingZi:
            Bottle(list, at, r, look, alpha);
            break;
        // Kinds without a case, NONE included, are drawn as the plain piece of their colour, so a
        // newly added kind appears unmarked until it gets a painter.
        default:
            PiecePalette::DrawPiece(list, at, r, look.color, alpha);
            break;
    }
}

void PieceKinds::Striped(engine::DrawList& list, Vector2 at, float r, const PieceLook& look, float alpha) {
    PiecePalette::DrawPiece(list, at, r, look.color, alpha);
    // Three bands across the piece along the line it clears.
    const bool vertical = look.type == ItemsTypes::VERTICAL_STRIPED;
    // Two unit vectors let one loop serve both directions: the bands run along `along` and are
    // spaced out along `across`.
    const Vector2 along = vertical ? Vector2{0, 1} : Vector2{1, 0};
    const Vector2 across = vertical ? Vector2{1, 0} : Vector2{0, 1};
    for (int i = -1; i <= 1; ++i) {
        const Vector2 mid = at + across * (0.34f * r * static_cast<float>(i));
        // With r = 1 the bands sit at -0.34, 0 and 0.34; the middle one is 1.24 long and the outer
        // two 0.92.
        const float half = (i == 0 ? 0.62f : 0.46f) * r;
        list.Line(mid - along * half, mid + along * half, 0.13f * r, White(0.92f * alpha));
    }
}

void PieceKinds::Wrapped(engine::DrawList& list, Vector2 at, float r, const PieceLook& look, float alpha) {
    // A bright wrapper square behind a smaller piece: reads as "packed" in any colour.
    list.FillRect(at, {r * 2.05f, r * 2.05f}, PiecePalette::Rim(look.color).WithAlpha(alpha), r * 0.45f, 45);
    // The outline repeats the fill's size, corner radius and 45 degree turn; change them together
    // or the edge comes away from the wrapper.
    list.OutlineRect(at, {r * 2.05f, r * 2.05f}, r * 0.16f, White(0.95f * alpha), r * 0.45f, 45);
    // Drawn last and at 0.72 of r, so the wrapper still shows around it.
    PiecePalette::DrawPiece(list, at, r * 0.72f, look.color, alpha);
}

void PieceKinds::ColourBomb(engine::DrawList& list, Vector2 at, float r, float alpha) {
    list.FillCircle(at, r * 1.02f, Color::Rgb(0x1a1030, alpha));
    // The smaller disc leaves a darker edge 0.12 r wide around the bomb.
    list.FillCircle(at, r * 0.9f, Color::Rgb(0x3b2a5e, alpha));
    for (int c = 0; c < PiecePalette::kColors; ++c) {
        // Dots start at the top and go round in equal steps, one per palette colour: with six
        // colours, c = 0 is at 90 degrees, c = 1 at 150 and c = 2 at 210. Dividing by kColors
        // keeps the ring evenly closed if the palette changes size.
        const float a = engine::kPi / 2 + static_cast<float>(c) * 2 * engine::kPi / PiecePalette::kColors;
        const Vector2 dot = at + Vector2{std::cos(a), std::sin(a)} * (r * 0.55f);
        list.FillCircle(dot, r * 0.19f, PiecePalette::Body(c).WithAlpha(alpha));
    }
    list.FillCircle(at, r * 0.2f, White(0.95f * alpha));
}

void PieceKinds::Flying(engine::DrawList& list, Vector2 at, float r, const PieceLook& look, float alpha) {
    // Wings spread from the body: the piece that flies to its target.
    list.FillEllipse(at + Vector2{-r * 0.62f, r * 0.3f}, {r * 0.62f, r * 0.3f}, White(0.9f * alpha), 30);
    // Mirror image of the first wing: the x offset and the tilt both change sign.
    list.FillEllipse(at + Vector2{r * 0.62f, r * 0.3f}, {r * 0.62f, r * 0.3f}, White(0.9f * alpha), -30);
    // The body comes after the wings because it hides their inner ends, which reach the middle of
    // the piece.
    PiecePalette::DrawPiece(list, at + Vector2{0, -r * 0.08f}, r * 0.72f, look.color, alpha);
}

void PieceKinds::Ingredient(engine::DrawList& list, Vector2 at, float r, float alpha) {
    // A nut: a round brown body with a lighter cap and a green leaf, unlike any coloured piece.
    list.FillCircle(at + Vector2{0, -r * 0.1f}, r * 0.86f, Color::Rgb(0x8a5a2e, alpha));
    list.FillEllipse(at + Vector2{0, r * 0.42f}, {r * 0.9f, r * 0.36f}, Color::Rgb(0xd9a45b, alpha));
    // Corners are relative to the point passed to FillPolygon, 0.6 r above the piece's centre, so
    // the leaf grows from (0, 0) on the cap towards the upper right.
    const Vector2 leaf[] = {{0, 0}, {r * 0.45f, r * 0.2f}, {r * 0.62f, r * 0.52f}, {r * 0.2f, r * 0.38f}};
    list.FillPolygon(at + Vector2{0, r * 0.6f}, leaf, Color::Rgb(0x5fd35f, alpha));
}

void PieceKinds::Spiral(engine::DrawList& list, Vector2 at, float r, const PieceLook& look, float alpha) {
    PiecePalette::DrawPiece(list, at, r, look.color, alpha);
    // The two rings are shifted to opposite sides, so the space between them is uneven and they
    // read as one winding line rather than as a target.
    list.Ring(at + Vector2{r * 0.06f, 0}, r * 0.62f, r * 0.12f, White(0.85f * alpha));
    list.Ring(at + Vector2{-r * 0.05f, r * 0.04f}, r * 0.3f, r * 0.11f, White(0.85f * alpha));
}

void PieceKinds::TimeBomb(engine::DrawList& list, Vector2 at, float r, const PieceLook& look, float alpha) {
    PiecePalette::DrawPiece(list, at, r, look.color, alpha);
    list.FillCircle(at, r * 0.5f, Color::Rgb(0x14102a, 0.88f * alpha));
    if (look.timer < 0) {
        // No turns to count (a goal's picture): clock hands instead of the number.
        list.Line(at, at + Vector2{0, r * 0.36f}, r * 0.12f, White(alpha));
        list.Line(at, at + Vector2{r * 0.26f, 0}, r * 0.12f, White(alpha));
        return;
    }
    // Turns 0, 1 and 2 are red, 3 and more white. Negative timers have already returned, so the
    // number never carries a minus sign.
    const Color number = look.timer <= 2 ? Color::Rgb(0xff6b6b, alpha) : White(alpha);
    engine::TextStyle style;
    style.bold = true;
    list.Text(std::to_string(look.timer), at, r * 0.7f, number, style);
}

void PieceKinds::Bottle(engine::DrawList& list, Vector2 at, float r, const PieceLook& look, float alpha) {
    // The parts overlap so that no gap shows: the glass spans -0.855 r to 0.495 r in height, the
    // neck 0.425 r to 0.875 r, and the stopper starts at 0.84 r. Moving one means checking its
    // neighbours.
    list.FillRect(at + Vector2{0, -r * 0.18f}, {r * 1.25f, r * 1.35f}, Color::Rgb(0xbfe8ff, 0.75f * alpha),
                  r * 0.3f);
    // The filling carries the piece colour and stays inside the glass, from -0.77 r to 0.13 r, so
    // it has to be drawn after it.
    list.FillRect(at + Vector2{0, -r * 0.32f}, {r * 1.0f, r * 0.9f},
                  PiecePalette::Body(look.color).WithAlpha(alpha), r * 0.22f);
    list.FillRect(at + Vector2{0, r * 0.65f}, {r * 0.5f, r * 0.45f}, Color::Rgb(0xbfe8ff, 0.8f * alpha),
                  r * 0.08f);
    list.FillRect(at + Vector2{0, r * 0.95f}, {r * 0.56f, r * 0.22f}, Color::Rgb(0x9b6a3c, alpha), r * 0.06f);
}

}  // namespace Zestora::Scripts::View
