/*
 * Checks which blocker kinds are found on the shipped levels and that the table of kinds is
 * complete. The level test loads real level data through the game's own loader, collects the names
 * of the kinds found on the board and compares them with a list for that level. The other test
 * goes through the whole table and checks key, title, sentence and picture. A change to a listed
 * level's board can therefore require a change here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "tavorin/tutorial/BlockerKinds.h"
#include "zestora/level/LoadingManager.h"

namespace {

using Tavorin::Scripts::Tutorial::BlockerKind;
using Tavorin::Scripts::Tutorial::BlockerKinds;

// A level number and the kind names expected from it, in the order In returns them.
struct HeldCase {
    int level;
    std::vector<std::string> kinds;
};

class BlockerKindsOfShippedLevels : public ::testing::TestWithParam<HeldCase> {};

// What each shipped level introduces is what its board holds: blocks laid as squares or over them,
// the pieces it places, the sources of spirals and bottles, and jelly told apart by its target.
TEST_P(BlockerKindsOfShippedLevels, NameWhatTheBoardHolds) {
    engine::Assets assets(engine::Assets::FindDefaultRoot());
    const auto level = Zestora::Scripts::Level::LoadingManager::LoadForPlay(assets, GetParam().level);
    ASSERT_TRUE(level);
    std::vector<std::string> names;
    for (const BlockerKind* kind : BlockerKinds::In(*level)) names.emplace_back(kind->name);
    // Vectors are compared in order, so level 24 must give Stone before Box, and levels 1 and 10
    // must give nothing.
    EXPECT_EQ(names, GetParam().kinds);
}

INSTANTIATE_TEST_SUITE_P(Levels, BlockerKindsOfShippedLevels,
                         ::testing::Values(HeldCase{1, {}}, HeldCase{10, {}}, HeldCase{21, {"Cage"}},
                                           HeldCase{22, {"Ingredient"}}, HeldCase{23, {"SpreadJelly"}},
                                           HeldCase{24, {"Stone", "Box"}}, HeldCase{25, {"TimeBomb"}},
                                           HeldCase{26, {"Creeper"}}, HeldCase{27, {"Honey", "Bug"}},
                                           HeldCase{28, {"BigBlock", "GiftTree"}},
                                           HeldCase{29, {"Spiral", "Bottle"}}, HeldCase{30, {"Jelly"}},
                                           HeldCase{31, {"Sugar"}}, HeldCase{32, {"Box", "Unbreakable"}},
                                           HeldCase{39, {"Spiral", "Bottle", "TimeBomb"}}));

TEST(BlockerKinds, EveryKindHasItsOwnKeyANameASentenceAndAPicture) {
    std::vector<std::string> keys;
    for (const BlockerKind& kind : BlockerKinds::All()) {
        const std::string key = BlockerKinds::SeenKey(kind);
        // The key is built from the name, for example BlockerIntroSeen.Cage, so renaming a kind
        // also changes its key.
        EXPECT_EQ(key, std::string("BlockerIntroSeen.") + kind.name);
        // Compares with the keys collected so far, which covers each pair once.
        for (const std::string& other : keys) EXPECT_NE(key, other);
        keys.push_back(key);
        EXPECT_GT(std::string(kind.title).size(), 2u);
        const std::string sentence = kind.sentence;
        EXPECT_GT(sentence.size(), 30u) << kind.name;
        EXPECT_EQ(sentence.back(), '.') << kind.name;
        // The picture comes from a block or a piece, so at least one of the two must be set.
        EXPECT_TRUE(kind.block != Zestora::Scripts::Level::SquareTypes::NONE ||
                    kind.piece != Zestora::Scripts::Items::ItemsTypes::NONE)
            << kind.name << " has a picture";
    }
}

}  // namespace
