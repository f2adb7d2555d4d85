#pragma once
#include "zestora/items/ItemKind.h"

namespace Zestora::Scripts::Items {

// Kind component of an ingredient: a piece that never matches and that no blast destroys. When it
// has come to rest on the bottom square of its column (no square of the field lies further along
// its fall direction), it is collected: it counts for the ReachBottom targets, flies to the target
// display and leaves the board, which then refills.
class ItemIngredient : public ItemKind {
public:
    // Seconds the collection flight takes.
    static constexpr float kFlightSeconds = 0.6f;

    [[nodiscard]] bool Handles(ItemsTypes type) const override { return type == ItemsTypes::INGREDIENT; }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Collects the ingredient when it rests at the bottom while the board is in play; true when it
    // was collected.
    bool CheckBottom();
    // The piece stands where nothing of the field lies further along its square's fall direction.
    [[nodiscard]] bool AtBottom() const;
};

}  // namespace Zestora::Scripts::Items
