/*
 * Decides on each check whether a field is still in motion. The constructor stores handles to the
 * pieces present, to the field and to its gravity. KeepWaiting looks for falling pieces first and
 * asks the gravity only when none is found.
 */
#include "zestora/level/WaitWhileFall.h"

#include "engine/core/GameObject.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/FieldGravity.h"
#include "zestora/level/Square.h"

namespace Zestora::Scripts::Level {
namespace {

bool FallingAndShown(const Items::Item& item) {
    return item.falling && item.gameObject().activeInHierarchy();
}

}  // namespace

WaitWhileFall::WaitWhileFall(bool generate)
    : WaitWhileFall(Core::LevelManager::THIS ? Core::LevelManager::THIS->field() : nullptr, generate) {}

WaitWhileFall::WaitWhileFall(FieldBoard* field, bool generate) : generate_(generate) {
    // Without a field all handles stay empty, so the first check ends the wait.
    if (!field) return;
    field_ = field->handle<FieldBoard>();
    for (Items::Item* item : field->GetItems(false, nullptr, false))
        items_.push_back(item->handle<Items::Item>());
    if (auto* gravity = field->gameObject().GetComponent<FieldGravity>())
        gravity_ = gravity->handle<FieldGravity>();
}

bool WaitWhileFall::KeepWaiting() {
    // The field's pieces are read in place first: while anything falls, that answers at once.
    if (const FieldBoard* field = generate_ ? field_.get() : nullptr) {
        // Reading the squares anew finds pieces that entered after creation, which items_ cannot
        // contain.
        for (const Square* square : field->squaresArray)
            if (square && square->item && FallingAndShown(*square->item)) return true;
    }
    for (const auto& handle : items_)
        if (const Items::Item* item = handle.get(); item && FallingAndShown(*item)) return true;
    if (!generate_) return false;
    const FieldGravity* gravity = gravity_.get();
    // Nothing is falling here, but gravity may be between two steps; without this question the
    // wait could end before the refill does. A missing or disabled gravity does not hold it.
    return gravity && gravity->isActiveAndEnabled() && gravity->WouldMove();
}

}  // namespace Zestora::Scripts::Level
