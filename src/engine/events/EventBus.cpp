/*
 * Maps event names to subscriber lists and forwards each call to the list of that name.
 * Subscribing creates a missing list; the other calls only look one up, so an unknown name is
 * ignored or counts as 0.
 */
#include "engine/events/EventBus.h"

#include <utility>

namespace engine {

SubscriptionId EventBus::Subscribe(std::string_view name, Handler handler) {
    return ListFor(name).Add(std::move(handler));
}

Subscription EventBus::SubscribeScoped(std::string_view name, Handler handler) {
    return ListFor(name).Subscribe(std::move(handler));
}

// Ids are numbered separately in each list, so an id is meaningful only with the name it was
// subscribed under.
void EventBus::Unsubscribe(std::string_view name, SubscriptionId id) {
    auto it = lists_.find(name);
    if (it != lists_.end()) it->second.Remove(id);
}

void EventBus::Emit(std::string_view name) const {
    if (const List* list = Find(name)) list->Raise();
}

std::size_t EventBus::Count(std::string_view name) const {
    const List* list = Find(name);
    return list ? list->Count() : 0;
}

void EventBus::Clear() {
    // Clearing each list first keeps a Raise that is under way from calling anything further.
    for (auto& [name, list] : lists_) list.Clear();
    lists_.clear();
}

EventBus::List& EventBus::ListFor(std::string_view name) {
    auto it = lists_.find(name);
    // The string key is built only on a miss, and the list is constructed in place because it
    // cannot be copied or moved.
    if (it == lists_.end()) it = lists_.try_emplace(std::string(name)).first;
    return it->second;
}

const EventBus::List* EventBus::Find(std::string_view name) const {
    auto it = lists_.find(name);
    return it == lists_.end() ? nullptr : &it->second;
}

}  // namespace engine
