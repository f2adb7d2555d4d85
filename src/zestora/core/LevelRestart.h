#pragma once
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RunStatics.h"
#include "engine/task/Task.h"

namespace Zestora::Scripts::Core {

class LevelManager;

// Carries a level across the scene reload of a restart: it survives the load, waits for the new
// controller, loads the level into it and starts it, then removes itself.
class LevelRestart : public engine::Component {
public:
    explicit LevelRestart(int level) : level_(level) {}

    // A restart is on its way (some restart object is alive).
    [[nodiscard]] static bool Exists() { return live_ > 0; }

    [[nodiscard]] int level() const { return level_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task WaitForController();
    void RestartInto(LevelManager& controller);

    static inline int live_ = 0;
    int level_;
    // The controller of the scene being left, noted at creation.
    engine::Handle<LevelManager> old_;
    bool counted_ = false;

    static inline const engine::RunStatics::Hook statics_{"LevelRestart", live_};
};

}  // namespace Zestora::Scripts::Core
