#include "zestora/level/WaitWhileDestroying.h"

#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/items/ItemKind.h"
#include "zestora/level/FieldBoard.h"

namespace Zestora::Scripts::Level {

WaitWhileDestroying::WaitWhileDestroying()
    : WaitWhileDestroying(Core::LevelManager::THIS ? Core::LevelManager::THIS->field() : nullptr) {}

WaitWhileDestroying::WaitWhileDestroying(FieldBoard* field) {
    if (!field) return;
    engine_ = &field->engine();
    created_ = engine_->clock().time();
    // Every piece of the field, also those that already left their square on the way out.
    for (Items::Item* item : field->pieces())
        if (!item->destroyPending()) items_.push_back(item->handle<Items::Item>());
}

bool WaitWhileDestroying::KeepWaiting() {
    if (!engine_) return false;
    const bool late = engine_->clock().time() - created_ > kRescueSeconds;
    int rescued = 0;
    for (const auto& handle : items_) {
        Items::Item* item = handle.get();
        if (!item || !item->destroying) continue;
        if (!late) return true;
        // A kind that ends its piece itself (a colour bomb working through its targets) is not stuck.
        if (const Items::ItemKind* kind = item->GetKind(); kind && kind->KeepsPieceOnDestroy()) continue;
        item->destroying = false;
        item->EndDestroy(false);
        ++rescued;
    }
    if (rescued > 0)
        engine::Log("WaitWhileDestroying: " + std::to_string(rescued) +
                    " piece(s) stuck in destruction removed");
    return false;
}

}  // namespace Zestora::Scripts::Level
