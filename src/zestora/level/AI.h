#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/task/Task.h"

namespace Zestora::Scripts::Items {
class Item;
}

namespace Zestora::Scripts::Level {

// The move finder: looks for a swap the player could make, hints it, and tells the controller
// when the still board has none. Its search cycles are frame tasks of this object.
// NOTE: a seam so far: a search cycle waits its first second and finds nothing to report; the
// search and the hints come with the move finder.
class AI : public engine::Component {
public:
    static inline AI* THIS = nullptr;

    bool allowShowTip = false;
    bool gotTip = false;

    // One search cycle (a frame task of this object).
    virtual engine::Task CheckPossibleCombines();
    // The pieces of marmalade pieces that form a match; empty when there is none.
    [[nodiscard]] virtual std::vector<Items::Item*> GetMarmaladeCombines();
    // Starts a search cycle as a task of this object.
    void StartSearch();

private:
    engine::InstanceSlot<AI> slot_{THIS, this};
};

}  // namespace Zestora::Scripts::Level
