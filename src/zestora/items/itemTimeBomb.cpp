#include "zestora/items/itemTimeBomb.h"

#include <algorithm>
#include <string>

#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"

namespace Zestora::Scripts::Items {

void itemTimeBomb::OnEnable() {
    auto* controller = Core::LevelManager::THIS;
    if (controller && controller->gameStatus() == Core::GameState::PrepareGame) {
        Item* self = item();
        Level::FieldBoard* field = self ? self->GetField() : nullptr;
        if (field) timer = startTimer = field->fieldData.bombTimer;
    }
    timerLabel = std::to_string(timer);
    turnEnd_ = Core::LevelManager::OnTurnEnd.Subscribe([this] { OnTurnEnd(); });
}

void itemTimeBomb::OnDisable() {
    turnEnd_.Reset();
}

void itemTimeBomb::OnTurnEnd() {
    timer = std::max(0, timer - 1);
    timerLabel = std::to_string(timer);
}

}  // namespace Zestora::Scripts::Items
