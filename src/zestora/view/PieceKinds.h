#pragma once
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "zestora/items/ItemsTypes.h"

namespace Zestora::Scripts::View {

// What a piece looks like: its kind, its colour and, for a time bomb, the turns left.
struct PieceLook {
    Items::ItemsTypes type = Items::ItemsTypes::NONE;
    int color = 0;
    int timer = -1;
};

// Draws every piece kind: the simple piece of its colour and the unmistakable marks of the
// special kinds (stripes along their direction, the wrapper, the colour bomb's dots, the flying
// piece's wings, the ingredient, the spiral, the time bomb's number, the bottle).
class PieceKinds {
public:
    static void Draw(engine::DrawList& list, engine::Vector2 at, float radius, const PieceLook& look,
                     float alpha = 1);

private:
    static void Striped(engine::DrawList& list, engine::Vector2 at, float r, const PieceLook& look,
                        float alpha);
    static void Wrapped(engine::DrawList& list, engine::Vector2 at, float r, const PieceLook& look,
                        float alpha);
    static void ColourBomb(engine::DrawList& list, engine::Vector2 at, float r, float alpha);
    static void Flying(engine::DrawList& list, engine::Vector2 at, float r, const PieceLook& look,
                       float alpha);
    static void Ingredient(engine::DrawList& list, engine::Vector2 at, float r, float alpha);
    static void Spiral(engine::DrawList& list, engine::Vector2 at, float r, const PieceLook& look,
                       float alpha);
    static void TimeBomb(engine::DrawList& list, engine::Vector2 at, float r, const PieceLook& look,
                         float alpha);
    static void Bottle(engine::DrawList& list, engine::Vector2 at, float r, const PieceLook& look,
                       float alpha);
};

}  // namespace Zestora::Scripts::View
