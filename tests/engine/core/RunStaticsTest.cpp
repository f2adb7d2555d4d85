/*
 * Checks the registry of static variables that are put back to their start values between runs. A
 * Hook registers a class's statics by name, ResetAll restores them, and the registry can also tell
 * whether it holds a given address. It separately notes the instance slots filled through
 * InstanceSlot, RegisterPersistent or Publish until the next ResetAll. This state is shared by the
 * whole process, so the tests reset it themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/PersistentInstance.h"
#include "engine/core/RunStatics.h"
#include "engine/events/SubscriberList.h"

namespace {

using engine::RunStatics;

// One static of every kind a hook knows, all away from their start values by the test.
struct Kinds {
    // Starts at a number other than zero, so that a reset to the start value can be told from a
    // reset to zero.
    static inline int counter = 7;
    static inline bool flag = false;
    static inline Kinds* THIS = nullptr;
    static inline std::function<void()> hook;
    static inline engine::SubscriberList<> changed;
    static inline std::optional<int> pending;
    static inline std::unique_ptr<int> cache;
    static inline std::vector<int> marked;
    static inline std::string name;

    // Must move every registered static off its start value, since the test first expects atStart
    // to be false for each. A static added to the hook needs a line here too.
    static void Dirty() {
        counter = 99;
        flag = true;
        // Static, so that THIS does not dangle once the function returns.
        static Kinds one;
        THIS = &one;
        hook = [] {};
        changed.Add([] {});
        pending = 3;
        cache = std::make_unique<int>(4);
        marked = {1, 2};
        name = "dirty";
    }

private:
    // Stands after the variables it takes: inline variables are initialised in the order they are
    // defined here, so they already hold their start values when the hook is built.
    static inline const RunStatics::Hook statics_{"Kinds", counter, flag,  THIS,   hook,
                                                  changed, pending, cache, marked, name};
};

// Returns a pointer into the registry's own list, or null for an unknown name, so the result is
// good only while that list stays unchanged.
const RunStatics::Owner* Find(const std::string& name) {
    const auto& owners = RunStatics::Owners();
    const auto it = std::find_if(owners.begin(), owners.end(),
                                 [&](const RunStatics::Owner& o) { return o.name == name; });
    return it == owners.end() ? nullptr : &*it;
}

TEST(RunStatics, EveryKindGoesBackToItsStartValue) {
    const RunStatics::Owner* kinds = Find("Kinds");
    ASSERT_NE(kinds, nullptr);
    // Stops the test when a variable was not registered; the loops below would pass over it
    // unnoticed.
    ASSERT_EQ(kinds->vars.size(), 9u);
    Kinds::Dirty();
    for (const auto& var : kinds->vars) EXPECT_FALSE(var.atStart());
    RunStatics::ResetAll();
    for (const auto& var : kinds->vars) EXPECT_TRUE(var.atStart());
    EXPECT_EQ(Kinds::counter, 7) << "a number goes back to its value at start, not to zero";
    EXPECT_FALSE(Kinds::flag);
    EXPECT_EQ(Kinds::THIS, nullptr);
    EXPECT_FALSE(Kinds::hook);
    EXPECT_TRUE(Kinds::changed.Empty());
    EXPECT_FALSE(Kinds::pending);
    EXPECT_FALSE(Kinds::cache);
    EXPECT_TRUE(Kinds::marked.empty());
    EXPECT_TRUE(Kinds::name.empty());
}

TEST(RunStatics, KnowsTheAddressOfEachStaticItHolds) {
    EXPECT_TRUE(RunStatics::Holds(&Kinds::THIS));
    EXPECT_TRUE(RunStatics::Holds(&Kinds::counter));
    int elsewhere = 0;
    EXPECT_FALSE(RunStatics::Holds(&elsewhere));
}

struct Published : engine::Component {
    static inline Published* THIS = nullptr;
    engine::InstanceSlot<Published> slot{THIS, this};
};

// Fills its slot through RegisterPersistent in Awake rather than through a member, so the test
// covers this second way of publishing as well.
struct Persistent : engine::Component {
    static inline Persistent* THIS = nullptr;
    void Awake() override { (void)engine::RegisterPersistent(THIS, *this); }
    void OnDestroy() override { engine::UnregisterPersistent(THIS, *this); }
};

TEST(RunStatics, NotesEverySlotFilledUntilTheNextReset) {
    // Forgets slots that earlier tests in the same process may have filled.
    RunStatics::ResetAll();
    EXPECT_TRUE(RunStatics::Published().empty());
    {
        engine::Engine e;
        e.activeScene().CreateObject("A").AddComponent<Published>();
        e.activeScene().CreateObject("B").AddComponent<Persistent>();
        static int plain = 0;
        // Static because the registry keeps the address of the slot beyond this block, until the
        // ResetAll at the end.
        static int* slot = nullptr;
        engine::Publish(slot, &plain);
        const auto& published = RunStatics::Published();
        EXPECT_EQ(published.size(), 3u);
        for (const void* at : {static_cast<const void*>(&Published::THIS),
                               static_cast<const void*>(&Persistent::THIS), static_cast<const void*>(&slot)})
            EXPECT_NE(std::find(published.begin(), published.end(), at), published.end());
        // A second component of the same type fills the same THIS, and slots are told apart by
        // address, so the count stays at 3.
        e.activeScene().CreateObject("A2").AddComponent<Published>();
        EXPECT_EQ(RunStatics::Published().size(), 3u) << "a slot is noted once";
    }
    RunStatics::ResetAll();
    EXPECT_TRUE(RunStatics::Published().empty());
}

}  // namespace
