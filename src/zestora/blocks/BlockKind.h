#pragma once
#include <cstdint>
#include <string_view>

#include "zestora/level/SquareTypes.h"

namespace Zestora::Scripts::Blocks {

// What struck a square. `Match`: the piece standing in or on the block was matched;
// `BesideMatch`: a piece on a neighbouring square (across no wall) was matched; `Explosion`: a
// wrapped piece, the flying piece's landing or an area boost; `Beam`: a striped piece's line;
// `ColourBomb`: a colour bomb's lightning (it only strikes pieces, so only blocks under or over a
// piece feel it).
enum class BlockHit { Match = 0, BesideMatch = 1, Explosion = 2, Beam = 3, ColourBomb = 4 };

// Where a block sits on its square.
enum class BlockPlace {
    None,   // nothing: a plain square, or no square at all
    Floor,  // under the piece; the piece moves and matches freely
    Cover,  // over the piece; the piece is held in place until the cover breaks
    Fill,   // fills the square; no piece can stand there
};

// How the board paints a block (SquareView has one painting for each).
enum class BlockPaint {
    None,
    Sugar,
    Jelly,
    Cage,
    Honey,
    Stone,
    Studded,
    Creeper,
    Rings,
    Crate,
    Shell,
    Gift,
    Bottle
};

// What a block looks like: its painting, its face and rim colours (0xRRGGBB, shared by the board
// and the level's target icons), the icon's opacity and outline, and its side of the piece.
struct BlockLook {
    BlockPaint paint = BlockPaint::None;
    std::uint32_t face = 0x8fd8ff;
    std::uint32_t rim = 0xffffff;
    float iconAlpha = 0.85f;
    bool roundIcon = false;
    // Drawn under the piece (sugar, jelly); everything else is drawn over it.
    bool underPiece = false;
};

// Everything about one block kind: its rules, its two-letter code in replay output and its look.
// Each kind is one row of BlockKind.cpp, described next to it.
struct BlockKind {
    Level::SquareTypes type = Level::SquareTypes::NONE;
    BlockPlace place = BlockPlace::None;
    // Most layers a level may stack (each hit that the block feels takes one).
    int maxLayers = 1;
    // Hits that take a layer off, indexed by BlockHit.
    bool feels[5] = {false, false, false, false, false};
    // Nothing ever breaks it.
    bool undestroyable = false;
    // The kind in replay output ("sg", "wi", ...; docs/replay.md).
    std::string_view code = "??";
    BlockLook look;
    std::string_view about;

    [[nodiscard]] bool Feels(BlockHit hit) const { return feels[static_cast<int>(hit)]; }
    [[nodiscard]] bool IsFill() const { return place == BlockPlace::Fill; }
    [[nodiscard]] bool IsCover() const { return place == BlockPlace::Cover; }
    [[nodiscard]] bool IsFloor() const { return place == BlockPlace::Floor; }

    // The kind of `type`; a value outside the list gets the plain square's row.
    [[nodiscard]] static const BlockKind& Of(Level::SquareTypes type);
};

}  // namespace Zestora::Scripts::Blocks
