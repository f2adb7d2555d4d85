#pragma once
#include "engine/core/Component.h"

namespace Zestora::Scripts::Blocks {

// Holds falling while it exists: it joins the controller's `_stopFall` list when it starts and
// leaves it when destroyed; disabling it destroys its object.
class GameBlocker : public engine::Component {
public:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool listed_ = false;
};

}  // namespace Zestora::Scripts::Blocks
