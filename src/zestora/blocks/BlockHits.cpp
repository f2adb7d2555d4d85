/*
 * Works out what a piece's destruction does to its square and whether the piece stays. PieceHit
 * classifies the hit, then tries the bottle, the cover and the floor in that order, and hands a
 * match on to the four neighbours through BesideMatch. That method may start further destructions,
 * during which the shared forcedHit_ decides their kind.
 */
#include "zestora/blocks/BlockHits.h"

#include "engine/core/GameObject.h"
#include "zestora/blocks/FieldBlocks.h"
#include "zestora/items/Item.h"
#include "zestora/items/ItemShuiPingZi.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"

namespace Zestora::Scripts::Blocks {
namespace {

using Items::Item;
using Items::ItemsTypes;
using Level::Square;

bool IsHardPiece(const Item& piece) {
    return piece.currentType == ItemsTypes::SPIRAL || piece.currentType == ItemsTypes::ShuiPingZi;
}

}  // namespace

BlockHit BlockHits::Classify(const Item* explodedItem, bool explodeArea) {
    // This must come first: a piece struck from BesideMatch has no exploding item and would
    // otherwise count as a Match, striking its own neighbours in turn.
    if (forcedHit_) return *forcedHit_;
    if (explodeArea) return BlockHit::Explosion;
    if (!explodedItem) return BlockHit::Match;
    switch (explodedItem->currentType) {
        case ItemsTypes::MULTICOLOR:
            return BlockHit::ColourBomb;
        case ItemsTypes::VERTICAL_STRIPED:
        case ItemsTypes::HORIZONTAL_STRIPED:
            return BlockHit::Beam;
        default:
            return BlockHit::Explosion;
    }
}

bool BlockHits::PieceHit(Item& piece, Item* explodedItem, bool explodeArea) {
    Square* square = piece.square;
    if (!square) return false;
    const BlockHit hit = Classify(explodedItem, explodeArea);
    // A bottle that cracks returns before its square is hit, so the floor beneath keeps its
    // layers.
    if (auto* bottle = piece.gameObject().GetComponent<Items::ItemShuiPingZi>();
        bottle && piece.currentType == ItemsTypes::ShuiPingZi && bottle->Crack()) {
        piece.destroyNext = false;
        return true;
    }
    if (Square::IsLockingType(square->TopType())) {
        square->Hit(hit);
        piece.destroyNext = false;
        // A special piece made inside a cage is made there; it stays caged.
        if (piece.nextType != ItemsTypes::NONE) piece.ChangeType({}, true, true);
        if (hit == BlockHit::Match) BesideMatch(*square);
        return true;
    }
    square->Hit(hit);
    if (hit == BlockHit::Match) {
        BesideMatch(*square);
        if (square->field && square->SpreadsJelly())
            FieldBlocks::Of(*square->field).NoteMatched(*square, piece.color);
    }
    return false;
}

void BlockHits::BesideMatch(Square& square) {
    for (const engine::Vector2 side : {engine::Vector2{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        Square* n = square.GetOpenNeighbour(side);
        if (!n) continue;
        n->Hit(BlockHit::BesideMatch);
        Item* other = n->item;
        // Pieces already going or marked to go are skipped, so they are not struck a second time.
        if (!other || !IsHardPiece(*other) || other->destroying || other->destroyNext) continue;
        forcedHit_ = BlockHit::BesideMatch;
        other->DestroyItem(true, true, nullptr, false, false);
        // Reset straight after the call, so that later hits are classified by their own cause.
        forcedHit_.reset();
    }
}

}  // namespace Zestora::Scripts::Blocks
