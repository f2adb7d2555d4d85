/*
 * Fires a colour bomb, either from a swap (Check) or from a blast (OnItemDestroyed). Both ways
 * call BeginFiring first, which marks the bomb busy and stores the field that PiecesOfColor and
 * the double bomb read later. The work then runs in tasks: IterateItems walks a list of pieces
 * with pauses and calls a closing function, which ends in Finish or starts a further pass that
 * does. Finish removes the bomb in the way that fits how it was set off.
 */
#include "zestora/items/ItemMulticolor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/task/Waits.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/items/PieceEffects.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/LevelData.h"
#include "zestora/level/Square.h"

namespace Zestora::Scripts::Items {
namespace {

constexpr float kLightningSeconds = 0.5f;

void SpreadJelly(Item& piece) {
    Level::Square* square = piece.square;
    // Nothing to do for a piece that has left its square, or where the square's type is jelly
    // already.
    if (!square || square->type == Level::SquareTypes::JellyBlock) return;
    square->SetType(Level::SquareTypes::JellyBlock, 1, Level::SquareTypes::NONE, 1);
}

}  // namespace

void ItemMulticolor::Check(Item* item1, Item* item2) {
    Item* self = item();
    // A bomb acts as item1 alone, so other kinds must call back with the bomb first. The
    // `destroying` test stops a second call from starting another run while the first is still
    // working.
    if (!self || item1 != self || self->destroying) return;
    // Jelly under either piece is enough. The flag has to be set before any task starts, because
    // the tasks test it for each piece they hit.
    if (PieceEffects::OnJelly(self) || PieceEffects::OnJelly(item2)) jellySpread = true;
    // NOTE: without a partner there is nothing to take a colour from; the bomb stays as it is.
    if (!item2) return;
    if (!item2->Combinable && item2->currentType != ItemsTypes::MULTICOLOR) return;
    // The swap turns these pairs back; should one get here all the same, the bomb stays.
    if (item2->currentType == ItemsTypes::INGREDIENT || item2->currentType == ItemsTypes::SPIRAL ||
        item2->currentType == ItemsTypes::ShuiPingZi)
        return;
    // Must come before the switch: until field_ is set, PiecesOfColor returns an empty list and
    // nothing would be hit.
    BeginFiring(*self);
    switch (item2->currentType) {
        case ItemsTypes::NONE: {
            const int color = item2->color;
            DestroyColor(color);
            item2->DestroyItem(false, true, nullptr, false, false);
            break;
        }
        case ItemsTypes::MULTICOLOR:
            // The partner leaves without firing, so a single bomb runs the sweep over the field.
            SmoothDestroy(*item2);
            StartTask(DestroyDoubleMulticolor(self->color, [] { PieceEffects::FindMatches(); }));
            break;
        case ItemsTypes::MARMALADE:
        case ItemsTypes::PACKAGE:
        case ItemsTypes::VERTICAL_STRIPED:
        case ItemsTypes::HORIZONTAL_STRIPED:
            StartTask(SetTypeByColor(item2));
            break;
        default:
            // NOTE: a time bomb stands a swap with a bomb but has no effect to copy; the bomb
            // clears its colour, partner included, rather than staying marked as busy for ever.
            DestroyColor(item2->color);
            break;
    }
}

void ItemMulticolor::OnItemDestroyed(Item& piece, Item* explodedItem) {
    // Tells Finish to close with EndDestroy, which the destroy path is waiting for after a blast.
    endDestroyWhenDone_ = true;
    BeginFiring(piece);
    // Stays -1 until a colour is found. A coloured exploder gives its own; otherwise a random
    // piece gives its colour, so if 6 of 10 pieces share a colour, 6 of the 10 picks lead to it.
    int color = -1;
    if (explodedItem && PieceEffects::IsExplodable(*explodedItem)) {
        color = explodedItem->color;
    } else if (const std::vector<Item*> others = PiecesOfColor(-1, false); !others.empty()) {
        const int pick = engine().random().game.Range(0, static_cast<int>(others.size()));
        color = others[static_cast<std::size_t>(pick)]->color;
    }
    if (color < 0) {
        // With no colour to clear, no task will run, so the bomb has to be ended here.
        Finish();
        return;
    }
    DestroyColor(color);
}

void ItemMulticolor::DestroyColor(int color) {
    StartTask(DestroyColorTask(color));
}

engine::Task ItemMulticolor::DestroyColorTask(int color) {
    PieceEffects::PlaySound(engine(), "colorBombExpl");
    // The list is gathered once, before the first hit; pieces that reach the field during the
    // pauses are not added.
    co_await IterateItems(
        PiecesOfColor(color, false),
        [this](Item* piece) {
            Lightning(*piece);
            piece->DestroyItem(true, true, item(), false, false);
        },
        [this] {
            PieceEffects::FindMatches();
            Finish();
        });
}

engine::Task ItemMulticolor::SetTypeByColor(Item* item2) {
    if (!item2) co_return;
    // Kind and colour are copied before the partner is destroyed, as the later steps of this task
    // still need them.
    const ItemsTypes kind = item2->currentType;
    const int color = item2->color;
    item2->DestroyItem(false, true, nullptr, false, false);
    co_await IterateItems(
        PiecesOfColor(color, true),
        [this, kind](Item* piece) {
            ItemsTypes next = kind;
            if (PieceEffects::IsStriped(kind)) {
                // Drawn anew for each piece, so a striped partner gives a mix of both directions.
                next = engine().random().game.Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPED
                                                               : ItemsTypes::HORIZONTAL_STRIPED;
            }
            piece->NextType(next);
            piece->ChangeType();
            Lightning(*piece);
        },
        [this, kind, color] {
            if (kind == ItemsTypes::MARMALADE) {
                PieceEffects::FindMatches();
                Finish();
            } else {
                // A second pass over the same colour sets off the copies, and its own closing
                // function calls Finish, so Finish must not be called here too.
                DestroyColor(color);
            }
        });
}

engine::Task ItemMulticolor::DestroyDoubleMulticolor(int col, std::function<void()> callback) {
    (void)col;
    auto* controller = Core::LevelManager::THIS;
    Level::FieldBoard* board = field_.get();
    std::vector<engine::Handle<Item>> hit;
    // Without a field or manager the count is 0: the sweep is skipped, but the callback and Finish
    // still run.
    const int columns = board && controller ? board->maxCols() : 0;
    for (int c = 0; c < columns; ++c) {
        for (Item* piece : controller->GetColumn(c)) {
            if (piece == item() || !PieceEffects::IsExplodable(*piece)) continue;
            Lightning(*piece);
            if (jellySpread) SpreadJelly(*piece);
            // Kept as handles, because these pieces may be gone by the time the wait below looks
            // at them.
            hit.push_back(piece->handle<Item>());
            piece->DestroyItem(true, true, item(), false, false);
        }
        // Pauses fall between columns, with none after the last: 8 columns give 7 pauses, 0.7
        // seconds.
        if (c + 1 < columns) co_await engine::Seconds(kColumnDelay);
    }
    if (callback) callback();
    if (board && board->levelData)
        for (Level::TargetCounter& target : board->levelData->TargetCounters) target.GetCount(false);
    // The bomb stays until each piece it hit is gone or has stopped destroying.
    co_await engine::While([&hit] {
        return std::any_of(hit.begin(), hit.end(), [](const engine::Handle<Item>& h) {
            const Item* piece = h.get();
            return piece && !piece->gameObject().destroyed() && piece->destroying;
        });
    });
    Finish();
}

engine::Task ItemMulticolor::IterateItems(std::vector<Item*> items, std::function<void(Item*)> iterateItem,
                                          std::function<void()> onFinished) {
    // Pieces can disappear during the pauses, so handles are kept and each one is checked again
    // just before its hit.
    std::vector<engine::Handle<Item>> pieces;
    pieces.reserve(items.size());
    for (Item* piece : items)
        if (piece) pieces.push_back(piece->handle<Item>());
    // A list of one gives steps of 1. An empty list gives 0, but then the loop below never reaches
    // the modulo.
    const std::size_t perStep = std::min<std::size_t>(items.size(), 2);
    std::size_t counted = 0;
    for (const engine::Handle<Item>& handle : pieces) {
        Item* piece = handle.get();
        if (!piece || piece->gameObject().destroyed() || !piece->gameObject().activeInHierarchy()) continue;
        // Skipped pieces are not counted, so pauses follow real hits. Five live pieces pause after
        // the second and the fourth, then once more after the loop: 0.6 seconds in all.
        ++counted;
        if (jellySpread) SpreadJelly(*piece);
        if (iterateItem) iterateItem(piece);
        if (counted % perStep == 0) co_await engine::Seconds(kPairDelay);
    }
    co_await engine::Seconds(kPairDelay);
    if (onFinished) onFinished();
}

void ItemMulticolor::SmoothDestroy(Item& bomb) {
    bomb.destroying = true;
    // The square is cleared only if it still holds this bomb, so a piece that has taken its place
    // is not wiped out.
    if (bomb.square && bomb.square->item == &bomb) bomb.square->item = nullptr;
    bomb.square = nullptr;
    bomb.anim.SetTrigger("disappear");
    bomb.gameObject().Destroy();
}

void ItemMulticolor::BeginFiring(Item& bomb) {
    bomb.destroying = true;
    if (Level::FieldBoard* board = bomb.GetField()) field_ = board->handle<Level::FieldBoard>();
}

void ItemMulticolor::Finish() {
    Item* self = item();
    if (!self) return;
    // After a blast the destroy path takes over through EndDestroy; after a swap nobody waits, so
    // the bomb takes itself off its square.
    if (endDestroyWhenDone_) {
        self->EndDestroy(true, true);
    } else {
        SmoothDestroy(*self);
    }
}

void ItemMulticolor::Lightning(const Item& target) {
    const Item* self = item();
    if (!self) return;
    const engine::Vector3 from = self->transform().position();
    engine::GameObject* bolt = PieceEffects::Spawn(engine(), LightningTemplate, from, kLightningSeconds);
    if (!bolt) return;
    const engine::Vector3 to = target.transform().position();
    // atan2 gives radians and the rotation takes degrees: a target one unit right and one unit up
    // gives 45.
    const float degrees = std::atan2(to.y - from.y, to.x - from.x) * 180.f / std::numbers::pi_v<float>;
    bolt->transform().rotation(degrees);
}

std::vector<Item*> ItemMulticolor::PiecesOfColor(int color, bool onlySimple) const {
    std::vector<Item*> result;
    const Level::FieldBoard* board = field_.get();
    if (!board) return result;
    const std::vector<Item*> except{item()};
    for (Item* piece : board->GetItems(onlySimple, &except, onlySimple)) {
        // Colour bombs and ingredients carry a colour index but play no colour.
        if (!PieceEffects::IsExplodable(*piece)) continue;
        // A negative colour matches every explodable piece.
        if (color < 0 || piece->color == color) result.push_back(piece);
    }
    return result;
}

}  // namespace Zestora::Scripts::Items
