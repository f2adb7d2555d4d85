#pragma once
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/task/Waits.h"

namespace engine {
class Engine;
}
namespace Zestora::Scripts::Items {
class Item;
}

namespace Zestora::Scripts::Level {

class FieldBoard;

// Waits while a piece of the field, as it was at creation, is still destroying. Once more than
// a second has passed, the pieces still marked are taken off the board at once (without score),
// so a stuck destruction never holds a turn.
class WaitWhileDestroying : public engine::WaitCondition {
public:
    static constexpr double kRescueSeconds = 1.0;

    // The controller's active field.
    WaitWhileDestroying();
    explicit WaitWhileDestroying(FieldBoard* field);

    [[nodiscard]] bool KeepWaiting() override;

private:
    std::vector<engine::Handle<Items::Item>> items_;
    engine::Engine* engine_ = nullptr;
    double created_ = 0;
};

}  // namespace Zestora::Scripts::Level
