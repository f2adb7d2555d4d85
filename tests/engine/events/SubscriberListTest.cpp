/*
 * Exercises how a subscriber list behaves when its handlers change it in the middle of a raise.
 * Handlers capture the list and a log of calls by reference, so one handler can add, remove,
 * clear, raise again or destroy the list while the raise that called it is still on the stack. The
 * log then shows which handlers ran and in what order. The rule checked throughout is that
 * removals take effect at once, while additions wait for the next outer raise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/events/SubscriberList.h"

namespace {

using engine::SubscriberList;
using engine::Subscription;
using engine::SubscriptionId;

TEST(SubscriberList, RaisesInSubscriptionOrderWithArguments) {
    SubscriberList<int, const std::string&> list;
    std::vector<std::string> calls;
    list += [&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); };
    list.Add([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    list += [&](int n, const std::string& s) { calls.push_back("c" + std::to_string(n) + s); };
    list.Raise(7, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a7x", "b7x", "c7x"}));
    EXPECT_EQ(list.Count(), 3u);
}

TEST(SubscriberList, EmptyRaiseAndClearDoNothing) {
    SubscriberList<> list;
    list.Raise();
    int calls = 0;
    list += [&] { ++calls; };
    list.Clear();
    list.Raise();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(list.Empty());
    // A null handler is refused: the id that comes back is 0 and the count stays at zero.
    EXPECT_EQ(list.Add(nullptr), 0u);
    EXPECT_EQ(list.Count(), 0u);
}

TEST(SubscriberList, RemovedDuringRaiseAreSkippedIfNotYetRun) {
    SubscriberList<> list;
    std::vector<int> calls;
    // Both ids are declared before the handlers because the second handler captures them by
    // reference. It reads the value of third that is assigned after that handler was added.
    SubscriptionId first = 0, third = 0;
    first = list.Add([&] { calls.push_back(1); });
    list.Add([&] {
        calls.push_back(2);
        list.Remove(first);  // already ran
        list.Remove(third);  // has not run yet
    });
    third = list.Add([&] { calls.push_back(3); });
    list.Add([&] { calls.push_back(4); });
    list.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 4}));
    // Four handlers were added and two removed during the raise, so two remain.
    EXPECT_EQ(list.Count(), 2u);
    calls.clear();
    list.Raise();
    EXPECT_EQ(calls, (std::vector<int>{2, 4}));
}

TEST(SubscriberList, HandlerMayRemoveItselfAndClearTheList) {
    SubscriberList<> list;
    std::vector<int> calls;
    SubscriptionId self = 0;
    self = list.Add([&] {
        calls.push_back(1);
        list.Remove(self);
        list.Clear();
    });
    list.Add([&] { calls.push_back(2); });
    list.Raise();
    // The second raise finds an empty list, so the log still holds the single 1 from the first.
    list.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST(SubscriberList, AddedDuringRaiseWaitForTheNextRaise) {
    SubscriberList<> list;
    std::vector<int> calls;
    list.Add([&] {
        calls.push_back(1);
        // Enough additions to force the storage to grow while this handler is running.
        for (int i = 0; i < 100; ++i) list.Add([&] { calls.push_back(2); });
    });
    list.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    list.Raise();
    // The second raise runs the original handler and the 100 added during the first, which makes
    // 101. The 100 that the original handler adds again this time are not run yet.
    EXPECT_EQ(calls.size(), 101u);
}

TEST(SubscriberList, NestedRaiseSeesTheSameHandlers) {
    SubscriberList<int> list;
    std::vector<int> calls;
    list.Add([&](int depth) {
        calls.push_back(depth);
        if (depth == 0) list.Raise(1);
    });
    list.Add([&](int depth) { calls.push_back(10 + depth); });
    list.Raise(0);
    // The outer raise logs 0, then the nested raise runs both handlers and logs 1 and 11, then the
    // outer raise goes on to its second handler and logs 10.
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 11, 10}));
}

TEST(SubscriberList, SubscriptionRemovesOnDestructionAndSurvivesTheList) {
    auto list = std::make_unique<SubscriberList<>>();
    int calls = 0;
    {
        Subscription scoped = list->Subscribe([&] { ++calls; });
        EXPECT_TRUE(scoped.Active());
        Subscription moved = std::move(scoped);
        // Moving hands over the duty to unsubscribe, so the end of the scope removes the handler
        // through moved alone.
        EXPECT_FALSE(scoped.Active());
        list->Raise();
    }
    list->Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(list->Count(), 0u);

    Subscription outlives = list->Subscribe([&] { ++calls; });
    list.reset();
    EXPECT_FALSE(outlives.Active());
    outlives.Reset();  // must not touch the destroyed list
}

TEST(SubscriberList, HandlerMayDestroyTheListItRunsIn) {
    auto list = std::make_unique<SubscriberList<>>();
    std::vector<int> calls;
    list->Add([&] {
        calls.push_back(1);
        // Destroys the list, and with it the handlers it holds, while Raise is still running;
        // Raise must then stop without calling the second handler.
        list.reset();
    });
    list->Add([&] { calls.push_back(2); });
    list->Raise();
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(calls, (std::vector<int>{1}));
}

}  // namespace
