/*
 * Works out which blocker kinds a level holds, using one fixed table and two mappings from board
 * types to names. In visits every cell, collects the names of its block, obstacle and piece, and
 * then filters the table by them. The names tie it all together: a string returned by BlockName or
 * PieceName must equal a row's name exactly, or the kind is dropped without notice. They also end
 * the preference keys, so renaming a row makes players who have seen its introduction get it
 * again.
 */
#include "tavorin/tutorial/BlockerKinds.h"

#include <algorithm>
#include <cstring>

#include "zestora/level/LevelData.h"

namespace Tavorin::Scripts::Tutorial {
namespace {

using Zestora::Scripts::Items::ItemsTypes;
using Zestora::Scripts::Level::CollectingTypes;
using Zestora::Scripts::Level::LevelData;
using Zestora::Scripts::Level::SquareBlocks;
using Zestora::Scripts::Level::SquareTypes;

// clang-format off
const std::vector<BlockerKind> kKinds = {
    {"Cage", "Cage",
     "The piece inside cannot move: match it, or hit it with a special piece, to break the cage.",
     SquareTypes::WireBlock, ItemsTypes::NONE},
    {"Honey", "Honey",
     "Honey holds its piece like a cage and melts away with every match on or next to it.",
     SquareTypes::Honey, ItemsTypes::NONE},
    {"Ingredient", "Ingredient",
     "An ingredient never matches: clear the pieces under it and bring it down to the bottom row.",
     SquareTypes::NONE, ItemsTypes::INGREDIENT},
    {"Jelly", "Jelly",
     "Make matches with the pieces standing on jelly to clear it.",
     SquareTypes::JellyBlock, ItemsTypes::NONE},
    {"SpreadJelly", "Spreading jelly",
     "Every match that touches jelly covers its squares with jelly too: spread it across the board.",
     SquareTypes::JellyBlock, ItemsTypes::NONE},
    {"Sugar", "Sugar",
     "Match the pieces standing on sugar to clear it, one layer at a time.",
     SquareTypes::SugarSquare, ItemsTypes::NONE},
    {"Stone", "Stone",
     "Make matches right next to a stone, or hit it with special pieces, to chip it away.",
     SquareTypes::SolidBlock, ItemsTypes::NONE},
    {"Box", "Box",
     "Matches next to a box and special pieces break it, one layer at a time.",
     SquareTypes::Box, ItemsTypes::NONE},
    {"BigBlock", "Big block",
     "A big block covers several squares, and every hit on any part of it takes a layer off the whole.",
     SquareTypes::BigBlock, ItemsTypes::NONE},
    {"Creeper", "Creeper",
     "After a move that breaks none of it, a creeper grows over a piece next to it: break it with matches beside it.",
     SquareTypes::ThrivingBlock, ItemsTypes::NONE},
    {"Bug", "Bug",
     "Its hard shell shrugs off plain matches: only striped and wrapped pieces can crack it.",
     SquareTypes::Bug, ItemsTypes::NONE},
    {"GiftTree", "Gift tree",
     "Hit it twice with matches beside it: the first opens it, the second leaves a striped piece.",
     SquareTypes::Gift_shu, ItemsTypes::NONE},
    {"Spiral", "Spiral",
     "A spiral never matches: make a match beside it, or hit it with a special piece, to clear it.",
     SquareTypes::NONE, ItemsTypes::SPIRAL},
    {"Bottle", "Bottle",
     "A bottle never matches: the first match beside it cracks it and the second breaks it.",
     SquareTypes::NONE, ItemsTypes::ShuiPingZi},
    {"TimeBomb", "Time bomb",
     "Clear it before its count reaches 0, or the level is lost: every move takes one off.",
     SquareTypes::NONE, ItemsTypes::TimeBomb},
    {"Unbreakable", "Unbreakable block",
     "Nothing breaks it and no piece falls through it: play around it.",
     SquareTypes::UndestrBlock, ItemsTypes::NONE},
};
// clang-format on

[[nodiscard]] bool Spreads(const LevelData& level) {
    // One spreading target is enough, whatever the others are. The answer holds for the whole
    // level, so its jelly is introduced as one of the two jelly kinds and not as both.
    return std::any_of(level.TargetCounters.begin(), level.TargetCounters.end(), [](const auto& target) {
        return target.targetLevel.collectingAction == CollectingTypes::Spread;
    });
}

// The kind's name for a block laid on a square, null for none.
[[nodiscard]] const char* BlockName(SquareTypes type, bool spreads) {
    // Types without a case, NONE among them, give null and so lead to no introduction. A new
    // blocker needs a case here or in PieceName as well as a row in the table.
    switch (type) {
        case SquareTypes::WireBlock:
            return "Cage";
        case SquareTypes::Honey:
            return "Honey";
        case SquareTypes::JellyBlock:
            // Two rows share this square type, so the type alone cannot tell them apart; the
            // level's targets decide.
            return spreads ? "SpreadJelly" : "Jelly";
        case SquareTypes::SugarSquare:
            return "Sugar";
        case SquareTypes::SolidBlock:
            return "Stone";
        case SquareTypes::Box:
            return "Box";
        case SquareTypes::BigBlock:
            return "BigBlock";
        case SquareTypes::ThrivingBlock:
            return "Creeper";
        case SquareTypes::Bug:
            return "Bug";
        case SquareTypes::Gift_shu:
        case SquareTypes::Gift_shu_1:
            // Both types lead to one row, so a level that holds either or both gets a single
            // introduction.
            return "GiftTree";
        // The sources turn their pieces into spirals and bottles.
        case SquareTypes::SpiralBlock:
            // The same name as PieceName gives for the piece, so a level that holds only the
            // source is still introduced to it. The table's row lists just the piece, which is why
            // kinds are matched by name and not by type.
            return "Spiral";
        case SquareTypes::ShuiPingZi:
            return "Bottle";
        case SquareTypes::UndestrBlock:
            return "Unbreakable";
        default:
            return nullptr;
    }
}

[[nodiscard]] const char* PieceName(ItemsTypes type) {
    switch (type) {
        case ItemsTypes::INGREDIENT:
            return "Ingredient";
        case ItemsTypes::SPIRAL:
            return "Spiral";
        case ItemsTypes::ShuiPingZi:
            return "Bottle";
        case ItemsTypes::TimeBomb:
            return "TimeBomb";
        default:
            return nullptr;
    }
}

void Note(std::vector<const char*>& names, const char* name) {
    // Dropping null here lets In pass each collected name to strcmp without a check.
    if (name) names.push_back(name);
}

}  // namespace

const std::vector<BlockerKind>& BlockerKinds::All() {
    // Callers may keep pointers to the rows, as the table is constant and lives as long as the
    // program. It is filled during start-up, so a static initialiser in another source file cannot
    // count on it.
    return kKinds;
}

std::vector<const BlockerKind*> BlockerKinds::In(const LevelData& level) {
    const bool spreads = Spreads(level);
    std::vector<const char*> names;
    for (const auto& field : level.fields)
        for (const SquareBlocks& cell : field.levelSquares) {
            // The three checks are independent, so one cell can add several names: a JellyBlock
            // block under a SolidBlock obstacle with a SPIRAL piece adds "Jelly", "Stone" and
            // "Spiral" when nothing spreads.
            Note(names, BlockName(cell.block, spreads));
            Note(names, BlockName(cell.obstacle, spreads));
            Note(names, PieceName(cell.itemType));
        }
    std::vector<const BlockerKind*> held;
    // Walking the table and not the names gives each kind once and in table order: "Stone",
    // "Cage", "Stone" become Cage, Stone. The text is compared because equal literals need not
    // share an address.
    for (const BlockerKind& kind : kKinds)
        if (std::any_of(names.begin(), names.end(),
                        [&kind](const char* n) { return std::strcmp(n, kind.name) == 0; }))
            held.push_back(&kind);
    return held;
}

std::string BlockerKinds::SeenKey(const BlockerKind& kind) {
    // Built from the name and not the title, so titles can be reworded freely: "Big block" is
    // stored under "BlockerIntroSeen.BigBlock".
    return std::string(kSeenKeyPrefix) + kind.name;
}

}  // namespace Tavorin::Scripts::Tutorial
