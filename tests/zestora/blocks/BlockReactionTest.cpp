/*
 * Lays a block on a small board that cannot match by itself, strikes it and reads what is left on
 * the square. In the table test a row names a kind, a hit and the expected result, and runs on a
 * fresh board: Lay, one frame, Strike, then time for the effects to finish. The remaining tests
 * cover rules that a single strike cannot show: one hit a frame, a block spread over four squares,
 * and a cage holding its piece. Squares are addressed by column first, then row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../items/EffectsFixture.h"
#include "zestora/blocks/BlockKind.h"

namespace {

using namespace effects_test;
using Zestora::Scripts::Blocks::BlockHit;
using Zestora::Scripts::Blocks::BlockKind;

// Five colours on a diagonal: no three in a line anywhere, so nothing matches by itself.
const std::vector<std::string> kBoard = {
    ".0 .1 .2 .3 .4",
    ".1 .2 .3 .4 .0",
    ".2 .3 .4 .0 .1",
};
// The struck square, and its neighbour where the match, the wrapped piece and the stripe start.
constexpr int kCol = 2, kRow = 1;
// The neighbour lies in the same row, so a horizontal stripe fired from it sweeps across the
// struck square.
constexpr int kNextCol = 1, kNextRow = 1;

// LayerOff means one layer less with the kind still in place; Broken means the square is empty.
// The two gift results are apart because those blocks turn into something else instead of wearing
// down.
enum class After { Unchanged, LayerOff, Broken, BecomesOpenedGift, LeavesStriped };

struct Row {
    SquareTypes type;
    BlockHit hit;
    After after;
};

std::string Name(const Row& r) {
    // Indexed by the numeric value of the hit, so these names must stay in the order of BlockHit.
    static const char* const hits[] = {"Match", "BesideMatch", "Explosion", "Beam", "ColourBomb"};
    return std::string(Zestora::Scripts::Level::SquareTypesName(r.type)) + " / " +
           hits[static_cast<int>(r.hit)];
}

// Lays `type` with `layers` layers on the struck square, where a level would put it.
void Lay(EffectWorld& w, SquareTypes type, int layers) {
    Square* s = w.field->GetSquare(kCol, kRow, false);
    const BlockKind& kind = BlockKind::Of(type);
    // A cover goes into the upper slot over an empty square and leaves the piece below it, which
    // the cover checks of the table test rely on.
    if (kind.IsCover()) {
        s->SetType(SquareTypes::EmptySquare, 1, type, layers);
        return;
    }
    // A fill takes the place of the piece, so the piece is destroyed and the square's pointer
    // cleared before the type is set. A kind that is neither cover nor fill skips this and keeps
    // its piece on top.
    if (kind.IsFill()) {
        s->item->gameObject().Destroy();
        s->item = nullptr;
    }
    s->SetType(type, layers, SquareTypes::NONE, 1);
}

// Produces each hit through the pieces, as play would, instead of calling the block directly, so
// the path from piece to block is tested as well.
void Strike(EffectWorld& w, BlockHit hit) {
    Item* next = w.At(kNextCol, kNextRow);
    switch (hit) {
        case BlockHit::Match:
            // The struck square's own piece is matched, so it must have one; that is why
            // SolidBlock or Box, which leave no piece there, have no Match row in the table.
            w.At(kCol, kRow)->DestroyItem();
            break;
        case BlockHit::BesideMatch:
            next->DestroyItem();
            break;
        case BlockHit::Explosion:
            // The type is set before the piece is destroyed, so that its destruction sets off a
            // wrapped blast and not a plain removal.
            next->SetType(ItemsTypes::PACKAGE);
            next->DestroyItem(false, true, nullptr, false, true);
            break;
        case BlockHit::Beam:
            next->SetType(ItemsTypes::HORIZONTAL_STRIPED);
            next->DestroyItem(false, true, nullptr, false, true);
            break;
        case BlockHit::ColourBomb: {
            // The bomb clears colour 3, the struck piece's colour; its partner stands far away.
            Item* bomb = w.At(4, 2);
            // The partner at column 1, row 2 has colour 3, as has the struck piece at column 2,
            // row 1. The two squares meet only at a corner, so the partner's removal gives no
            // BesideMatch hit.
            bomb->SetType(ItemsTypes::MULTICOLOR);
            bomb->Check(bomb, w.At(1, 2));
            break;
        }
    }
}

// The expected layer is worked out from the layers laid, so a row states only the kind of change.
// A kind limited to one layer cannot show LayerOff, which is why ThrivingBlock is listed as
// Broken.
TEST(BlockReaction, EveryKindFeelsEachHitAsItsRulesSay) {
    using T = SquareTypes;
    using H = BlockHit;
    using A = After;
    const std::vector<Row> table = {
        {T::SugarSquare, H::Match, A::LayerOff},
        {T::SugarSquare, H::BesideMatch, A::Unchanged},
        {T::SugarSquare, H::Explosion, A::LayerOff},
        {T::SugarSquare, H::Beam, A::LayerOff},
        {T::SugarSquare, H::ColourBomb, A::LayerOff},
        {T::WireBlock, H::Match, A::LayerOff},
        {T::WireBlock, H::BesideMatch, A::Unchanged},
        {T::WireBlock, H::Explosion, A::LayerOff},
        {T::WireBlock, H::Beam, A::LayerOff},
        {T::WireBlock, H::ColourBomb, A::LayerOff},
        {T::SolidBlock, H::BesideMatch, A::LayerOff},
        {T::SolidBlock, H::Explosion, A::LayerOff},
        {T::SolidBlock, H::Beam, A::LayerOff},
        {T::SolidBlock, H::ColourBomb, A::Unchanged},
        {T::ThrivingBlock, H::BesideMatch, A::Broken},
        {T::ThrivingBlock, H::Explosion, A::Broken},
        {T::ThrivingBlock, H::Beam, A::Broken},
        {T::ThrivingBlock, H::ColourBomb, A::Unchanged},
        {T::JellyBlock, H::Match, A::LayerOff},
        {T::JellyBlock, H::BesideMatch, A::Unchanged},
        {T::JellyBlock, H::Explosion, A::LayerOff},
        {T::JellyBlock, H::Beam, A::LayerOff},
        {T::JellyBlock, H::ColourBomb, A::LayerOff},
        {T::SpiralBlock, H::Match, A::Unchanged},
        {T::SpiralBlock, H::Explosion, A::Unchanged},
        {T::SpiralBlock, H::Beam, A::Unchanged},
        {T::SpiralBlock, H::ColourBomb, A::Unchanged},
        {T::UndestrBlock, H::BesideMatch, A::Unchanged},
        {T::UndestrBlock, H::Explosion, A::Unchanged},
        {T::UndestrBlock, H::Beam, A::Unchanged},
        {T::UndestrBlock, H::ColourBomb, A::Unchanged},
        {T::BigBlock, H::BesideMatch, A::LayerOff},
        {T::BigBlock, H::Explosion, A::LayerOff},
        {T::BigBlock, H::Beam, A::LayerOff},
        {T::BigBlock, H::ColourBomb, A::Unchanged},
        {T::ShuiPingZi, H::Match, A::Unchanged},
        {T::ShuiPingZi, H::Explosion, A::Unchanged},
        {T::ShuiPingZi, H::Beam, A::Unchanged},
        {T::ShuiPingZi, H::ColourBomb, A::Unchanged},
        {T::Box, H::BesideMatch, A::LayerOff},
        {T::Box, H::Explosion, A::LayerOff},
        {T::Box, H::Beam, A::LayerOff},
        {T::Box, H::ColourBomb, A::Unchanged},
        {T::Bug, H::BesideMatch, A::Unchanged},
        {T::Bug, H::Explosion, A::LayerOff},
        {T::Bug, H::Beam, A::LayerOff},
        {T::Bug, H::ColourBomb, A::Unchanged},
        {T::Gift_shu, H::BesideMatch, A::BecomesOpenedGift},
        {T::Gift_shu, H::Explosion, A::BecomesOpenedGift},
        {T::Gift_shu, H::Beam, A::BecomesOpenedGift},
        {T::Gift_shu, H::ColourBomb, A::Unchanged},
        {T::Gift_shu_1, H::BesideMatch, A::LeavesStriped},
        {T::Gift_shu_1, H::Explosion, A::LeavesStriped},
        {T::Gift_shu_1, H::Beam, A::LeavesStriped},
        {T::Gift_shu_1, H::ColourBomb, A::Unchanged},
        {T::Honey, H::Match, A::LayerOff},
        {T::Honey, H::BesideMatch, A::LayerOff},
        {T::Honey, H::Explosion, A::LayerOff},
        {T::Honey, H::Beam, A::LayerOff},
        {T::Honey, H::ColourBomb, A::LayerOff},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(Name(row));
        EffectWorld w(kBoard);
        // Two layers where the kind allows them, else its maximum: a LayerOff row then goes from 2
        // to 1 and the block is still there to be inspected.
        const int layers = std::min(2, BlockKind::Of(row.type).maxLayers);
        Lay(w, row.type, layers);
        w.e.RunFrames(1);  // a block laid in a frame is not hit again in it
        Square* s = w.field->GetSquare(kCol, kRow, false);
        const bool cover = BlockKind::Of(row.type).IsCover();
        // Taken before the strike, to tell afterwards whether the same piece is still on the
        // square; it stays empty for a fill, which has no piece.
        const auto piece = s->item ? s->item->handle<Item>() : engine::Handle<Item>{};
        Strike(w, row.hit);
        // Blasts, beams and the colour bomb need time to play out, so the square is read only
        // after they have ended.
        w.RunTo(2.0);
        switch (row.after) {
            case After::Unchanged:
                EXPECT_EQ(s->TopType(), row.type);
                EXPECT_EQ(s->GetSubSquare()->layer, layers);
                break;
            case After::LayerOff:
                // Stops here if the kind has gone, since the layer below would then belong to
                // another type.
                ASSERT_EQ(s->TopType(), row.type) << "the fixture gives every layered kind two layers";
                EXPECT_EQ(s->GetSubSquare()->layer, layers - 1);
                break;
            case After::Broken:
                EXPECT_EQ(s->TopType(), SquareTypes::EmptySquare);
                break;
            case After::BecomesOpenedGift:
                EXPECT_EQ(s->TopType(), SquareTypes::Gift_shu_1);
                break;
            case After::LeavesStriped:
                EXPECT_EQ(s->TopType(), SquareTypes::EmptySquare);
                ASSERT_NE(s->item, nullptr);
                // The direction of the stripe is left open, so either one passes.
                EXPECT_TRUE(s->item->currentType == ItemsTypes::HORIZONTAL_STRIPED ||
                            s->item->currentType == ItemsTypes::VERTICAL_STRIPED);
                break;
        }
        if (cover) {
            EXPECT_EQ(s->item, piece.get()) << "a cover takes the hit, its piece stays";
            EXPECT_FALSE(piece->destroying);
        }
    }
}

TEST(BlockReaction, OneBlastTakesOneLayerOffASquareHoweverManyPartsReachIt) {
    EffectWorld w(kBoard);
    // Three layers leave room to tell the cases apart: three hits in one frame give 2, where
    // counting each of them would give 0.
    Lay(w, SquareTypes::Box, 3);
    Square* s = w.field->GetSquare(kCol, kRow, false);
    // Two matched pieces beside the box in the same frame, and a beam over it.
    w.At(kNextCol, kNextRow)->DestroyItem();
    w.At(kCol, 0)->DestroyItem();
    s->DestroyBlock();
    EXPECT_EQ(s->GetSubSquare()->layer, 2);
    // The next frame lifts the one-hit limit, so the same call that changed nothing above now
    // takes a layer.
    w.e.RunFrames(1);
    s->DestroyBlock();
    EXPECT_EQ(s->GetSubSquare()->layer, 1) << "a later hit counts again";
}

// Damage to any one cell must show on all four, whichever cell is struck.
TEST(BlockReaction, ABigBlockBreaksAsOneOverAllItsCells) {
    EffectWorld w(kBoard);
    std::vector<Square*> cells;
    // The four squares form a 2 by 2 block from column 2, row 1 to column 3, row 2, each set
    // separately and with the same two layers.
    for (auto [c, r] : {std::pair{2, 1}, {3, 1}, {2, 2}, {3, 2}}) {
        Square* s = w.field->GetSquare(c, r, false);
        s->item->gameObject().Destroy();
        s->item = nullptr;
        s->SetType(SquareTypes::BigBlock, 2, SquareTypes::NONE, 1);
        cells.push_back(s);
    }
    // The piece at column 1, row 1 touches only the cell at column 2, row 1, yet all four cells go
    // from 2 layers to 1.
    w.At(1, 1)->DestroyItem();  // a match beside one cell only
    for (Square* s : cells) EXPECT_EQ(s->GetSubSquare()->layer, 1);
    w.e.RunFrames(1);
    // Strikes the corner opposite to the first hit, which shows that the shared layer count does
    // not depend on the cell that was hit earlier.
    cells[3]->DestroyBlock();
    for (Square* s : cells) EXPECT_EQ(s->TopType(), SquareTypes::EmptySquare);
}

// While the cage stands, no piece may leave the square or enter it.
TEST(BlockReaction, ACageHoldsItsPieceInPlaceUntilItBreaks) {
    EffectWorld w(kBoard);
    Lay(w, SquareTypes::WireBlock, 1);
    Square* s = w.field->GetSquare(kCol, kRow, false);
    EXPECT_FALSE(s->CanGoOut());
    EXPECT_FALSE(s->CanGoInto());
    // The match is spent on the cage: its single layer breaks, and the piece inside is freed but
    // not destroyed.
    w.At(kCol, kRow)->DestroyItem();
    EXPECT_TRUE(s->CanGoOut());
    ASSERT_NE(s->item, nullptr);
    EXPECT_FALSE(s->item->destroying);
}

}  // namespace
