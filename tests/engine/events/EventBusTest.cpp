/*
 * Exercises a bus that calls handlers by event name, in the order they subscribed and before Emit
 * returns. The harder cases change the bus from inside a running handler: emitting again,
 * unsubscribing, adding names and clearing. Scoped subscriptions are checked against both ends of
 * their life, their own and that of the bus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventBus.h"

namespace {

using engine::EventBus;
using engine::SubscriptionId;

TEST(EventBus, EmitRunsHandlersOfThatNameSynchronouslyInOrder) {
    EventBus bus;
    std::vector<std::string> calls;
    bus.Subscribe("moved", [&] { calls.push_back("moved-1"); });
    bus.Subscribe("won", [&] { calls.push_back("won"); });
    bus.Subscribe("moved", [&] { calls.push_back("moved-2"); });
    bus.Emit("moved");
    EXPECT_EQ(calls, (std::vector<std::string>{"moved-1", "moved-2"}));
    bus.Emit("nobody-listens");
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(bus.Count("moved"), 2u);
    EXPECT_EQ(bus.Count("nobody-listens"), 0u);
}

TEST(EventBus, HandlerMayEmitAnotherEventInsideTheCall) {
    EventBus bus;
    std::vector<std::string> calls;
    bus.Subscribe("outer", [&] {
        calls.push_back("outer-begin");
        bus.Emit("inner");
        calls.push_back("outer-end");
    });
    bus.Subscribe("inner", [&] { calls.push_back("inner"); });
    bus.Emit("outer");
    EXPECT_EQ(calls, (std::vector<std::string>{"outer-begin", "inner", "outer-end"}));
}

TEST(EventBus, HandlerMayUnsubscribeAndSubscribeNewNamesDuringEmit) {
    EventBus bus;
    std::vector<int> calls;
    // Declared ahead of the first handler, which captures it by reference; it gets its real id
    // below, before the first Emit.
    SubscriptionId later = 0;
    bus.Subscribe("tick", [&] {
        calls.push_back(1);
        bus.Unsubscribe("tick", later);
        // New names add map entries while "tick" is being raised.
        for (int i = 0; i < 64; ++i) bus.Subscribe("name" + std::to_string(i), [] {});
    });
    later = bus.Subscribe("tick", [&] { calls.push_back(2); });
    bus.Emit("tick");
    bus.Emit("tick");
    // The second handler is removed before its turn comes, so it never runs. The second Emit
    // unsubscribes the same id again, which must do no harm.
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
}

TEST(EventBus, ScopedSubscriptionEndsWithItsObjectOrWithTheBus) {
    int calls = 0;
    // Lives outside the block so that it outlasts the bus; its destructor must then not reach for
    // the bus.
    engine::Subscription survivor;
    {
        EventBus bus;
        {
            engine::Subscription scoped = bus.SubscribeScoped("ping", [&] { ++calls; });
            bus.Emit("ping");
        }
        bus.Emit("ping");
        EXPECT_EQ(calls, 1);
        survivor = bus.SubscribeScoped("ping", [&] { ++calls; });
        bus.Emit("ping");
    }
    // One call came from each subscription while it was active; the Emit between them found no
    // handler.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(survivor.Active());
}

TEST(EventBus, ClearDuringEmitStopsTheRest) {
    EventBus bus;
    std::vector<int> calls;
    bus.Subscribe("go", [&] {
        calls.push_back(1);
        // Also removes the handler that is running, so the second Emit below adds nothing either.
        bus.Clear();
    });
    bus.Subscribe("go", [&] { calls.push_back(2); });
    bus.Emit("go");
    bus.Emit("go");
    EXPECT_EQ(calls, (std::vector<int>{1}));
}

}  // namespace
