/*
 * Plays the flying piece from swap to strike. A swap or a hit destroys the piece through
 * DestroyItem, whose OnItemDestroyed hook starts Flight; Flight asks ChooseTarget for a square,
 * moves the piece there over kFlightSeconds and calls Land. The kind to carry is kept in
 * `carried`, which Check fills before the flight and Flight resets at its end. As this kind keeps
 * its piece on destroy, Flight must finish with EndDestroy, target or not.
 */
#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/task/Waits.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/items/ItemMarmalade.h"
#include "zestora/items/PieceEffects.h"
#include "zestora/items/itemTimeBomb.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/LevelData.h"
#include "zestora/level/Square.h"

namespace Zestora::Scripts::Items {
namespace {

using Level::Square;
using Level::SquareTypes;

bool HasJelly(const Square& s) {
    return std::any_of(s.subSquares.begin(), s.subSquares.end(),
                       [](const Square* sub) { return sub->type == SquareTypes::JellyBlock; });
}

// Leaves out the flying piece itself and pieces already on their way out, so a flight is not spent
// on something that is going anyway.
bool Standing(const Item* piece, const Item* self) {
    return piece && piece != self && !piece->destroying && !piece->gameObject().destroyed();
}

int ActiveFieldIndex(const Level::FieldBoard& field) {
    return field.fieldData.subLevel - 1;
}

}  // namespace

void ItemMarmalade::Check(Item* item1, Item* item2) {
    if (item1 && item2) {
        if (item2->currentType == ItemsTypes::MULTICOLOR) {
            // The bomb goes first in the call because its Check ignores a call in which item1 is
            // not its own piece.
            item2->Check(item2, item1);
        } else if (PieceEffects::IsStriped(item2->currentType) || item2->currentType == ItemsTypes::PACKAGE) {
            // Set before DestroyItem, since that call leads to the flight that reads it. The
            // partner is removed without effect, so its kind goes off at the landing and not here
            // as well.
            carried = item2->currentType;
            PieceEffects::RemoveWithoutEffect(*item2);
            item1->DestroyItem(true, true, item1, false, false);
        } else if (item2->currentType == ItemsTypes::MARMALADE) {
            item1->DestroyItem(true, true, item1, false, false);
            item2->DestroyItem(true, true, item2, false, false);
        }
    }
    PieceEffects::FindMatches();
}

void ItemMarmalade::OnItemDestroyed(Item& /*item*/, Item* /*explodedItem*/) {
    StartTask(Flight());
}

Square* ItemMarmalade::ChooseTarget() const {
    const Item* self = item();
    Level::FieldBoard* field = self ? self->GetField() : nullptr;
    if (!field) return nullptr;
    Level::LevelData* level = PieceEffects::LevelOf(*self);
    const int fieldIndex = ActiveFieldIndex(*field);
    // One list for each rank of target, best first; the first list that is not empty decides.
    // Without level data, lists 1 to 3 stay empty and time bombs and plain pieces remain.
    std::vector<Square*> tiers[5];
    int lowestTimer = 1 << 30;
    for (Square* s : field->squaresArray) {
        if (!s || s->IsNone() || s == self->square) continue;
        Item* piece = s->item;
        const bool standing = Standing(piece, self);
        if (standing && piece->currentType == ItemsTypes::TimeBomb) {
            const auto* bomb = piece->gameObject().GetComponent<itemTimeBomb>();
            const int timer = bomb ? bomb->timer : 0;
            // A lower timer throws out the bombs found so far and an equal one joins them: timers
            // 5, 3, 3 leave the two squares with 3.
            if (timer < lowestTimer) tiers[0].clear(), lowestTimer = timer;
            if (timer == lowestTimer) tiers[0].push_back(s);
        }
        if (level) {
            for (const Level::TargetCounter& t : level->TargetCounters) {
                // A target with nothing left to collect on this field draws no flights.
                if (t.FieldCount(fieldIndex) <= 0) continue;
                const bool blockTarget = t.collectingAction == Level::CollectingTypes::Destroy ||
                                         t.collectingAction == Level::CollectingTypes::Clear;
                if (blockTarget && t.CountsBlock(s->TopType()) && !s->GetSubSquare()->undestroyable)
                    tiers[1].push_back(s);
                if (t.collectingAction == Level::CollectingTypes::Spread && self->square &&
                    HasJelly(*self->square) && standing && !HasJelly(*s))
                    tiers[2].push_back(s);
                if (t.collectingAction == Level::CollectingTypes::Destroy && standing && t.Counts(*piece))
                    tiers[3].push_back(s);
            }
        }
        if (standing && piece->IsSimple()) tiers[4].push_back(s);
    }
    for (auto& tier : tiers) {
        // Sorting by address brings duplicates together for std::unique. A square pushed by two
        // targets would otherwise hold two places in the draw.
        std::sort(tier.begin(), tier.end());
        tier.erase(std::unique(tier.begin(), tier.end()), tier.end());
        if (tier.empty()) continue;
        // Squares in field order, so a seed always picks the same one.
        std::sort(tier.begin(), tier.end(), [](const Square* a, const Square* b) {
            return a->row != b->row ? a->row < b->row : a->col < b->col;
        });
        return tier[static_cast<std::size_t>(engine().random().game.Range(0, static_cast<int>(tier.size())))];
    }
    return nullptr;
}

engine::Task ItemMarmalade::Flight() {
    Item* self = item();
    // Read at take-off, because the piece leaves this square and Land needs to know where it came
    // from.
    const bool fromJelly = self->square && HasJelly(*self->square) && self->square->SpreadsJelly();
    Square* target = ChooseTarget();
    // The square is held by handle across the frames of the flight; if it is gone on arrival,
    // nothing is struck.
    engine::Handle<Square> aim = target ? target->handle<Square>() : engine::Handle<Square>{};
    if (target) {
        const engine::Vector3 from = self->transform().position();
        const engine::Vector3 to = target->transform().position();
        float elapsed = 0;
        while (elapsed < kFlightSeconds) {
            co_await engine::NextFrame{};
            elapsed += engine().clock().deltaTime();
            // The last frame can overshoot, for example 0.61 of 0.6 seconds, so the fraction is
            // clamped to 1 and the piece stops on the square.
            self->transform().position(
                engine::Vector3::Lerp(from, to, engine::Clamp01(elapsed / kFlightSeconds)));
        }
        if (Square* landing = aim.get()) Land(*landing, fromJelly);
    }
    carried = ItemsTypes::NONE;
    self->EndDestroy(true, true);
    PieceEffects::FindMatches();
}

void ItemMarmalade::Land(Square& target, bool spreadJelly) {
    Item* self = item();
    // The piece is read on landing, so the strike hits whatever stands there now, even if another
    // stood there at take-off.
    Item* piece = target.item;
    if (Standing(piece, self)) {
        // The type changes before the destroy call, so that the piece goes off as the carried
        // kind. A piece that is not explodable keeps its type and is destroyed as it is.
        if (carried != ItemsTypes::NONE && PieceEffects::IsExplodable(*piece)) piece->SetType(carried);
        piece->DestroyItem(true, true, self, false, false);
    }
    target.DestroyBlock(true, true);
    // Laid after the block has taken its hit, so this strike does not fall on the new jelly.
    if (spreadJelly && !HasJelly(target)) target.SetType(SquareTypes::JellyBlock, 1, SquareTypes::NONE, 1);
}

}  // namespace Zestora::Scripts::Items
