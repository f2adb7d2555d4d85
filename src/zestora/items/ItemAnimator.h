#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zestora::Scripts::Items {

// The animation player of a piece: records the named triggers it was given, so the board runs
// without drawing and a later renderer can play them.
struct ItemAnimator {
    std::vector<std::string> triggers;
    bool enabled = true;

    // Named bool parameters of the animation controller (e.g. "package_idle"), last value kept.
    std::vector<std::pair<std::string, bool>> bools;

    void SetTrigger(std::string_view name) { triggers.emplace_back(name); }
    void SetBool(std::string_view name, bool value) {
        for (auto& [key, on] : bools)
            if (key == name) {
                on = value;
                return;
            }
        bools.emplace_back(std::string(name), value);
    }
    // The stored value, or `fallback` when the parameter was never set.
    [[nodiscard]] bool GetBool(std::string_view name, bool fallback = false) const {
        for (const auto& [key, on] : bools)
            if (key == name) return on;
        return fallback;
    }
    [[nodiscard]] bool WasTriggered(std::string_view name) const {
        for (const auto& t : triggers)
            if (t == name) return true;
        return false;
    }
};

}  // namespace Zestora::Scripts::Items
