/*
 * Builds small scripted boards in an EffectWorld, sets off striped pieces and compares what was
 * hit with a drawn map of the board. Snapshot is taken before the blast, while the squares still
 * hold their pieces, and Hits() is read after it, so that order must be kept. Single stripes go
 * off through DestroyItem, pairs through Check with the dragged piece first and its partner
 * second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EffectsFixture.h"

namespace {

using namespace effects_test;

// Every cell's piece, and which of them were hit.
struct Snapshot {
    std::vector<std::vector<engine::Handle<Item>>> cells;
    explicit Snapshot(const EffectWorld& w) {
        for (int r = 0; r < w.field->maxRows(); ++r) {
            cells.emplace_back();
            // Piece takes the column first while cells is filled row by row, so the map reads like
            // the board's own rows.
            for (int c = 0; c < w.field->maxCols(); ++c) cells.back().push_back(w.Piece(c, r));
        }
    }
    // One character per cell: 'x' hit, 'o' untouched; rows separated by '/'.
    [[nodiscard]] std::string Hits() const {
        std::string out;
        for (const auto& row : cells) {
            for (const auto& h : row) out += Hit(h) ? 'x' : 'o';
            out += '/';
        }
        return out;
    }
};

TEST(ItemStripedEffect, StripedPieceClearsItsLineButNotAnIngredient) {
    struct Case {
        const char* stripe;
        const char* expected;
    };
    // Column 1 of the vertical case would be hit in all three rows, but the piece at (1,2) is the
    // ingredient .I, so the last row stays "ooo".
    for (const Case& c : {Case{".2H", "ooo/xxx/ooo/"}, Case{".2V", "oxo/oxo/ooo/"}}) {
        EffectWorld w({".0 .1 .0", std::string(".1 ") + c.stripe + " .3", ".3 .I .1"});
        const Snapshot before(w);
        w.At(1, 1)->DestroyItem(true);
        EXPECT_EQ(before.Hits(), c.expected) << c.stripe;
    }
}

TEST(ItemStripedEffect, StripedPieceDamagesTheBlocksOfItsLine) {
    EffectWorld w({".0 .1 .0", ".1 .2H .3", ".3 .0 .1"});
    // Only (2,1) shares row 1 with the horizontal stripe: it drops from 2 layers to 1, while (2,0)
    // directly above it keeps both.
    Square* far = w.field->GetSquare(2, 1);
    far->SetType(SquareTypes::EmptySquare, 1, SquareTypes::SugarSquare, 2);
    Square* other = w.field->GetSquare(2, 0);
    other->SetType(SquareTypes::EmptySquare, 1, SquareTypes::SugarSquare, 2);
    w.At(1, 1)->DestroyItem(true);
    EXPECT_EQ(far->GetSubSquare()->layer, 1);
    EXPECT_EQ(other->GetSubSquare()->layer, 2);
}

TEST(ItemStripedEffect, TwoStripedPiecesClearTheRowAndTheColumnOfTheDraggedPiece) {
    EffectWorld w({
        ".0 .1 .2 .3",
        ".1 .2H .0V .1",
        ".2 .3 .1 .0",
        ".3 .0 .3 .2",
    });
    const Snapshot before(w);
    w.At(1, 1)->Check(w.At(1, 1), w.At(2, 1));
    // Row 1 and column 1 only: the partner's own column stays.
    EXPECT_EQ(before.Hits(), "oxoo/xxxx/oxoo/oxoo/");
    EXPECT_TRUE(w.lm->findMatchesStarted);
}

TEST(ItemStripedEffect, StripedWithWrappedClearsThreeRowsAndThreeColumns) {
    EffectWorld w({
        ".0 .1 .2 .3 .4 .0 .1",
        ".1 .2 .3 .4 .0 .1 .2",
        ".2 .3 .4 .0H .1 .2 .3",
        ".3 .4 .0 .1P .2 .3 .4",
        ".4 .0 .1 .2 .3 .4 .0",
        ".0 .1 .2 .3 .4 .0 .1",
        ".1 .2 .3 .4 .0 .1 .2",
    });
    const Snapshot before(w);
    // The cross covers rows 2 to 4 and columns 2 to 4, so its centre is (3,3), where the wrapped
    // partner stands, not the dragged piece's (3,2).
    w.At(3, 2)->Check(w.At(3, 2), w.At(3, 3));
    EXPECT_EQ(before.Hits(), "ooxxxoo/ooxxxoo/xxxxxxx/xxxxxxx/xxxxxxx/ooxxxoo/ooxxxoo/");
    EXPECT_TRUE(w.lm->findMatchesStarted);
}

TEST(ItemStripedEffect, StripedPieceShowsItsStripeEffectForASecond) {
    EffectWorld w({".0 .1 .0", ".1 .2V .3", ".3 .0 .1"});
    int made = 0;
    // Registered before the blast, so that the callback counts the stripe and gives it the name
    // Find looks for.
    w.e.RegisterTemplate(w.lm->stripesEffect, [&](engine::GameObject& o) {
        o.name("stripe");
        ++made;
    });
    w.At(1, 1)->DestroyItem(true);
    ASSERT_EQ(made, 1);
    engine::GameObject* stripe = w.e.Find("stripe");
    ASSERT_NE(stripe, nullptr);
    EXPECT_FLOAT_EQ(std::abs(stripe->transform().rotation()), 90.f) << "a vertical stripe stands upright";
    EXPECT_FLOAT_EQ(stripe->transform().position().x, w.field->GetSquare(1, 1)->transform().position().x);
    w.RunTo(1.1);
    EXPECT_EQ(w.e.Find("stripe"), nullptr);
}

}  // namespace
