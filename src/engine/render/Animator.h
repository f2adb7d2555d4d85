#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/events/SubscriberList.h"
#include "engine/events/Subscription.h"

namespace engine {

// An animation controller reduced to its hooks: SetTrigger("Show") runs whatever was hooked to
// "Show" (usually a tween), and moves to the state a transition names for that trigger, if any.
// A trigger set while the animator is inactive is ignored, with a log line.
class Animator : public Component {
public:
    // Runs handler each time the trigger is set, until the subscription ends.
    [[nodiscard]] Subscription OnTrigger(std::string_view trigger, std::function<void()> handler);
    // Every trigger, with its name, after its own hooks.
    SubscriberList<const std::string&> onAnyTrigger;
    // Each state entered, with its name.
    SubscriberList<const std::string&> onStateEntered;

    void SetTrigger(std::string_view trigger);
    // Setting `trigger` (from any state) enters `state`.
    void AddTransition(std::string_view trigger, std::string_view state);
    void Play(std::string_view state);

    [[nodiscard]] const std::string& state() const { return state_; }
    [[nodiscard]] const std::string& lastTrigger() const { return lastTrigger_; }
    [[nodiscard]] int TriggerCount(std::string_view trigger) const;

private:
    std::map<std::string, std::unique_ptr<SubscriberList<>>, std::less<>> hooks_;
    std::map<std::string, std::string, std::less<>> transitions_;
    std::map<std::string, int, std::less<>> counts_;
    std::string state_;
    std::string lastTrigger_;
};

}  // namespace engine
