/*
 * Checks a parsed level and returns the first fault with the JSON pointer of the field to blame,
 * changing nothing. Validate tests the level-wide numbers first, then the fields, then the
 * targets. The order carries meaning: cells are compared with a colour limit already known to be
 * in range, and targets are matched against fields whose sizes and cells have passed. The small
 * helpers answer what a field contains, what the board can make by itself and what can be broken,
 * and the target checks combine these answers.
 */
#include "zestora/level/LevelValidator.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <string>
#include <tuple>

#include "zestora/blocks/BlockKind.h"

namespace Zestora::Scripts::Level {
namespace {

using Items::ItemsTypes;

// One array step of a JSON pointer: At(0) is "/0".
std::string At(std::size_t i) {
    return "/" + std::to_string(i);
}

// Kinds the board itself makes from combinations; other kinds exist only where a level places them.
bool BoardMakes(ItemsTypes type, bool marmalade) {
    // Plain pieces (NONE) count as made by the board, since they need no placing in the level.
    switch (type) {
        case ItemsTypes::NONE:
        case ItemsTypes::VERTICAL_STRIPED:
        case ItemsTypes::HORIZONTAL_STRIPED:
        case ItemsTypes::PACKAGE:
        case ItemsTypes::MULTICOLOR:
            return true;
        case ItemsTypes::MARMALADE:
            return marmalade;
        // A kind added to the enumeration lands here until it is listed above, so a target for it
        // will demand a placed piece.
        default:
            return false;
    }
}

// The block and the obstacle of a cell are separate slots, and a match in either is enough.
bool FieldHasBlock(const FieldData& field, SquareTypes type) {
    for (const auto& cell : field.levelSquares)
        if (cell.block == type || cell.obstacle == type) return true;
    return false;
}

// Pieces are looked for only where a square can hold one; a kind written on a filled square is
// ignored here and reported by CheckBlocks. The colour is not compared.
bool FieldHasPiece(const FieldData& field, ItemsTypes type) {
    for (const auto& cell : field.levelSquares) {
        if (!cell.HoldsPiece()) continue;
        if (cell.itemType == type) return true;
        // Sources turn their plain piece into a spiral or a bottle when the level loads.
        if (cell.itemType == ItemsTypes::NONE && type == ItemsTypes::SPIRAL &&
            cell.block == SquareTypes::SpiralBlock)
            return true;
        if (cell.itemType == ItemsTypes::NONE && type == ItemsTypes::ShuiPingZi &&
            cell.block == SquareTypes::ShuiPingZi)
            return true;
    }
    // Reached when neither a placed piece nor a source gives the kind.
    return false;
}

// Some cell of the field holds, when the level starts, something the target counts.
bool FieldCountsAtStart(const TargetLevel& t, const FieldData& field) {
    // Block targets other than Spread count the blocks themselves, so finding one is enough and no
    // piece is looked at.
    if (t.CountsBlocks() && t.collectingAction != CollectingTypes::Spread)
        return FieldHasBlock(field, t.squareType);
    for (const auto& cell : field.levelSquares) {
        if (!cell.HoldsPiece()) continue;
        // Spread counts the squares still to be covered: those that hold a piece and are not jelly
        // yet. A field whose piece squares are all jelly has nothing left to count.
        if (t.collectingAction == CollectingTypes::Spread) {
            if (cell.block != SquareTypes::JellyBlock) return true;
            continue;
        }
        // A negative colour matches anything on either side. For a target of colour 2, cells with
        // colour 2 or -1 qualify and a cell with colour 3 does not.
        const bool colour = t.color < 0 || cell.itemColor < 0 || cell.itemColor == t.color;
        if (cell.itemType == t.itemType && colour) return true;
        // A source counts as the piece it will turn into, but only for a target without a colour.
        const bool source = (cell.block == SquareTypes::SpiralBlock && t.itemType == ItemsTypes::SPIRAL) ||
                            (cell.block == SquareTypes::ShuiPingZi && t.itemType == ItemsTypes::ShuiPingZi);
        if (cell.itemType == ItemsTypes::NONE && source && t.color < 0) return true;
    }
    return false;
}

// Blocks are collected as their last layer breaks, so a kind that no hit breaks is never collected.
std::optional<LevelError> CheckBreakable(const TargetLevel& t, const std::string& p) {
    // Spread grows its block instead of breaking it, so this rule does not apply to it.
    if (!t.CountsBlocks() || t.collectingAction == CollectingTypes::Spread) return std::nullopt;
    const Blocks::BlockKind& kind = Blocks::BlockKind::Of(t.squareType);
    // A kind passes only if at least one entry of `feels` is set and it is not marked
    // undestroyable; either failing alone makes the target impossible.
    const bool felt = std::any_of(std::begin(kind.feels), std::end(kind.feels), [](bool f) { return f; });
    if (!kind.undestroyable && felt) return std::nullopt;
    return LevelError{p + "/square", std::string(SquareTypesName(t.squareType)) +
                                         " never breaks, so the target could never be met"};
}

// Returns only the text of the fault. ValidateField knows the field, row and column and adds them.
std::optional<std::string> CheckBlocks(const SquareBlocks& cell, int bombTimer) {
    // Both slots go through the same check; `key` only completes the field name in the message, as
    // in "(obstacleLayer)".
    for (const auto& [type, layers, key] : {std::tuple{cell.block, cell.blockLayer, "block"},
                                            std::tuple{cell.obstacle, cell.obstacleLayer, "obstacle"}}) {
        const Blocks::BlockKind& kind = Blocks::BlockKind::Of(type);
        // NONE and EmptySquare are exempt, so a layer count left on them is no fault.
        if (type != SquareTypes::NONE && type != SquareTypes::EmptySquare && layers > kind.maxLayers)
            return std::string(SquareTypesName(type)) + " takes at most " + std::to_string(kind.maxLayers) +
                   " layers (" + key + "Layer)";
    }
    // The level asks for a piece where none can stand, so the two settings contradict each other.
    if (!cell.HoldsPiece() && cell.HasFixedPiece())
        return std::string("a piece is placed on a square its block fills");
    // A bombTimer of 0 is accepted for a field in general and becomes a fault only once a time
    // bomb is placed on it.
    if (cell.HoldsPiece() && cell.itemType == ItemsTypes::TimeBomb && bombTimer < 1)
        return std::string("a time bomb needs the field's bombTimer to be 1 or more");
    return std::nullopt;
}

}  // namespace

// Checks run in a fixed order and stop at the first fault, so correcting one may reveal the next.
std::optional<LevelError> LevelValidator::Validate(const LevelData& level) {
    if (level.levelNum < 1) return LevelError{"/levelNum", "must be 1 or more"};
    // The ranges in the messages are typed out, so they have to be changed together with the
    // constants in the header.
    if (level.Limit() < 1 || level.Limit() > kMaxCount) return LevelError{"/limit", "must be 1 to 9999"};
    if (level.colorLimit < kMinColors || level.colorLimit > kMaxColors)
        return LevelError{"/colorLimit", "must be 2 to 6, got " + std::to_string(level.colorLimit)};
    if (level.star1 < 1) return LevelError{"/star1", "must be 1 or more"};
    // The scores must rise strictly: 100, 100, 200 fails at "/star2". As star1 is at least 1, all
    // three are positive.
    if (level.star2 <= level.star1)
        return LevelError{"/star2", "must be above star1 (" + std::to_string(level.star1) + ")"};
    if (level.star3 <= level.star2)
        return LevelError{"/star3", "must be above star2 (" + std::to_string(level.star2) + ")"};
    if (level.fields.empty()) return LevelError{"/fields", "a level needs at least one field"};
    // Fields go before targets because the target checks search them for blocks and pieces.
    for (std::size_t i = 0; i < level.fields.size(); ++i)
        if (auto e = ValidateField(level, i)) return e;
    if (level.targetObject.targets.empty())
        return LevelError{"/targets", "a level needs at least one target"};
    for (std::size_t i = 0; i < level.targetObject.targets.size(); ++i)
        if (auto e = ValidateTarget(level, i)) return e;
    return std::nullopt;
}

// `index` must be a valid place in level.fields; it is not checked again here.
std::optional<LevelError> LevelValidator::ValidateField(const LevelData& level, std::size_t index) {
    const FieldData& field = level.fields[index];
    const std::string p = "/fields" + At(index);
    // Size limits come first: they keep the product below at 144 or less and ensure that there are
    // cells to walk.
    if (field.maxRows < kMinSize || field.maxRows > kMaxSize)
        return LevelError{p + "/cells",
                          "has " + std::to_string(field.maxRows) + " rows; 3 to 12 are allowed"};
    if (field.maxCols < kMinSize || field.maxCols > kMaxSize)
        return LevelError{p + "/cells",
                          "has " + std::to_string(field.maxCols) + " columns; 3 to 12 are allowed"};
    // The walk below dereferences GetCell without a test, so there has to be a square for each row
    // and column.
    if (field.levelSquares.size() != static_cast<std::size_t>(field.maxRows * field.maxCols))
        return LevelError{p + "/cells", "holds " + std::to_string(field.levelSquares.size()) +
                                            " cells, not " + std::to_string(field.maxRows * field.maxCols)};
    // The sublevel number counts from 1: the field at index 0 must say 1.
    if (field.subLevel != static_cast<int>(index) + 1)
        return LevelError{p + "/subLevel",
                          "must be " + std::to_string(index + 1) + " (its place in the list)"};
    if (field.bombTimer < 0) return LevelError{p + "/bombTimer", "must be 0 or more"};
    if (field.layers < 1) return LevelError{p + "/layers", "must be 1 or more"};

    // One entry per square, in the order of field.Index; a negative value means that no entry
    // square reaches it.
    const std::vector<int> fedBy = field.FeedingEntries();
    int holding = 0;
    bool anyEntry = false;
    for (int r = 0; r < field.maxRows; ++r) {
        for (int c = 0; c < field.maxCols; ++c) {
            // The column comes first in GetCell and Index, while the loops and the error pointers
            // go by row.
            const SquareBlocks& cell = *field.GetCell(c, r);
            const std::string where = p + "/cells/" + std::to_string(r);
            const std::string col = "column " + std::to_string(c) + ": ";
            // Holes are left out before anything is counted, so an entry mark on one does not help
            // the field.
            if (cell.IsNone()) continue;
            // Noted before the test for holding a piece, so a square filled by a block still
            // counts as an entry.
            anyEntry = anyEntry || cell.isEnterSquare;
            // Colours run from 0, so a colorLimit of 4 allows 0 to 3. Negative values pass, as
            // they fix no colour.
            if (cell.itemColor >= level.colorLimit)
                return LevelError{where, col + "colour " + std::to_string(cell.itemColor) +
                                             " but the level has " + std::to_string(level.colorLimit) +
                                             " colours (colorLimit)"};
            if (auto problem = CheckBlocks(cell, field.bombTimer)) return LevelError{where, col + *problem};
            // Squares that cannot hold a piece need no feeding and do not count towards the
            // minimum.
            if (!cell.HoldsPiece()) continue;
            ++holding;
            if (fedBy[static_cast<std::size_t>(field.Index(c, r))] < 0)
                return LevelError{where,
                                  col +
                                      "no entry square feeds this square (pieces fall along the arrows "
                                      "from a '*' cell, across holes, never through walls)"};
        }
    }
    if (!anyEntry) return LevelError{p + "/cells", "no entry square"};
    // Even the smallest line match takes three pieces.
    if (holding < 3) return LevelError{p + "/cells", "fewer than 3 squares can hold pieces"};
    return std::nullopt;
}

// Plain ranges come first, then whether the action fits what is collected, and last whether the
// fields can supply it.
std::optional<LevelError> LevelValidator::ValidateTarget(const LevelData& level, std::size_t index) {
    const TargetLevel& t = level.targetObject.targets[index];
    const std::string p = "/targets" + At(index);
    // Negative counts are refused before the sum below is taken; otherwise 5 and -5 would pass for
    // nothing to collect.
    for (std::size_t i = 0; i < t.counts.size(); ++i)
        if (t.counts[i] < 0 || t.counts[i] > kMaxCount)
            return LevelError{p + "/counts" + At(i), "must be 0 to 9999"};
    // Fewer counts than fields are accepted, but a count without a field is not.
    if (t.counts.size() > level.fields.size())
        return LevelError{p + "/counts", "has " + std::to_string(t.counts.size()) + " counts for " +
                                             std::to_string(level.fields.size()) + " fields"};
    // Only typed counts must add up to something; FromLevel has its own test further down.
    if (t.setCount == SetCount::Manually && std::accumulate(t.counts.begin(), t.counts.end(), 0) <= 0)
        return LevelError{p + "/counts", "nothing to collect (give a count above 0)"};
    if (t.color < -1 || t.color >= level.colorLimit)
        return LevelError{p + "/color", "must be -1 (any) or 0 to " + std::to_string(level.colorLimit - 1)};

    const bool wantsBlock =
        t.collectingAction == CollectingTypes::Spread || t.collectingAction == CollectingTypes::Clear;
    if (wantsBlock && !t.CountsBlocks())
        return LevelError{p + "/square", std::string(CollectingTypesName(t.collectingAction)) +
                                             " needs the block it counts"};
    if (auto e = CheckBreakable(t, p)) return e;
    if (t.collectingAction == CollectingTypes::ReachBottom && t.itemType != ItemsTypes::INGREDIENT)
        return LevelError{p + "/item", "ReachBottom collects INGREDIENT pieces"};
    if (t.collectingAction == CollectingTypes::Spread && t.squareType != SquareTypes::JellyBlock)
        return LevelError{p + "/square", "Spread spreads JellyBlock"};
    // Jelly on one field is enough. The exists test below relies on this when it accepts Spread
    // for any field.
    if (t.collectingAction == CollectingTypes::Spread &&
        std::none_of(level.fields.begin(), level.fields.end(),
                     [](const FieldData& f) { return FieldHasBlock(f, SquareTypes::JellyBlock); }))
        return LevelError{p + "/square", "Spread needs some jelly to spread from"};
    // BoardMakes includes plain pieces, so the flag is refused for simple colour targets too.
    if (t.NotFinishUntilMoveOut && (t.CountsBlocks() || BoardMakes(t.itemType, level.enableMarmalade)))
        return LevelError{p + "/NotFinishUntilMoveOut",
                          "only for pieces the board never makes by itself (the level could never end)"};

    // A count typed per field needs its pieces or blocks on that field; a count taken from the level
    // needs them on some field.
    auto exists = [&](const FieldData& field) {
        if (t.CountsBlocks())
            return t.collectingAction == CollectingTypes::Spread || FieldHasBlock(field, t.squareType);
        // Only the kind is compared, not the colour.
        return BoardMakes(t.itemType, level.enableMarmalade) || FieldHasPiece(field, t.itemType);
    };
    // Builds the fault for the slot the target uses; `on` supplies the place, such as " on field
    // 2".
    auto missing = [&](const std::string& on) {
        if (t.CountsBlocks())
            return LevelError{p + "/square", "no " + std::string(SquareTypesName(t.squareType)) + on};
        return LevelError{p + "/item", "no " + std::string(Items::ItemsTypesName(t.itemType)) + " piece" +
                                           on + " and the board never makes one"};
    };
    // Two separate questions: can the kind appear at all, and is anything there to count at the
    // start? A PACKAGE target with no package placed passes the first, since the board makes them,
    // and fails the second.
    if (t.setCount == SetCount::FromLevel) {
        if (std::none_of(level.fields.begin(), level.fields.end(), exists)) return missing(" on any field");
        if (std::none_of(level.fields.begin(), level.fields.end(),
                         [&t](const FieldData& f) { return FieldCountsAtStart(t, f); }))
            return LevelError{p + "/setCount",
                              "FromLevel, but nothing it counts is on any field when the level "
                              "starts (the level would be won at the first swap)"};
        return std::nullopt;
    }
    // Fields with a count of 0 need no supply. Messages count from 1, so f = 1 is reported as
    // field 2.
    for (std::size_t f = 0; f < level.fields.size(); ++f)
        if (t.CountForField(f) > 0 && !exists(level.fields[f]))
            return missing(" on field " + std::to_string(f + 1));
    return std::nullopt;
}

}  // namespace Zestora::Scripts::Level
