#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <utility>

#include "flows/HeadlessFlow.h"

namespace {

using namespace headlessflow;

// A special piece swapped into a run of colour 1 along the bottom row of a fixed 6 x 6 board. The
// rest of the board repeats the colours 0, 2, 3 diagonally, so nothing else lines up; jelly lies
// where only the swapped piece's own effect reaches.
struct RunCase {
    const char* name;
    int length;                              // the run, counted with the swapped piece
    char kind;                               // the swapped piece: V, H (striped) or P (wrapped)
    int gap;                                 // the run's column the piece is swapped down into, from row 4
    std::vector<std::pair<int, int>> jelly;  // (column, row)
    const char* made;  // the special piece the run leaves, as the board prints it; "" for none
};

void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<std::string> RunBoard(const RunCase& c) {
    const char background[] = {'0', '2', '3'};
    std::vector<std::string> rows;
    for (int row = 0; row < 6; ++row) {
        std::string text;
        for (int col = 0; col < 6; ++col) {
            const bool jelly =
                std::find(c.jelly.begin(), c.jelly.end(), std::make_pair(col, row)) != c.jelly.end();
            std::string cell(1, jelly ? 'j' : '.');
            if (row == 5 && col < c.length && col != c.gap) {
                cell += '1';
            } else if (row == 4 && col == c.gap) {
                cell += std::string("1") + c.kind;
            } else {
                cell += background[(col + row) % 3];
            }
            text += (col ? " " : "") + cell;
        }
        rows.push_back(text);
    }
    return rows;
}

class SpecialRunFlow : public ::testing::TestWithParam<RunCase> {};

TEST_P(SpecialRunFlow, TheSwappedSpecialGoesOffAndTheRunMakesItsOwn) {
    const RunCase& c = GetParam();
    HeadlessLevel game({.level = 1, .levelFile = OneFieldLevel(RunBoard(c), 4, 5, 1, 30), .seed = 1});
    StartLevel(game);
    ASSERT_EQ(CountCells(State(game)["blocks"], "je1"), static_cast<int>(c.jelly.size()));
    ASSERT_TRUE(SwapGesture::Perform(game.engine(), *game.field(), {c.gap, 4, 'D'}));
    ASSERT_TRUE(game.RunUntilStill(60));

    const auto after = State(game);
    EXPECT_EQ(after["moveID"], 1) << "the swap stood";
    EXPECT_EQ(CountCells(after["blocks"], "je1"), 0) << "the swapped piece's own effect broke the jelly";
    const std::string swapped = std::string("1") + static_cast<char>(std::tolower(c.kind));
    if (std::string(c.made) != swapped) {
        EXPECT_EQ(CountCells(after["board"], swapped), 0) << "the swapped piece left the board";
    }
    if (*c.made) {
        EXPECT_GE(CountCells(after["board"], c.made), 1) << "the run made its special piece";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SpecialRunFlow,
    ::testing::Values(RunCase{"StripedIntoThree", 3, 'V', 1, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}, ""},
                      RunCase{"StripedIntoFour", 4, 'V', 1, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}, "1h"},
                      // The stripe runs along the run: the new striped piece outlives it.
                      RunCase{"StripedAlongFour", 4, 'H', 1, {{4, 5}, {5, 5}}, "1h"},
                      RunCase{"StripedIntoFive", 5, 'V', 2, {{2, 0}, {2, 1}, {2, 2}, {2, 3}}, "*b"},
                      RunCase{"WrappedIntoFive", 5, 'P', 2, {{1, 4}, {3, 4}}, "*b"}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

}  // namespace
