#pragma once
#include "engine/core/Component.h"
#include "engine/task/Task.h"

namespace Zestora::Scripts::Items {

class Item;

// The timed explosion of a wrapped piece: the piece waits on its square, then blows up the 3 × 3
// block around it and leaves the board.
class ItemDestroyAnimation : public engine::Component {
public:
    // The piece on this object.
    Item* item = nullptr;
    // The explosion has begun; a piece explodes once.
    bool started = false;

    static constexpr float kFuseSeconds = 0.35f;
    static constexpr const char* kEffectPath = "Templates/Effects/_ExplosionAround";

    void DestroyPackage(Item* item1);

private:
    engine::Task Explode(Item* piece);
};

}  // namespace Zestora::Scripts::Items
