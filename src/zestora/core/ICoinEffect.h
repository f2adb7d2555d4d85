#pragma once
#include <functional>

#include "engine/core/RunStatics.h"

namespace engine {
class GameObject;
}

namespace Zestora::Scripts::Core {

// The flying-coin effect of the level-complete popup.
class ICoinEffect {
public:
    static inline ICoinEffect* instance = nullptr;
    virtual ~ICoinEffect() = default;

    // Flies `count` coins from `from` to `to` under `parent`; `coinNumChange` is told 0 when the
    // first coin arrives and 1 when the last one has.
    virtual void PlayByCondition(engine::GameObject& from, engine::GameObject& to, engine::GameObject& parent,
                                 int count, std::function<void(int)> coinNumChange) = 0;

private:
    static inline const engine::RunStatics::Hook statics_{"ICoinEffect", instance};
};

}  // namespace Zestora::Scripts::Core
