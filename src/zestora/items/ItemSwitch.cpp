// Drag and swap of a piece: the drag picks a neighbour, the swap glides both pieces, and then
// either stands (costing a move and handing over to the resolution loop) or glides back.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/task/Waits.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/items/ItemIngredient.h"
#include "zestora/level/BoostIcon.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/LevelData.h"
#include "zestora/level/Square.h"
#include "zestora/level/WaitWhileDestroyPipeline.h"
#include "zestora/system/combiner/Combine.h"

namespace Zestora::Scripts::Items {
namespace {

using Core::LevelManager;
using Level::BoostType;
using Level::Square;
using System::Combiner::Combine;

// Lifted pieces glide above the board: the dragged one highest, the other one a little lower.
constexpr float kDraggedLift = 0.3f;
constexpr float kOtherLift = 0.2f;

bool IsSpecial(ItemsTypes type) {
    return type == ItemsTypes::MULTICOLOR || type == ItemsTypes::MARMALADE || type == ItemsTypes::PACKAGE ||
           type == ItemsTypes::VERTICAL_STRIPED || type == ItemsTypes::HORIZONTAL_STRIPED;
}

BoostType ActiveBoostType(const LevelManager& controller) {
    const Level::BoostIcon* icon = controller.ActivatedBoost();
    return icon ? icon->type : BoostType::None;
}

// "Towards the camera": the view looks along +z, so nearer objects have a smaller z.
engine::Vector3 Lifted(engine::Vector3 position, float lift) {
    return {position.x, position.y, position.z - lift};
}

void PlaySound(engine::Engine& engine, const char* clip) {
    if (const engine::AudioClip* c = engine.audio().FindClip(clip)) engine.audio().PlayOneShot(*c);
}

// Puts each piece on the other's square, updating both links of both pieces.
void Exchange(Item& a, Item& b) {
    Square* squareA = a.square;
    Square* squareB = b.square;
    a.square = squareB;
    b.square = squareA;
    if (squareA) squareA->item = &b;
    if (squareB) squareB->item = &a;
}

// A swap can bring an ingredient onto the bottom row without any fall; levels that collect
// ingredients look at the bottom row again.
void CheckBottomRow(LevelManager& controller) {
    const auto& targets = controller.levelData.TargetCounters;
    const bool collects = std::any_of(targets.begin(), targets.end(), [](const Level::TargetCounter& t) {
        return t.collectingAction == Level::CollectingTypes::ReachBottom;
    });
    Level::FieldBoard* board = controller.field();
    if (!collects || !board) return;
    for (Item* piece : board->GetItems(false, nullptr, true))
        if (piece->currentType == ItemsTypes::INGREDIENT)
            if (auto* ingredient = piece->gameObject().GetComponent<ItemIngredient>())
                ingredient->CheckBottom();
}

// The two pieces' pair effect started nothing: no resolution runs and neither piece goes off.
bool PairDidNothing(const LevelManager& controller, const Item& a, const Item& b) {
    return !controller.findMatchesStarted && !a.destroying && !b.destroying;
}

// NOTE: a time bomb has no pair effect, yet with a striped or wrapped piece the swap stands
// without a match. That piece goes off on its own and the loop resolves the board; otherwise the
// move would be spent on nothing and the drag's input lock never released.
void SetOffAlone(LevelManager& controller, Item& a, Item& b) {
    for (Item* piece : {&a, &b})
        if (IsSpecial(piece->currentType) && !piece->destroying)
            piece->DestroyItem(true, true, nullptr, false, false);
    controller.FindMatches();
}

}  // namespace

void Item::Update() {
    // Only a dragged piece has work here; the press that starts a drag brings it back.
    if (!dragThis) {
        PauseUpdate();
        return;
    }
    const LevelManager* controller = LevelManager::THIS;
    if (controller && controller->findMatchesStarted) return;
    deltaPos = mousePos - GetMousePosition();
    if (switchDirection == engine::Vector3{}) SwitchDirection(deltaPos);
}

void Item::SwitchDirection(engine::Vector3 delta) {
    if (delta.xy().Magnitude() <= kDragThreshold) return;
    LevelManager* controller = LevelManager::THIS;
    if (controller) controller->DragBlocked(true);
    switchItem = nullptr;
    neighborSquare = nullptr;
    // `delta` points from the pointer back to the press, so the pointer moved along -delta.
    engine::Vector2 side{};
    if (std::fabs(delta.x) > std::fabs(delta.y)) {
        side = {delta.x < 0 ? 1.f : -1.f, 0};
    } else if (std::fabs(delta.y) > std::fabs(delta.x)) {
        side = {0, delta.y < 0 ? 1.f : -1.f};
    }
    if (square && side != engine::Vector2{}) {
        switchDirection = engine::Vector3(side);
        neighborSquare = square->GetOpenNeighbour(side);
        switchItem = neighborSquare ? neighborSquare->item : nullptr;
    }
    if (switchItem && switchItem->square && switchItem->square->GetSubSquare()->CanGoOut() && controller) {
        if (controller->onSwap) controller->onSwap(*square, *neighborSquare);
        controller->StartTask(Switching());
    } else {
        ResetDrag();
    }
}

void Item::ResetDrag() {
    dragThis = false;
    switchDirection = {};
    neighborSquare = nullptr;
    switchItem = nullptr;
    if (LevelManager* controller = LevelManager::THIS) controller->SetDragBlockedNoRelease(false);
}

bool Item::IsSwitchBonus() const {
    const Item* other = switchItem;
    if (!other) return false;
    const bool oneBomb =
        currentType == ItemsTypes::MULTICOLOR || other->currentType == ItemsTypes::MULTICOLOR;
    if (oneBomb && (Combinable || other->Combinable)) return true;
    if (currentType == ItemsTypes::MULTICOLOR && other->currentType == ItemsTypes::MULTICOLOR) return true;
    return currentType != ItemsTypes::NONE && other->currentType != ItemsTypes::NONE &&
           currentType != ItemsTypes::INGREDIENT && other->currentType != ItemsTypes::INGREDIENT &&
           Combinable && other->Combinable;
}

bool Item::ContainsBoth(ItemsTypes a, ItemsTypes b) const {
    if (!switchItem) return false;
    const ItemsTypes mine = currentType;
    const ItemsTypes theirs = switchItem->currentType;
    return (mine == a && theirs == b) || (mine == b && theirs == a);
}

bool Item::NotContainsBoth(ItemsTypes a, ItemsTypes b) const {
    return currentType != a && (!switchItem || switchItem->currentType != b);
}

void Item::BonusesAnimation(Item* item1, Item* item2) {
    // Two special pieces meeting play their pairing animation; plain swaps have none.
    if (!item1 || !item2) return;
    if (item1->currentType == ItemsTypes::NONE || item2->currentType == ItemsTypes::NONE) return;
    item1->anim.SetTrigger("bonus");
    item2->anim.SetTrigger("bonus");
}

void Item::CheckAndChangeTypes() {
    const LevelManager* controller = LevelManager::THIS;
    if (!controller || controller->gameStatus() != Core::GameState::Playing) return;
    Level::FieldBoard* board = GetField();
    if (!board) board = controller->field();
    if (!board) return;
    for (Item* piece : board->GetItems(false, nullptr, false))
        if (piece->nextType != ItemsTypes::NONE) piece->ChangeType();
}

engine::Task Item::Switching() {
    LevelManager* controller = LevelManager::THIS;
    // The pieces may leave the board while the swap glides (a blast elsewhere); every step after a
    // wait checks them through handles.
    const engine::Handle<Item> self = handle<Item>();
    if (switchDirection == engine::Vector3{} || !neighborSquare || !switchItem || !controller) {
        ResetDrag();
        co_return;
    }
    const engine::Handle<Item> otherRef = switchItem->handle<Item>();
    Item* other = switchItem;
    engine::Engine& eng = engine();

    const engine::Vector3 startPos = transform().position();
    const engine::Vector3 targetPos = neighborSquare->transform().position();
    Exchange(*this, *other);

    std::vector<Combine> combines = GetMatchesAround();
    {
        std::vector<Combine> more = other->GetMatchesAround();
        combines.insert(combines.end(), more.begin(), more.end());
    }

    const bool bombInPair =
        currentType == ItemsTypes::MULTICOLOR || other->currentType == ItemsTypes::MULTICOLOR;
    // Glides both pieces one physics step at a time; `back` runs the same path in reverse.
    auto glide = [](engine::Engine& e, engine::Handle<Item> dragged, engine::Handle<Item> partner,
                    engine::Vector3 from, engine::Vector3 to, bool onlyDragged, bool back) -> engine::Task {
        const double start = e.clock().fixedTime();
        for (;;) {
            const double progress = (e.clock().fixedTime() - start) * kSwitchSpeed;
            const float t = static_cast<float>(std::clamp(progress, 0.0, 1.0));
            const float k = back ? 1.f - t : t;
            if (Item* d = dragged.get())
                d->transform().position(engine::Vector3::Lerp(from, Lifted(to, kDraggedLift), k));
            if (Item* p = partner.get(); p && !onlyDragged)
                p->transform().position(engine::Vector3::Lerp(Lifted(to, kOtherLift), from, k));
            if (progress >= 1.0) break;
            co_await engine::FixedStep{};
        }
        // The lift is only for the glide: the pieces come to rest flat on their squares.
        if (Item* d = dragged.get()) d->transform().position(back ? from : to);
        if (Item* p = partner.get(); p && !onlyDragged) p->transform().position(back ? to : from);
    };
    co_await glide(eng, self, otherRef, startPos, targetPos, bombInPair, false);
    if (!self.get() || !otherRef.get()) {
        if (Item* me = self.get()) me->ResetDrag();
        co_return;
    }

    const bool noMatch = combines.empty();
    const bool freeMove = ActiveBoostType(*controller) == BoostType::FreeMove;
    const bool bombWithUnmovable = ContainsBoth(ItemsTypes::MULTICOLOR, ItemsTypes::INGREDIENT) ||
                                   ContainsBoth(ItemsTypes::MULTICOLOR, ItemsTypes::SPIRAL) ||
                                   ContainsBoth(ItemsTypes::MULTICOLOR, ItemsTypes::ShuiPingZi);
    const bool twoTimeBombs =
        currentType == ItemsTypes::TimeBomb && other->currentType == ItemsTypes::TimeBomb;
    const bool specialInPair = IsSpecial(currentType) || IsSpecial(other->currentType);
    const bool reversed = (noMatch && !IsSwitchBonus() && !freeMove && !bombInPair) || bombWithUnmovable ||
                          (twoTimeBombs && noMatch) ||
                          (noMatch && specialInPair && (!CombinableWithBonus || !other->CombinableWithBonus));

    if (reversed) {
        Exchange(*this, *other);
        PlaySound(eng, "wrongMatch");
        co_await glide(eng, self, otherRef, startPos, targetPos, bombInPair, true);
        if (Item* me = self.get()) me->ResetDrag();
        co_return;
    }

    if (!freeMove) {
        controller->SpendMove();
    } else {
        controller->ActivatedBoost(nullptr);
    }
    controller->lastDraggedItem = self;
    controller->lastSwitchedItem = otherRef;

    BonusesAnimation(this, other);
    if (controller->StopFall()) co_await engine::While([controller] { return controller->StopFall(); });
    if (!self.get() || !otherRef.get()) {
        // The swap stood: the loop resolves what the blast that took a piece left, and its end
        // releases the drag's input lock.
        controller->FindMatches();
        co_return;
    }
    Check(this, other);

    // The special piece of each combination goes to whichever swapped piece shares its colour.
    // NOTE: when that piece is itself a special piece it goes off with the run (a longer run must
    // not give less than a run of three), so the new one forms on the next plain piece of the run.
    for (const Combine& combine : combines) {
        if (combine.nextType == ItemsTypes::NONE) continue;
        Item* swapped = color == combine.color ? this : other->color == combine.color ? other : nullptr;
        if (!swapped) continue;
        if (Item* chosen = ChooseForNextType(combine.items, swapped)) {
            chosen->NextType(combine.nextType);
            chosen->SpareFrom(combine.items);
        }
    }

    const bool bonusPair = currentType != ItemsTypes::NONE && other->currentType != ItemsTypes::NONE &&
                           CombinableWithBonus && other->CombinableWithBonus;
    if (bonusPair && PairDidNothing(*controller, *this, *other)) SetOffAlone(*controller, *this, *other);
    if (!bonusPair) {
        std::vector<Item*> matched;
        for (const Combine& combine : combines)
            for (Item* piece : combine.items)
                if (piece && std::find(matched.begin(), matched.end(), piece) == matched.end())
                    matched.push_back(piece);
        if (!matched.empty()) PlaySound(eng, "match");
        // The destructions start as the wait is made, so the loop's first pass already sees them.
        Level::WaitWhileDestroyPipeline destructions(matched);
        controller->FindMatches();
        co_await destructions;
    }
    CheckBottomRow(*controller);
    if (Item* me = self.get()) me->CheckAndChangeTypes();
}

}  // namespace Zestora::Scripts::Items
