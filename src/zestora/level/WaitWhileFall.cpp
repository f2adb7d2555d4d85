#include "zestora/level/WaitWhileFall.h"

#include "engine/core/GameObject.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/FieldGravity.h"

namespace Zestora::Scripts::Level {
namespace {

bool FallingAndShown(const Items::Item& item) {
    return item.falling && item.gameObject().activeInHierarchy();
}

}  // namespace

WaitWhileFall::WaitWhileFall(bool generate)
    : WaitWhileFall(Core::LevelManager::THIS ? Core::LevelManager::THIS->field() : nullptr, generate) {}

WaitWhileFall::WaitWhileFall(FieldBoard* field, bool generate) : generate_(generate) {
    if (!field) return;
    field_ = field->handle<FieldBoard>();
    for (Items::Item* item : field->GetItems(false, nullptr, false))
        items_.push_back(item->handle<Items::Item>());
    if (auto* gravity = field->gameObject().GetComponent<FieldGravity>())
        gravity_ = gravity->handle<FieldGravity>();
}

bool WaitWhileFall::KeepWaiting() {
    for (const auto& handle : items_)
        if (const Items::Item* item = handle.get(); item && FallingAndShown(*item)) return true;
    if (!generate_) return false;
    if (const FieldBoard* field = field_.get()) {
        for (const Items::Item* item : field->GetItems(false, nullptr, false))
            if (FallingAndShown(*item)) return true;
    }
    const FieldGravity* gravity = gravity_.get();
    return gravity && gravity->isActiveAndEnabled() && gravity->WouldMove();
}

}  // namespace Zestora::Scripts::Level
