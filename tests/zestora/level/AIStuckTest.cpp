// The move finder and the swap agree: every move the finder offers is a swap that stands, and a
// board whose only "moves" the swap would reverse is regenerated rather than left as it is.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../items/SwapWorld.h"
#include "zestora/level/AI.h"

namespace {

using namespace swap_test;
using Zestora::Scripts::Level::AI;

// A 5 × 4 board of colours 1 … 4 without any move (no two neighbours in a row or column share a
// colour, and no square has three sides of one colour); `cells` puts other codes on some cells.
std::vector<std::string> Board(const std::map<std::pair<int, int>, std::string>& cells) {
    std::vector<std::string> rows;
    for (int row = 0; row < 4; ++row) {
        std::string line;
        for (int col = 0; col < 5; ++col) {
            const auto it = cells.find({col, row});
            const std::string code =
                it != cells.end() ? it->second : "." + std::to_string((col + 2 * row) % 4 + 1);
            line += (col ? " " : "") + code;
        }
        rows.push_back(line);
    }
    return rows;
}

// A swap world with the move finder beside the controller.
struct FinderWorld : SwapWorld {
    explicit FinderWorld(const std::vector<std::string>& rows) : SwapWorld(rows) {
        ai = &e.activeScene().CreateObject("AI").AddComponent<AI>();
        lm->onStateWritten = [this](GameState s) {
            if (s == GameState::RegenLevel) ++regenerations;
        };
    }
    // One search as a cycle makes it: the colour loop, then the colour-bomb fallback.
    bool Find() { return ai->FindMove(*field) || ai->FindColourBombMove(*field); }

    AI* ai = nullptr;
    int regenerations = 0;
};

struct OfferCase {
    const char* name;
    std::map<std::pair<int, int>, std::string> cells;
};

void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.name;
}

class AIOffersOnlyStandingSwaps : public ::testing::TestWithParam<OfferCase> {};

// The found mover is dragged as the autoplay drags it; the swap must cost a move.
TEST_P(AIOffersOnlyStandingSwaps, TheFoundSwapStands) {
    const OfferCase& c = GetParam();
    FinderWorld w(Board(c.cells));
    ASSERT_TRUE(w.Find()) << c.name;
    Item* mover = w.ai->tipItem.get();
    ASSERT_NE(mover, nullptr) << c.name;
    mover->SwitchDirection(-w.ai->vDirection);
    w.e.RunSeconds(0.5);
    EXPECT_EQ(w.lm->MoveID(), 1) << c.name << ": the offered swap was reversed";
}

INSTANTIATE_TEST_SUITE_P(
    AI, AIOffersOnlyStandingSwaps,
    ::testing::Values(
        // A colour bomb keeps a colour but joins no run: the line (1,1)-(2,1)-(3,1) is no move;
        // the bomb's own swap is.
        OfferCase{"colour bomb carrying the line's colour",
                  {{{1, 0}, ".0"}, {{2, 1}, ".0"}, {{3, 1}, ".0M"}}},
        // The same bomb as one side of a gap.
        OfferCase{"colour bomb as a side of a gap", {{{1, 0}, ".0"}, {{0, 1}, ".0M"}, {{2, 1}, ".0"}}},
        // The bomb's first neighbour (below) is an ingredient, which a bomb swap glides back.
        OfferCase{"colour bomb above an ingredient", {{{3, 1}, ".M"}, {{3, 2}, ".I"}}},
        OfferCase{"colour bomb above a spiral", {{{3, 1}, ".M"}, {{3, 2}, ".S"}}},
        OfferCase{"colour bomb above a bottle", {{{3, 1}, ".M"}, {{3, 2}, ".B"}}},
        // A real line still counts next to the bomb.
        OfferCase{"line beside a colour bomb",
                  {{{1, 0}, ".0"}, {{2, 1}, ".0"}, {{3, 1}, ".0"}, {{4, 1}, ".M"}}}),
    [](const ::testing::TestParamInfo<OfferCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ' || ch == '\'') ch = '_';
        return n;
    });

struct NoMoveCase {
    const char* name;
    std::map<std::pair<int, int>, std::string> cells;
};

void PrintTo(const NoMoveCase& c, std::ostream* os) {
    *os << c.name;
}

class AIRegeneratesWithoutARealMove : public ::testing::TestWithParam<NoMoveCase> {};

// Nothing the swap would let stand: the search finds no move and the board is regenerated.
TEST_P(AIRegeneratesWithoutARealMove, NoMoveIsFoundAndTheBoardIsShuffled) {
    const NoMoveCase& c = GetParam();
    FinderWorld w(Board(c.cells));
    EXPECT_FALSE(w.Find()) << c.name;
    w.ai->StartSearch();
    w.e.RunSeconds(3.0);
    EXPECT_GE(w.regenerations, 1) << c.name << ": a board without a move was left as it is";
}

INSTANTIATE_TEST_SUITE_P(
    AI, AIRegeneratesWithoutARealMove,
    ::testing::Values(NoMoveCase{"no move at all", {}},
                      // An ingredient in colour 0 completes no line.
                      NoMoveCase{"ingredient carrying the line's colour",
                                 {{{1, 0}, ".0"}, {{2, 1}, ".0"}, {{3, 1}, ".0I"}}},
                      // A bomb in the corner whose two neighbours are an ingredient and a spiral.
                      NoMoveCase{"colour bomb hemmed in by pieces it cannot take",
                                 {{{0, 0}, ".M"}, {{1, 0}, ".S"}, {{0, 1}, ".I"}}}),
    [](const ::testing::TestParamInfo<NoMoveCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ' || ch == '\'') ch = '_';
        return n;
    });

}  // namespace

namespace {

// The line (1,1)-(2,1)-(3,1) of colour 0, completed by (1,0) moving down.
const std::map<std::pair<int, int>, std::string> kOneLine{{{1, 0}, ".0"}, {{2, 1}, ".0"}, {{3, 1}, ".0"}};

// While pieces still fall or a resolution loop still cascades, what the board shows is not what
// the swap will meet: nothing is offered then, even when the input was freed early.
TEST(AIStuck, MovingBoardOffersNothing) {
    {
        FinderWorld w(Board(kOneLine));
        ASSERT_TRUE(w.ai->FindMove(*w.field));
        w.At(3, 1)->falling = true;
        EXPECT_FALSE(w.ai->FindMove(*w.field)) << "a falling piece completes no line";
        EXPECT_FALSE(w.ai->FindMove(*w.field, true)) << "square by square";
    }
    {
        FinderWorld w(Board(kOneLine));
        w.lm->findMatchesStarted = true;
        w.lm->SetDragBlockedNoRelease(false);
        w.ai->StartSearch();
        w.e.RunSeconds(2.5);
        EXPECT_FALSE(w.ai->gotTip) << "a search during the cascade found a move";
        EXPECT_EQ(w.regenerations, 0);
    }
}

}  // namespace
