/*
 * Checks the colour bomb's swaps against the clock: which pieces are hit, in what order, and when
 * the bomb itself goes. Check starts the effect, its first hits land before any frame runs, and
 * RunTo then moves to moments between the steps, so small timing differences don't matter. Handles
 * are taken before the swap, because the pieces disappear while the tests still ask about them.
 */
#include <gtest/gtest.h>

#include <set>

#include "EffectsFixture.h"
#include "zestora/items/ItemMulticolor.h"

namespace {

using namespace effects_test;

std::vector<engine::Handle<Item>> Pieces(const EffectWorld& w,
                                         const std::vector<std::pair<int, int>>& cells) {
    std::vector<engine::Handle<Item>> out;
    for (auto [c, r] : cells) out.push_back(w.Piece(c, r));
    return out;
}

int CountHit(const std::vector<engine::Handle<Item>>& pieces) {
    int n = 0;
    for (const auto& h : pieces) n += Hit(h) ? 1 : 0;
    return n;
}

// Five red pieces (colour 0) in square order; the bomb's partner is the first of them.
const std::vector<std::string> kFiveReds = {
    ".0 .M .1 .2",
    ".1 .0 .2 .1",
    ".2 .1 .0 .2",
    ".0 .2 .1 .0",
};

TEST(ItemMulticolorEffect, BombWithSimplePieceClearsItsColourTwoEveryFifthOfASecond) {
    EffectWorld w(kFiveReds);
    const auto reds = Pieces(w, {{0, 0}, {1, 1}, {2, 2}, {0, 3}, {3, 3}});
    const auto others = Pieces(w, {{2, 0}, {3, 0}, {0, 1}, {2, 1}, {1, 2}, {1, 3}});
    const auto bomb = w.Piece(1, 0);
    Item* dragged = w.At(0, 0);
    dragged->Check(dragged, w.At(1, 0));

    // No frame has run yet: the first pair is hit inside Check itself.
    EXPECT_EQ(CountHit(reds), 2);
    w.RunTo(0.1);
    EXPECT_EQ(CountHit(reds), 2);
    w.RunTo(0.3);
    EXPECT_EQ(CountHit(reds), 4);
    w.RunTo(0.5);
    EXPECT_EQ(CountHit(reds), 5);
    EXPECT_EQ(CountHit(others), 0);
    EXPECT_FALSE(Gone(bomb)) << "the bomb stays until its last pair has had its time";
    w.RunTo(0.7);
    EXPECT_TRUE(Gone(bomb));
    EXPECT_TRUE(w.lm->findMatchesStarted) << "the bomb hands over to the resolution loop";
}

TEST(ItemMulticolorEffect, ALongBombOutlastsTheResolutionLoopsRescue) {
    // Sixteen red pieces take eight pairs: longer than the loop's wait for stuck destructions.
    EffectWorld w({
        ".0 .M .1 .0 .2",
        ".1 .0 .2 .0 .1",
        ".0 .1 .0 .2 .0",
        ".2 .0 .1 .0 .1",
        ".0 .2 .0 .1 .0",
        ".1 .0 .2 .0 .2",
        ".0 .1 .0 .2 .1",
    });
    std::vector<engine::Handle<Item>> reds;
    for (Item* piece : w.field->GetItems())
        if (piece->color == 0 && piece->currentType == ItemsTypes::NONE)
            reds.push_back(piece->handle<Item>());
    ASSERT_EQ(reds.size(), 16u);
    const auto bomb = w.Piece(1, 0);
    w.At(1, 0)->Check(w.At(1, 0), w.At(0, 0));
    // Starts the resolution loop alongside the effect, so the two really overlap.
    w.lm->FindMatches();  // as the swap does
    w.RunTo(1.3);
    EXPECT_FALSE(Gone(bomb));
    // Seven pairs, at 0 to 1.2 s, have gone; the eighth follows at 1.4 s.
    EXPECT_EQ(CountHit(reds), 14);
    w.RunTo(1.8);
    EXPECT_EQ(CountHit(reds), 16);
    EXPECT_TRUE(Gone(bomb));
}

TEST(ItemMulticolorEffect, BombWithStripedPieceTurnsTheColourIntoStripesAndSetsThemOff) {
    const std::vector<std::string> rows = {
        ".0H .M .1 .2 .1", ".1 .0 .2 .1 .2", ".2 .1 .3 .0 .3", ".0 .2 .1 .3 .1", ".3 .3 .0 .2 .2",
    };
    std::set<ItemsTypes> directions;
    // Stripe directions vary with the seed, so several worlds are run and the directions seen are
    // gathered over all of them.
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        EffectWorld w(rows, seed);
        const auto partner = w.Piece(0, 0);
        const auto reds = Pieces(w, {{1, 1}, {3, 2}, {0, 3}, {2, 4}});
        const auto bomb = w.Piece(1, 0);
        w.At(1, 0)->Check(w.At(1, 0), w.At(0, 0));
        EXPECT_TRUE(Hit(partner)) << "the partner goes off first";
        // Each red piece has turned into a striped piece by the time it is hit.
        std::vector<ItemsTypes> kindWhenHit(reds.size(), ItemsTypes::NONE);
        std::vector<bool> seen(reds.size(), false);
        // Looks at the pieces after every frame, as a hit piece soon disappears and its type can
        // then no longer be read. The type is noted on the first frame that shows it being
        // destroyed.
        while (w.e.clock().time() - w.t0 < 1.5) {
            for (std::size_t i = 0; i < reds.size(); ++i) {
                const Item* piece = reds[i].get();
                if (seen[i] || !piece) continue;
                if (piece->currentType != ItemsTypes::NONE) directions.insert(piece->currentType);
                if (piece->destroying) {
                    seen[i] = true;
                    kindWhenHit[i] = piece->currentType;
                }
            }
            w.e.RunFrames(1);
        }
        for (std::size_t i = 0; i < reds.size(); ++i) {
            EXPECT_TRUE(seen[i]) << "seed " << seed << " red " << i;
            EXPECT_TRUE(kindWhenHit[i] == ItemsTypes::VERTICAL_STRIPED ||
                        kindWhenHit[i] == ItemsTypes::HORIZONTAL_STRIPED)
                << "seed " << seed << " red " << i;
        }
        EXPECT_TRUE(Gone(bomb));
    }
    EXPECT_EQ(directions.size(), 2u) << "both stripe directions occur";
}

TEST(ItemMulticolorEffect, TwoBombsClearTheFieldColumnByColumn) {
    EffectWorld w({
        ".0 .1 .2 .3",
        ".1 .M .M .0",
        ".2 .3 .0 .1",
    });
    // Groups the ordinary pieces by column. The two bombs are left out, so columns 1 and 2 hold
    // two pieces and the outer ones three.
    std::vector<std::vector<engine::Handle<Item>>> columns(4);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            if (w.At(c, r)->currentType == ItemsTypes::NONE)
                columns[static_cast<std::size_t>(c)].push_back(w.Piece(c, r));
    const auto first = w.Piece(1, 1);
    const auto second = w.Piece(2, 1);
    w.At(1, 1)->Check(w.At(1, 1), w.At(2, 1));
    // Counts only columns whose pieces have all been hit; a half-cleared column adds nothing.
    auto hitColumns = [&] {
        int n = 0;
        for (const auto& column : columns) n += CountHit(column) == static_cast<int>(column.size()) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(hitColumns(), 1);
    w.e.RunFrames(1);
    EXPECT_TRUE(Gone(second)) << "the partner bomb vanishes at once";
    for (int expected : {2, 3, 4}) {
        // Checks 0.05 s before and after each step. For expected = 2 that is 1 column at 0.05 s
        // and 2 at 0.15 s.
        w.RunTo(0.1 * (expected - 1) - 0.05);
        EXPECT_EQ(hitColumns(), expected - 1);
        w.RunTo(0.1 * (expected - 1) + 0.05);
        EXPECT_EQ(hitColumns(), expected);
    }
    EXPECT_FALSE(Gone(first));
    w.RunTo(1.0);
    EXPECT_TRUE(Gone(first));
}

TEST(ItemMulticolorEffect, JellyUnderEitherPieceSpreadsToEverySquareHit) {
    const std::vector<std::vector<std::string>> boards = {
        {"jM .0 .1", ".1 .2 .0", ".0 .1 .2"},  // the bomb stands on jelly
        {".M j0 .1", ".1 .2 .0", ".0 .1 .2"},  // its partner does
    };
    for (const auto& rows : boards) {
        EffectWorld w(rows);
        w.At(0, 0)->Check(w.At(0, 0), w.At(1, 0));
        w.RunTo(0.5);
        // Besides the partner, the pieces of colour 0 stand on these two squares in both boards.
        for (auto [c, r] : std::vector<std::pair<int, int>>{{2, 1}, {0, 2}})
            EXPECT_EQ(w.field->GetSquare(c, r)->type, SquareTypes::JellyBlock) << c << "," << r;
        EXPECT_EQ(w.field->GetSquare(2, 0)->type, SquareTypes::EmptySquare)
            << "a square of another colour stays";
    }
}

TEST(ItemMulticolorEffect, IterateItemsSkipsPiecesThatAreGone) {
    EffectWorld w({".M .0 .0 .0"});
    auto* bomb = w.At(0, 0)->gameObject().GetComponent<Zestora::Scripts::Items::ItemMulticolor>();
    std::vector<Item*> list{w.At(1, 0), w.At(2, 0), w.At(3, 0)};
    // The destroyed piece stays in the list as a pointer, so IterateItems itself has to pass over
    // it.
    list[1]->gameObject().Destroy();
    std::vector<Item*> visited;
    bool finished = false;
    bomb->StartTask(bomb->IterateItems(
        list, [&](Item* p) { visited.push_back(p); }, [&] { finished = true; }));
    // Both visits happen as the task starts. The finishing call comes later, between 0.3 and 0.5
    // s, so the last pair gets its time.
    EXPECT_EQ(visited.size(), 2u) << "two counted pieces make one pair";
    w.RunTo(0.3);
    EXPECT_FALSE(finished);
    w.RunTo(0.5);
    EXPECT_TRUE(finished);
}

// Only the last partner sets the bomb off. With the others neither the red piece at (0, 1) nor the
// bomb is touched, even where the partner has colour 0 itself.
TEST(ItemMulticolorEffect, PartnersWithoutAColourToCopy) {
    struct Case {
        const char* partner;
        bool fires;
    };
    for (const Case& c : {Case{".I", false}, Case{".0S", false}, Case{".0B", false}, Case{".0T", true}}) {
        EffectWorld w({std::string(".M ") + c.partner + " .1", ".0 .1 .2"});
        const auto red = w.Piece(0, 1);
        const auto bomb = w.Piece(0, 0);
        w.At(0, 0)->Check(w.At(0, 0), w.At(1, 0));
        w.RunTo(0.6);
        EXPECT_EQ(Hit(red), c.fires) << c.partner;
        EXPECT_EQ(Gone(bomb), c.fires) << c.partner;
    }
}

}  // namespace
