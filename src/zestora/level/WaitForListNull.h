#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/task/Waits.h"

namespace Zestora::Scripts::Level {

// Waits while an object of the list still exists.
class WaitForListNull : public engine::WaitCondition {
public:
    explicit WaitForListNull(const std::vector<engine::GameObject*>& objects);

    [[nodiscard]] bool KeepWaiting() override;

private:
    std::vector<engine::Handle<engine::GameObject>> objects_;
};

}  // namespace Zestora::Scripts::Level
