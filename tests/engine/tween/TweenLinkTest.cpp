#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Ease;
using engine::Engine;
using engine::GameObject;
using engine::LoopType;

// A bob like the map pin's: an endless yoyo linked to a child of a root that can be hidden.
struct LinkedBob {
    Engine engine;
    GameObject& root = engine.activeScene().CreateObject("Root");
    GameObject& pin = engine.activeScene().CreateObject("Pin", &root.transform());
    float value = 0;
    int sets = 0;
    engine::TweenHandle tween;

    LinkedBob() {
        tween = engine.tweens()
                    .Value(0.f, 1.f, 1.f,
                           [this](float v) {
                               value = v;
                               ++sets;
                           })
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Yoyo)
                    .SetLink(pin);
        engine.RunFrames(1);  // tweens start on the tick after they are made
    }
};

TEST(TweenLink, HeldWhileItsObjectIsInactiveInTheHierarchy) {
    struct Case {
        const char* name;
        bool hideRoot;  // false: the pin itself is hidden
    };
    for (const Case c : {Case{"the parent hidden", true}, Case{"the object hidden", false}}) {
        LinkedBob bob;
        bob.engine.RunSeconds(0.3);
        EXPECT_EQ(bob.engine.SecondsUntilBusy(), 0) << c.name;
        const float before = bob.value;
        const int setsBefore = bob.sets;
        GameObject& hidden = c.hideRoot ? bob.root : bob.pin;
        hidden.SetActive(false);

        bob.engine.RunSeconds(2.5);
        EXPECT_EQ(bob.value, before) << c.name;
        EXPECT_EQ(bob.sets, setsBefore) << c.name << ": a held tween sets nothing";
        EXPECT_TRUE(bob.tween.IsActive()) << c.name;
        EXPECT_EQ(bob.engine.tweens().ActiveCount(), 0u) << c.name;
        EXPECT_TRUE(std::isinf(bob.engine.SecondsUntilBusy())) << c.name << ": the window may sleep";

        // Back on, it carries on from where it stood rather than jumping by the time it was away.
        hidden.SetActive(true);
        EXPECT_EQ(bob.engine.tweens().ActiveCount(), 1u) << c.name;
        EXPECT_EQ(bob.engine.SecondsUntilBusy(), 0) << c.name;
        bob.engine.RunFrames(1);
        EXPECT_GT(bob.value, before) << c.name;
        EXPECT_LT(bob.value, before + 0.1f) << c.name;
    }
}

TEST(TweenLink, DiesWithItsObjectAndLeavesOthersCounted) {
    LinkedBob bob;
    bob.engine.tweens().Value(0.f, 1.f, 10.f, [](float) {});
    bob.root.SetActive(false);
    bob.engine.RunFrames(1);
    EXPECT_EQ(bob.engine.tweens().ActiveCount(), 1u) << "an unlinked tween still runs";
    bob.root.SetActive(true);
    bob.pin.Destroy();
    bob.engine.RunFrames(2);
    EXPECT_FALSE(bob.tween.IsActive());
    EXPECT_EQ(bob.engine.tweens().ActiveCount(), 1u);
    // Destroyed while hidden: the tween goes too instead of holding for ever.
    LinkedBob hiddenThenGone;
    hiddenThenGone.root.SetActive(false);
    hiddenThenGone.engine.RunFrames(1);
    hiddenThenGone.root.Destroy();
    hiddenThenGone.engine.RunFrames(2);
    EXPECT_FALSE(hiddenThenGone.tween.IsActive());
    EXPECT_EQ(hiddenThenGone.engine.tweens().ActiveCount(), 0u);
}

}  // namespace
