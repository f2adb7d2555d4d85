#include "zestora/blocks/BlockKind.h"

#include <array>

namespace Zestora::Scripts::Blocks {
namespace {

using Level::SquareTypes;
using P = BlockPlace;
using K = BlockPaint;

constexpr bool Y = true;
constexpr bool N = false;

// Each row: the kind, its place, most layers, the hits it feels (Match, BesideMatch, Explosion,
// Beam, ColourBomb), undestroyable, its replay code, its look (painting, face, rim, icon opacity,
// round icon, under the piece) and a few words about it.
// clang-format off
const std::array<BlockKind, 16> kKinds{{
    // No square: the cell is not part of the field.
    {SquareTypes::NONE, P::None, 0, {N, N, N, N, N}, N, "..", {},
     "no square"},
    // A plain square.
    {SquareTypes::EmptySquare, P::None, 1, {N, N, N, N, N}, N, "__", {},
     "plain square"},
    // Sugar coating under the piece: every way its piece goes takes a layer off.
    {SquareTypes::SugarSquare, P::Floor, 3, {Y, N, Y, Y, Y}, N, "sg", {K::Sugar, 0xf7a8d8, 0xffd6f0, 0.9f, N, Y},
     "sugar under the piece"},
    // A cage over the piece: the piece cannot be dragged and does not fall. Matching the caged
    // piece, or any special piece striking it, breaks one layer of the cage and the piece stays.
    // A match beside the cage does nothing to it.
    {SquareTypes::WireBlock, P::Cover, 2, {Y, N, Y, Y, Y}, N, "wi", {K::Cage, 0x3a4462, 0xc9d3e6, 1, N, N},
     "cage: holds its piece"},
    // A stone filling its square: a match beside it, an explosion or a beam chips a layer off.
    {SquareTypes::SolidBlock, P::Fill, 5, {N, Y, Y, Y, N}, N, "so", {K::Stone, 0x7c869e, 0x4a5164, 1, N, N},
     "stone"},
    // A creeping block that fills its square and breaks like stone; at the end of a turn in which
    // no creeping block broke, one of them grows over a neighbouring plain piece.
    {SquareTypes::ThrivingBlock, P::Fill, 1, {N, Y, Y, Y, N}, N, "th", {K::Creeper, 0x6b3d22, 0x8f5634, 1, N, N},
     "creeper: spreads on a quiet turn"},
    // Jelly under the piece. On a level that asks to spread jelly it is never cleared: a match
    // touching a jelly square covers all of its squares with jelly, and a colour bomb or two
    // striped pieces used from jelly spread it over everything they hit. Elsewhere it is cleared
    // like sugar, one layer each time its piece goes.
    {SquareTypes::JellyBlock, P::Floor, 2, {Y, N, Y, Y, Y}, N, "je", {K::Jelly, 0x59d9f2, 0xd8f6ff, 0.9f, N, Y},
     "jelly under the piece"},
    // A spiral source under the piece: whenever the level is (re)loaded, the plain piece standing
    // on it turns into a spiral piece. Nothing removes the source.
    {SquareTypes::SpiralBlock, P::Floor, 1, {N, N, N, N, N}, N, "sp", {K::Rings, 0x3a4d7a, 0xa8c4ff, 1, N, N},
     "spiral source"},
    // A block nothing breaks; it also blocks falling through its square.
    {SquareTypes::UndestrBlock, P::Fill, 1, {N, N, N, N, N}, Y, "un", {K::Studded, 0x2b2f3a, 0x8a93a8, 1, N, N},
     "unbreakable block"},
    // One big block over several touching cells: a hit on any of its cells takes a layer off the
    // whole block, so it breaks all at once.
    {SquareTypes::BigBlock, P::Fill, 5, {N, Y, Y, Y, N}, N, "bi", {K::Stone, 0xa08c6a, 0x5e4e36, 1, N, N},
     "big block over several cells"},
    // A bottle source under the piece: whenever the level is (re)loaded, the plain piece standing
    // on it turns into a bottle piece. Nothing removes the source.
    {SquareTypes::ShuiPingZi, P::Floor, 1, {N, N, N, N, N}, N, "bo", {K::Bottle, 0xbfe8ff, 0x9b6a3c, 1, N, N},
     "bottle source"},
    // A wooden box filling its square; breaks like stone, up to three layers.
    {SquareTypes::Box, P::Fill, 3, {N, Y, Y, Y, N}, N, "bx", {K::Crate, 0xb07a3e, 0x6f4a22, 1, N, N},
     "box"},
    // A hard beetle shell filling its square: matches beside it do nothing, only an explosion or
    // a beam cracks it.
    {SquareTypes::Bug, P::Fill, 2, {N, N, Y, Y, N}, N, "bu", {K::Shell, 0xe8333f, 0x1b1b1b, 1, Y, N},
     "bug: only special pieces crack it"},
    // A gift tree filling its square: the first hit shakes it into its opened form (Gift_shu_1).
    {SquareTypes::Gift_shu, P::Fill, 1, {N, Y, Y, Y, N}, N, "gi", {K::Gift, 0x36c27a, 0xffe27a, 1, N, N},
     "gift tree"},
    // The opened gift tree: the next hit breaks it and leaves a striped piece on its square.
    {SquareTypes::Gift_shu_1, P::Fill, 1, {N, Y, Y, Y, N}, N, "g1", {K::Gift, 0xe85a9a, 0xffe27a, 1, N, N},
     "opened gift tree: leaves a striped piece"},
    // Honey over the piece: holds it like a cage, but also melts a layer at a match beside it.
    {SquareTypes::Honey, P::Cover, 3, {Y, Y, Y, Y, Y}, N, "ho", {K::Honey, 0xffb020, 0xffd27a, 1, N, N},
     "honey: holds its piece, melts at matches beside it"},
}};
// clang-format on

}  // namespace

const BlockKind& BlockKind::Of(Level::SquareTypes type) {
    const auto i = static_cast<std::size_t>(type);
    return i < kKinds.size() ? kKinds[i] : kKinds[static_cast<std::size_t>(SquareTypes::EmptySquare)];
}

}  // namespace Zestora::Scripts::Blocks
