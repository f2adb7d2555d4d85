/*
 * Checks the rows behind BlockKind::Of. One test walks the square types by index and compares each
 * row with its type, while the other repeats the two-letter codes as literals, so a changed code
 * fails even if it is still unique.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "zestora/blocks/BlockKind.h"

namespace Zestora::Scripts::Blocks {
namespace {

using Level::SquareTypes;

// A new block kind is one row: the row must carry its own kind, a code of its own and a look.
TEST(BlockKind, EveryKindHasItsOwnRowCodeAndLook) {
    std::set<std::string> codes;
    for (std::size_t i = 0; i < Level::kSquareTypesNames.size(); ++i) {
        // The cast needs the enum to run from 0 without gaps, in step with kSquareTypesNames.
        const auto type = static_cast<SquareTypes>(i);
        SCOPED_TRACE(std::string(Level::SquareTypesName(type)));
        const BlockKind& kind = BlockKind::Of(type);
        EXPECT_EQ(kind.type, type);
        EXPECT_EQ(kind.code.size(), 2u);
        // insert gives false in second for a code already seen, so a duplicate is reported at the
        // later of the two kinds.
        EXPECT_TRUE(codes.insert(std::string(kind.code)).second) << "code " << kind.code << " is taken";
        const bool laid = type != SquareTypes::NONE && type != SquareTypes::EmptySquare;
        EXPECT_EQ(kind.look.paint != BlockPaint::None, laid);
        // Reads as an implication: underPiece demands a floor, but a floor without underPiece
        // passes too.
        EXPECT_TRUE(!kind.look.underPiece || kind.IsFloor()) << "only a floor is drawn under the piece";
    }
}

TEST(BlockKind, ReplayCodesAreTheDocumentedOnes) {
    const struct {
        SquareTypes type;
        const char* code;
    } rows[] = {
        {SquareTypes::NONE, ".."},       {SquareTypes::EmptySquare, "__"}, {SquareTypes::SugarSquare, "sg"},
        {SquareTypes::WireBlock, "wi"},  {SquareTypes::SolidBlock, "so"},  {SquareTypes::ThrivingBlock, "th"},
        {SquareTypes::JellyBlock, "je"}, {SquareTypes::SpiralBlock, "sp"}, {SquareTypes::UndestrBlock, "un"},
        {SquareTypes::BigBlock, "bi"},   {SquareTypes::ShuiPingZi, "bo"},  {SquareTypes::Box, "bx"},
        {SquareTypes::Bug, "bu"},        {SquareTypes::Gift_shu, "gi"},    {SquareTypes::Gift_shu_1, "g1"},
        {SquareTypes::Honey, "ho"}};
    for (const auto& row : rows) EXPECT_EQ(BlockKind::Of(row.type).code, row.code);
}

}  // namespace
}  // namespace Zestora::Scripts::Blocks
