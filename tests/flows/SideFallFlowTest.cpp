#include <gtest/gtest.h>

#include "flows/HeadlessFlow.h"
#include "zestora/items/Item.h"
#include "zestora/level/Square.h"

namespace {

using namespace headlessflow;
using Zestora::Scripts::Items::Item;
using Zestora::Scripts::Level::Square;

const Square* GroupOf(const Item& piece) {
    const Square* square = piece.square;
    return square->squaresGroup.empty() ? square : square->squaresGroup.front();
}

bool Hinted(const Item& piece) {
    return piece.anim.WasTriggered("direction");
}

// On a field with a second fall direction the idle hint shows the fall, group by group, each
// after the one before has played. A piece of a group still to come leaves the board meanwhile
// (as a blast takes it): the hint goes on with the pieces that are left.
TEST(SideFallFlow, APieceGoneWhileTheIdleHintWalksTheGroupsIsSkipped) {
    HeadlessLevel game(
        {.level = 1, .levelFile = ReadLevelFixture("side_fall.json"), .seed = 2, .skipIdle = false});
    StartLevel(game);
    const auto pieces = [&] { return game.field()->GetItems(false, nullptr, true); };
    const auto anyHinted = [&] {
        for (const Item* p : pieces())
            if (Hinted(*p)) return true;
        return false;
    };
    ASSERT_TRUE(RunUntil(game, 10, anyHinted)) << "the idle hint never started";
    const Square* walking = nullptr;
    for (const Item* p : pieces())
        if (Hinted(*p)) walking = GroupOf(*p);
    Item* doomed = nullptr;
    std::vector<engine::Handle<Item>> toCome;
    for (Item* p : pieces()) {
        if (Hinted(*p) || GroupOf(*p) == walking) continue;
        if (!doomed) {
            doomed = p;
        } else if (GroupOf(*p) != GroupOf(*doomed)) {
            toCome.push_back(p->handle<Item>());
        }
    }
    ASSERT_NE(doomed, nullptr) << "no group left to walk";
    ASSERT_FALSE(toCome.empty());
    doomed->EndDestroy(false);

    game.engine().RunSeconds(1.0);
    int shown = 0;
    for (const auto& p : toCome)
        if (const Item* piece = p.get(); piece && Hinted(*piece)) ++shown;
    EXPECT_GT(shown, 0) << "the hint stopped at the gone piece";
}

}  // namespace
