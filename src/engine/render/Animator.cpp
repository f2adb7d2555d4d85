/*
 * Turns a named trigger into a count, an optional state change and a round of callbacks. A trigger
 * needs no registration: without hooks or a transition it is still counted and reported to
 * onAnyTrigger.
 */
#include "engine/render/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

Subscription Animator::OnTrigger(std::string_view trigger, std::function<void()> handler) {
    auto it = hooks_.find(trigger);
    if (it == hooks_.end())
        it = hooks_.emplace(std::string(trigger), std::make_unique<SubscriberList<>>()).first;
    return it->second->Subscribe(std::move(handler));
}

void Animator::SetTrigger(std::string_view trigger) {
    if (!isActiveAndEnabled()) {
        Log("animator: trigger \"" + std::string(trigger) + "\" ignored on inactive " + gameObject().name());
        return;
    }
    // onAnyTrigger gets this local copy, so the name stays right even if a hook sets another
    // trigger and overwrites lastTrigger_.
    const std::string name(trigger);
    lastTrigger_ = name;
    ++counts_[name];
    // The transition comes before the hooks, so a hook already sees the new state().
    if (auto it = transitions_.find(trigger); it != transitions_.end()) Play(it->second);
    if (auto it = hooks_.find(trigger); it != hooks_.end()) it->second->Raise();
    onAnyTrigger.Raise(name);
}

void Animator::AddTransition(std::string_view trigger, std::string_view state) {
    transitions_[std::string(trigger)] = std::string(state);
}

void Animator::Play(std::string_view state) {
    state_ = std::string(state);
    onStateEntered.Raise(state_);
}

int Animator::TriggerCount(std::string_view trigger) const {
    auto it = counts_.find(trigger);
    return it == counts_.end() ? 0 : it->second;
}

}  // namespace engine
