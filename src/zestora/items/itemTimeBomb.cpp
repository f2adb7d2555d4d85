#include "zestora/items/itemTimeBomb.h"

#include <algorithm>
#include <string>

#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"

namespace Zestora::Scripts::Items {

void itemTimeBomb::OnEnable() {
    auto* controller = Core::LevelManager::THIS;
    // NOTE: fields after the first are built once the state has moved on from PrepareGame; their
    // bombs would start at 0 and fail the level at the first check. A bomb therefore also takes the
    // field's clock the first time it is enabled on a field.
    Item* self = item();
    Level::FieldBoard* field = self ? self->GetField() : nullptr;
    const bool preparing = controller && controller->gameStatus() == Core::GameState::PrepareGame;
    if (field && (preparing || !timerTaken_)) {
        timer = startTimer = field->fieldData.bombTimer;
        timerTaken_ = true;
    }
    timerLabel = std::to_string(timer);
    turnEnd_ = Core::LevelManager::OnTurnEnd.Subscribe([this] { OnTurnEnd(); });
}

void itemTimeBomb::Check(Item* item1, Item* item2) {
    if (item2 && item2 != item1 && item2->currentType != ItemsTypes::NONE &&
        item2->currentType != ItemsTypes::TimeBomb)
        item2->Check(item2, item1);
}

void itemTimeBomb::OnDisable() {
    turnEnd_.Reset();
}

void itemTimeBomb::OnTurnEnd() {
    // Only the field being played counts turns; a bomb waiting on a later field keeps its clock.
    const auto* controller = Core::LevelManager::THIS;
    const Item* self = item();
    if (controller && controller->field() && self && self->GetField() &&
        controller->field() != self->GetField())
        return;
    timer = std::max(0, timer - 1);
    timerLabel = std::to_string(timer);
}

}  // namespace Zestora::Scripts::Items
