#pragma once
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/task/Waits.h"

namespace Zestora::Scripts::Items {
class Item;
}

namespace Zestora::Scripts::Level {

class FieldBoard;
class FieldGravity;

// Waits while a piece of the field, as it was at creation, is falling (pieces that are gone or
// hidden do not count). With `generate` it also waits for the refill: for the pieces that enter
// meanwhile and while the field's gravity still has something to move.
class WaitWhileFall : public engine::WaitCondition {
public:
    // The controller's active field.
    explicit WaitWhileFall(bool generate);
    WaitWhileFall(FieldBoard* field, bool generate);

    [[nodiscard]] bool KeepWaiting() override;

private:
    std::vector<engine::Handle<Items::Item>> items_;
    engine::Handle<FieldBoard> field_;
    engine::Handle<FieldGravity> gravity_;
    bool generate_ = false;
};

}  // namespace Zestora::Scripts::Level
