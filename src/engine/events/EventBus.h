#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/events/SubscriberList.h"
#include "engine/events/Subscription.h"

namespace engine {

// Named events without arguments. Emit runs the handlers inside the call, in subscription order; a
// handler may emit other events, subscribe or unsubscribe.
class EventBus {
public:
    using Handler = std::function<void()>;

    EventBus() = default;
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    SubscriptionId Subscribe(std::string_view name, Handler handler);
    // Ends with the returned object (or with the bus, whichever goes first).
    [[nodiscard]] Subscription SubscribeScoped(std::string_view name, Handler handler);
    void Unsubscribe(std::string_view name, SubscriptionId id);

    void Emit(std::string_view name) const;

    [[nodiscard]] std::size_t Count(std::string_view name) const;
    void Clear();

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using List = SubscriberList<>;

    List& ListFor(std::string_view name);
    [[nodiscard]] const List* Find(std::string_view name) const;

    // NOTE: entries are never erased outside Clear(), and map nodes do not move on rehash, so a
    // list stays put while it is being raised.
    std::unordered_map<std::string, List, NameHash, std::equal_to<>> lists_;
};

}  // namespace engine
