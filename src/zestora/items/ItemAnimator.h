#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Zestora::Scripts::Items {

// The animation player of a piece: records the named triggers it was given, so the board runs
// without drawing and a later renderer can play them.
struct ItemAnimator {
    std::vector<std::string> triggers;
    bool enabled = true;

    void SetTrigger(std::string_view name) { triggers.emplace_back(name); }
    [[nodiscard]] bool WasTriggered(std::string_view name) const {
        for (const auto& t : triggers)
            if (t == name) return true;
        return false;
    }
};

}  // namespace Zestora::Scripts::Items
