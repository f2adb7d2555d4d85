/*
 * Exercises tweens through the Tweens object that owns them: a test makes tweens, sets them up
 * through handles, ticks time by hand and checks the values written. Tick takes scaled time first
 * and unscaled time second. A tween changes its value only through its setter, so counting setter
 * calls shows whether a finished, killed or waiting one was still touched. The later tests cover
 * kills made in the middle of a tick, slot reuse, and handles that outlive their tween or the
 * owner.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::TweenHandle;
using engine::Tweens;
using engine::Vector3;

// A float that counts how often it was set.
struct Probe {
    float value = 0;
    int sets = 0;
    // Both closures hold a pointer to this Probe, so it must not move or die while a tween may
    // still use them.
    std::function<float()> Get() {
        return [this] { return value; };
    }
    std::function<void(float)> Set() {
        return [this](float v) {
            value = v;
            ++sets;
        };
    }
};

// Passes the same step for scaled and unscaled time, which makes SetUnscaled irrelevant in tests
// that use it.
void TickTimes(Tweens& tweens, int count, float dt) {
    for (int i = 0; i < count; ++i) tweens.Tick(dt, dt);
}

TEST(Tweens, FloatReachesItsEndExactlyAndEnds) {
    Tweens tweens;
    Probe p{0.1f};
    auto h = tweens.To(p.Get(), p.Set(), 0.7f, 1.f).SetEase(Ease::Linear);
    tweens.Tick(0.25f, 0.25f);
    // A quarter of the way from 0.1 to 0.7 is 0.1 + 0.6 * 0.25 = 0.25.
    EXPECT_NEAR(p.value, 0.25f, 1e-6f);
    TickTimes(tweens, 3, 0.25f);
    // Exact on purpose: start plus difference can round to a neighbour of 0.7f, so the end value
    // must arrive unrounded.
    EXPECT_EQ(p.value, 0.7f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Tweens, AnglesTweenAsPlainFloatsAndRelativeAdds) {
    Tweens tweens;
    Probe spin;
    tweens.To(spin.Get(), spin.Set(), 720.f, 1.f).SetEase(Ease::Linear);
    Probe turn{90.f};
    tweens.To(turn.Get(), turn.Set(), 720.f, 1.f).SetEase(Ease::Linear).SetRelative();
    Vector3 pos{1, 2, 3};
    tweens.To([&] { return pos; }, [&](Vector3 v) { pos = v; }, Vector3{10, 0, -3}, 1.f).SetRelative();

    tweens.Tick(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(spin.value, 360.f);
    // Relative means 90 + 720 = 810 at the end, hence 90 + 360 = 450 halfway. Neither angle is
    // wrapped at 360.
    EXPECT_FLOAT_EQ(turn.value, 450.f);
    tweens.Tick(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(spin.value, 720.f);
    EXPECT_FLOAT_EQ(turn.value, 810.f);
    EXPECT_EQ(pos, (Vector3{11, 2, 0}));
}

TEST(Tweens, StartValueIsCapturedWhenTheDelayEnds) {
    Tweens tweens;
    Probe p;
    tweens.To(p.Get(), p.Set(), 10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
    tweens.Tick(0.25f, 0.25f);
    EXPECT_EQ(p.sets, 0);
    p.value = 4.f;  // moved by someone else during the delay
    tweens.Tick(0.25f, 0.25f);
    // The delay ends exactly on this tick with no time left over, so the tween starts from the 4
    // it finds and stays there.
    EXPECT_FLOAT_EQ(p.value, 4.f);
    tweens.Tick(0.5f, 0.5f);
    // Halfway from 4 to 10 is 7; a start captured at creation would give 5.
    EXPECT_FLOAT_EQ(p.value, 7.f);
}

TEST(Tweens, ValueTweensFromAGivenStart) {
    Tweens tweens;
    std::vector<Vector3> seen;
    tweens.Value(Vector3{0, 0, 0}, Vector3{4, 8, 2}, 1.f, [&](Vector3 v) { seen.push_back(v); })
        .SetEase(Ease::Linear)
        .SetDelay(0.5f);
    TickTimes(tweens, 3, 0.5f);
    // The first tick only uses up the delay but still sets the start value, so three ticks give
    // three values.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], (Vector3{0, 0, 0}));
    EXPECT_EQ(seen[1], (Vector3{2, 4, 1}));
    EXPECT_EQ(seen[2], (Vector3{4, 8, 2}));
}

// Expected values for two one-second loops from 0 to 10, sampled at 0.25 s, 1.25 s and 2 s. A
// quarter into the second loop, Restart is back at 2.5, Yoyo is coming down at 10 - 2.5 = 7.5, and
// Incremental has added a whole lap, 10 + 2.5 = 12.5.
struct LoopCase {
    LoopType type;
    float atQuarter;
    float atOneAndQuarter;
    float atEnd;
};

TEST(Tweens, FiniteLoopsFollowTheirType) {
    const LoopCase cases[] = {
        {LoopType::Restart, 2.5f, 2.5f, 10.f},
        {LoopType::Yoyo, 2.5f, 7.5f, 0.f},
        {LoopType::Incremental, 2.5f, 12.5f, 20.f},
    };
    for (const auto& c : cases) {
        Tweens tweens;
        Probe p;
        int completes = 0;
        auto h =
            tweens.Value(0.f, 10.f, 1.f, p.Set()).SetEase(Ease::Linear).SetLoops(2, c.type).OnComplete([&] {
                ++completes;
            });
        tweens.Tick(0.25f, 0.25f);
        EXPECT_FLOAT_EQ(p.value, c.atQuarter) << static_cast<int>(c.type);
        TickTimes(tweens, 4, 0.25f);
        EXPECT_FLOAT_EQ(p.value, c.atOneAndQuarter) << static_cast<int>(c.type);
        TickTimes(tweens, 3, 0.25f);
        EXPECT_FLOAT_EQ(p.value, c.atEnd) << static_cast<int>(c.type);
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(completes, 1);
    }
}

TEST(Tweens, EndlessLoopsKeepRunningUntilKilled) {
    Tweens tweens;
    Probe p;
    int completes = 0;
    auto h = tweens.Value(0.f, 10.f, 1.f, p.Set())
                 .SetEase(Ease::Linear)
                 .SetLoops(-1, LoopType::Yoyo)
                 .OnComplete([&] { ++completes; });
    TickTimes(tweens, 401, 0.25f);  // 100.25 s: on a forward leg, a quarter in
    EXPECT_TRUE(h.IsActive());
    // A hundred legs are done, an even number, so the yoyo is going up again and a quarter of 10
    // is 2.5.
    EXPECT_NEAR(p.value, 2.5f, 1e-3f);
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Tweens, TweenDiesWithItsTarget) {
    Tweens tweens;
    auto owner = std::make_unique<engine::LifeToken>();
    Probe p;
    int completes = 0;
    auto h =
        tweens.To(p.Get(), p.Set(), 10.f, 1.f).SetTarget(owner->Watch()).OnComplete([&] { ++completes; });
    tweens.Tick(0.25f, 0.25f);
    EXPECT_EQ(p.sets, 1);
    // Destroying the token ends the tween as well, with no explicit expiry.
    owner.reset();
    TickTimes(tweens, 8, 0.25f);
    EXPECT_EQ(p.sets, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Tweens, KillTargetEndsOnlyThatTargetsTweens) {
    Tweens tweens;
    engine::LifeToken a;
    engine::LifeToken b;
    Probe pa;
    Probe pb;
    auto ha = tweens.To(pa.Get(), pa.Set(), 1.f, 1.f).SetTarget(a.Watch());
    // Holds no steps, yet is tagged with the same target to show that KillTarget reaches sequences
    // too.
    auto seq = tweens.NewSequence().SetTarget(a.Watch());
    auto hb = tweens.To(pb.Get(), pb.Set(), 1.f, 1.f).SetTarget(b.Watch());
    tweens.KillTarget(a.Watch());
    tweens.Tick(0.5f, 0.5f);
    EXPECT_FALSE(ha.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(hb.IsActive());
    EXPECT_EQ(pa.sets, 0);
    EXPECT_EQ(pb.sets, 1);
}

TEST(Tweens, KillAndAddFromInsideCallbacksAreDeferred) {
    Tweens tweens;
    Probe first;
    Probe second;
    Probe spawned;
    // The handles come first because the update callback captures them by reference and uses them
    // during the tick, after they are assigned.
    TweenHandle secondHandle;
    TweenHandle firstHandle;
    TweenHandle spawnedHandle;
    firstHandle = tweens.Value(0.f, 1.f, 1.f, first.Set()).OnUpdate([&] {
        secondHandle.Kill();
        firstHandle.Kill();
        spawnedHandle = tweens.Value(0.f, 1.f, 1.f, spawned.Set()).SetEase(Ease::Linear);
    });
    secondHandle = tweens.Value(0.f, 1.f, 1.f, second.Set());
    tweens.Tick(0.25f, 0.25f);
    EXPECT_EQ(first.sets, 1);
    // The second tween comes later in the same tick, so a kill from the first one's update must
    // stop it before its first set.
    EXPECT_EQ(second.sets, 0);
    EXPECT_EQ(spawned.sets, 0);  // made during the tick: starts on the next one
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    tweens.Tick(0.25f, 0.25f);
    EXPECT_EQ(first.sets, 1);
    EXPECT_FLOAT_EQ(spawned.value, 0.25f);
}

TEST(Tweens, KillAllFromACallbackStopsTheRestOfTheTick) {
    Tweens tweens;
    Probe p[3];
    tweens.Value(0.f, 1.f, 1.f, p[0].Set()).OnUpdate([&] { tweens.KillAll(); });
    tweens.Value(0.f, 1.f, 1.f, p[1].Set());
    // With no delay this call would be due in the very tick that kills it, so a tick that carried
    // on would show up in the count.
    tweens.DelayedCall(0.f, [&] { ++p[2].sets; });
    tweens.Tick(0.25f, 0.25f);
    EXPECT_EQ(p[0].sets, 1);
    EXPECT_EQ(p[1].sets, 0);
    EXPECT_EQ(p[2].sets, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Tweens, EightHundredRunAtOnceWithoutGrowing) {
    Tweens tweens(800);
    std::vector<Vector3> values(800);
    auto fill = [&] {
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Durations run from 0.5 s to 1.299 s, so none has ended after ten ticks, and all have
            // after the further 120, about 2.17 s in.
            tweens.Value(Vector3{}, Vector3{1, 2, 3}, 0.5f + 0.001f * static_cast<float>(i),
                         [&values, i](Vector3 v) { values[i] = v; });
        }
    };
    engine::LogCapture log;
    fill();
    EXPECT_EQ(tweens.ActiveCount(), 800u);
    TickTimes(tweens, 10, 1.f / 60.f);
    EXPECT_EQ(tweens.Capacity(), 800u);
    EXPECT_GT(values[799].x, 0.f);
    TickTimes(tweens, 120, 1.f / 60.f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    fill();  // the ended tweens' slots are reused
    TickTimes(tweens, 10, 1.f / 60.f);
    EXPECT_EQ(tweens.Capacity(), 800u);
    EXPECT_FALSE(log.Contains("capacity"));

    // The refilled 800 are all still running, so this call finds no free slot and the capacity
    // doubles.
    tweens.DelayedCall(1.f, [] {});
    EXPECT_EQ(tweens.Capacity(), 1600u);
    EXPECT_TRUE(log.Contains("capacity raised to 1600"));
}

TEST(Tweens, OnCompleteRunsExactlyOnce) {
    struct Case {
        const char* name;
        std::function<void(Tweens&, TweenHandle&)> drive;
        int expected;
    };
    // The tween lasts 2 s in all, two loops of one second. A single 10 s tick therefore passes
    // both loop ends at once, and the five half-second ticks finish it before the late kill, which
    // must not complete it again.
    const Case cases[] = {
        {"one long tick", [](Tweens& t, TweenHandle&) { TickTimes(t, 3, 10.f); }, 1},
        {"kill completing twice",
         [](Tweens& t, TweenHandle& h) {
             h.Kill(true);
             h.Kill(true);
             TickTimes(t, 3, 1.f);
         },
         1},
        {"end then kill completing",
         [](Tweens& t, TweenHandle& h) {
             TickTimes(t, 5, 0.5f);
             h.Kill(true);
         },
         1},
        {"kill", [](Tweens& t, TweenHandle& h) { h.Kill(), TickTimes(t, 3, 1.f); }, 0},
    };
    for (const auto& c : cases) {
        Tweens tweens;
        Probe p;
        int completes = 0;
        auto h = tweens.To(p.Get(), p.Set(), 5.f, 1.f).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
            ++completes;
        });
        c.drive(tweens, h);
        EXPECT_EQ(completes, c.expected) << c.name;
        if (c.expected == 1) {
            EXPECT_EQ(p.value, 0.f) << c.name;  // a yoyo pair ends where it began
        }
    }
}

TEST(Tweens, KillCompletingJumpsToTheEnd) {
    Tweens tweens;
    Probe p;
    auto h = tweens.To(p.Get(), p.Set(), 5.f, 1.f).SetDelay(3.f);
    // The tween is still in its delay, so completing has to skip the wait as well as the run.
    h.Kill(true);
    EXPECT_EQ(p.value, 5.f);
    Probe endless;
    tweens.To(endless.Get(), endless.Set(), 3.f, 1.f).SetLoops(-1).Kill(true);
    // An endless tween has no last loop, so completing it stops at the end value of a lap.
    EXPECT_EQ(endless.value, 3.f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Tweens, UnscaledTweensAdvanceWhileScaledTimeStands) {
    Tweens tweens;
    Probe scaled;
    Probe unscaled;
    tweens.Value(0.f, 10.f, 1.f, scaled.Set()).SetEase(Ease::Linear);
    tweens.Value(0.f, 10.f, 1.f, unscaled.Set()).SetEase(Ease::Linear).SetUnscaled();
    tweens.Tick(0.f, 0.5f);
    EXPECT_FLOAT_EQ(scaled.value, 0.f);
    // Scaled time is 0 in this tick and unscaled time 0.5 s, so only the second tween gets to 10 *
    // 0.5 = 5.
    EXPECT_FLOAT_EQ(unscaled.value, 5.f);
}

TEST(Tweens, DelayedCallFiresOnceAfterItsDelay) {
    Tweens tweens;
    int calls = 0;
    tweens.DelayedCall(0.5f, [&] { ++calls; });
    // Adding 100 rather than 1 makes a wrongly fired killed call plain in the total.
    auto killed = tweens.DelayedCall(0.5f, [&] { calls += 100; });
    killed.Kill();
    tweens.Tick(0.25f, 0.25f);
    EXPECT_EQ(calls, 0);
    TickTimes(tweens, 4, 0.25f);
    EXPECT_EQ(calls, 1);
}

TEST(Tweens, PausedTweensHoldTheirValue) {
    Tweens tweens;
    Probe p;
    auto h = tweens.Value(0.f, 10.f, 1.f, p.Set()).SetEase(Ease::Linear);
    tweens.Tick(0.25f, 0.25f);
    h.Pause();
    TickTimes(tweens, 4, 0.25f);
    EXPECT_FLOAT_EQ(p.value, 2.5f);
    EXPECT_FALSE(h.IsPlaying());
    h.Play();
    tweens.Tick(0.25f, 0.25f);
    // Two running ticks of 0.25 s give 5; the paused second is not caught up.
    EXPECT_FLOAT_EQ(p.value, 5.f);
}

TEST(Tweens, StaleHandlesStayInert) {
    // A single slot forces the next tween into the place of the ended one, which the old handle
    // still refers to.
    auto tweens = std::make_unique<Tweens>(1);
    Probe a;
    auto old = tweens->Value(0.f, 1.f, 0.5f, a.Set());
    tweens->Tick(1.f, 1.f);
    EXPECT_FALSE(old.IsActive());
    Probe b;
    auto fresh = tweens->Value(0.f, 1.f, 1.f, b.Set());  // reuses the same slot
    EXPECT_EQ(tweens->Capacity(), 1u);
    old.Kill();
    // Setters chained on a dead handle must have no effect, above all not on the new tween in that
    // slot.
    old.SetDelay(5.f).SetLoops(3).Pause();
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    tweens.reset();
    EXPECT_FALSE(fresh.IsActive());
    // The owner is gone by now, so even a completing kill has to do nothing instead of reaching
    // into it.
    fresh.SetEase(Ease::InBack).Kill(true);
}

}  // namespace
