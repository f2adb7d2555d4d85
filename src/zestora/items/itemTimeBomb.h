#pragma once
#include <string>

#include "engine/events/Subscription.h"
#include "zestora/items/ItemKind.h"

namespace Zestora::Scripts::Items {

// Kind component of a piece with a move countdown. It matches like a plain piece of its colour
// (a match defuses it). Enabled during level preparation, or the first time it is enabled on a
// field, it takes its start value from the field's `bombTimer`; each turn end on its field takes
// one off, never below 0, and the level is lost (BombFailed) when a bomb shows 0.
class itemTimeBomb : public ItemKind {
public:
    int timer = 0;
    int startTimer = 0;
    // The number shown on the piece.
    std::string timerLabel;

    [[nodiscard]] bool Handles(ItemsTypes type) const override { return type == ItemsTypes::TimeBomb; }
    void OnEnable() override;
    void OnDisable() override;
    void OnTurnEnd();
    // Swapped with a special piece it plays like a plain piece: the special piece plays the pair.
    void Check(Item* item1, Item* item2) override;

private:
    engine::Subscription turnEnd_;
    bool timerTaken_ = false;
};

}  // namespace Zestora::Scripts::Items
