/*
 * Checks how the kinds of pieces are drawn by recording their draw commands in a list instead of
 * rendering them. The tests compare those lists between kinds, limit their length and search them
 * for text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zestora/view/PieceKinds.h"

namespace {

using Zestora::Scripts::Items::ItemsTypes;
using Zestora::Scripts::View::PieceKinds;
using Zestora::Scripts::View::PieceLook;

// A short signature of what a piece draws: the shapes in order with their sizes rounded.
std::string Signature(const PieceLook& look) {
    engine::DrawList list;
    PieceKinds::Draw(list, {0, 0}, 0.5f, look);
    // Colour, position and height are left out, so two kinds that differ only in those would count
    // as the same. The casts drop fractions: a width of 0.128 is written as 12.
    std::string s;
    for (const auto& c : list.commands())
        s += std::to_string(static_cast<int>(c.shape)) + ":" +
             std::to_string(static_cast<int>(c.size.x * 100)) + ":" +
             std::to_string(static_cast<int>(c.rotation)) + ":" + c.text + " ";
    return s;
}

TEST(PieceKinds, EverySpecialKindLooksUnlikeTheSimplePieceAndUnlikeEachOther) {
    const ItemsTypes kinds[] = {
        ItemsTypes::NONE,       ItemsTypes::MULTICOLOR,       ItemsTypes::MARMALADE,
        ItemsTypes::PACKAGE,    ItemsTypes::VERTICAL_STRIPED, ItemsTypes::HORIZONTAL_STRIPED,
        ItemsTypes::INGREDIENT, ItemsTypes::SPIRAL,           ItemsTypes::TimeBomb,
        ItemsTypes::ShuiPingZi};
    std::vector<std::string> seen;
    for (ItemsTypes kind : kinds) {
        // The other two values stay fixed, so a difference can come only from the kind. Each
        // signature is compared with those before it, which covers every pair once.
        const std::string s = Signature({kind, 2, 3});
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_NE(s, seen[i]) << "kind " << static_cast<int>(kind);
        seen.push_back(s);
    }
}

TEST(PieceKinds, PiecesStayCheapToDraw) {
    for (int kind = 0; kind <= 9; ++kind) {
        engine::DrawList list;
        PieceKinds::Draw(list, {0, 0}, 0.5f, {static_cast<ItemsTypes>(kind), 1, 4});
        // The lower limit of three matches the three shapes per piece that the field view test
        // counts on.
        EXPECT_LE(list.size(), 9u) << "kind " << kind;
        EXPECT_GE(list.size(), 3u) << "kind " << kind;
    }
}

TEST(PieceKinds, TimeBombShowsItsTurnsLeft) {
    engine::DrawList list;
    PieceKinds::Draw(list, {0, 0}, 0.5f, {ItemsTypes::TimeBomb, 0, 7});
    bool found = false;
    // Searches the whole list, so the number may be drawn at any point in the order.
    for (const auto& c : list.commands())
        found = found || (c.shape == engine::DrawShape::Text && c.text == "7");
    EXPECT_TRUE(found);
}

}  // namespace
