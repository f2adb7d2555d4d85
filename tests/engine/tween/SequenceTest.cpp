/*
 * Builds sequences out of tweens, intervals and callbacks, then ticks their Tweens owner by hand
 * and checks what ran, when, and with which values. A sequence takes over the tweens given to it,
 * so pausing, killing or looping the sequence governs them too. Most ticks are a quarter second,
 * which a float holds exactly, so step boundaries fall on ticks without rounding drift.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/log/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Ease;
using engine::Tweens;

constexpr float kStep = 0.25f;

// Ticks in quarter seconds and stamps every event with the time it happened.
struct Timeline {
    Tweens tweens;
    float now = 0;
    std::vector<std::string> events;

    // The callback keeps a pointer to this Timeline, so the object must stay in place while tweens
    // can still fire. Four characters keep two decimals below 10 s: 2.500000 becomes "2.50".
    std::function<void()> Mark(std::string name) {
        return [this, name] { events.push_back(name + "@" + std::to_string(now).substr(0, 4)); };
    }
    void Run(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            // Time moves before the tick, so an event is stamped with the end of the tick it fires
            // in.
            now += kStep;
            tweens.Tick(kStep, kStep);
        }
    }
};

TEST(Sequence, PlaysStepsInOrderWithIntervalsCallbacksAndJoins) {
    Timeline line;
    float a = 0, b = 0, c = 0;
    auto& tw = line.tweens;
    auto seq = tw.NewSequence()
                   .Append(tw.Value(0.f, 1.f, 1.f, [&](float v) { a = v; })
                               .SetEase(Ease::Linear)
                               .OnComplete(line.Mark("A")))
                   .AppendCallback(line.Mark("cb1"))
                   .AppendInterval(0.5f)
                   .Append(tw.Value(0.f, 1.f, 1.f, [&](float v) { b = v; })
                               .SetEase(Ease::Linear)
                               .OnComplete(line.Mark("B")))
                   .Join(tw.Value(0.f, 1.f, 0.5f, [&](float v) { c = v; })
                             .SetEase(Ease::Linear)
                             .OnComplete(line.Mark("C")))
                   .AppendCallback(line.Mark("cb2"))
                   .OnComplete(line.Mark("done"));
    line.Run(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0.f);
    line.Run(5);  // 1.75 s
    // A ends at 1.0 s and the interval at 1.5 s, so B and C are both 0.25 s in: a quarter of B's 1
    // s but half of C's 0.5 s.
    EXPECT_FLOAT_EQ(b, 0.25f);
    EXPECT_FLOAT_EQ(c, 0.5f);
    // C finishes at 2.0 s and B at 2.5 s; cb2 waits for the longer of the joined pair.
    line.Run(10);
    const std::vector<std::string> expected{"A@1.00", "cb1@1.00", "C@2.00",
                                            "B@2.50", "cb2@2.50", "done@2.50"};
    EXPECT_EQ(line.events, expected);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(tw.ActiveCount(), 0u);
}

TEST(Sequence, LaterStepsCaptureTheirStartWhenTheyBegin) {
    Tweens tweens;
    float x = 0;
    auto get = [&] { return x; };
    auto set = [&](float v) { x = v; };
    tweens.NewSequence()
        .Append(tweens.To(get, set, 5.f, 1.f).SetEase(Ease::Linear))
        .Append(tweens.To(get, set, 2.f, 1.f).SetEase(Ease::Linear))
        .Append(tweens.To(get, set, 1.f, 1.f).SetEase(Ease::Linear).SetRelative());
    for (int i = 0; i < 6; ++i) tweens.Tick(kStep, kStep);
    // At 1.5 s the second step is halfway from 5 to 2. It would read 1 had it captured x = 0 when
    // the sequence was built.
    EXPECT_FLOAT_EQ(x, 3.5f);
    for (int i = 0; i < 6; ++i) tweens.Tick(kStep, kStep);
    // The last step is relative, so it ends at 2 + 1 = 3 rather than at 1.
    EXPECT_FLOAT_EQ(x, 3.f);
}

TEST(Sequence, EndlessLoopsReplayFromTheFirstStartValues) {
    Timeline line;
    float x = 0;
    int laps = 0;
    int completes = 0;
    auto& tw = line.tweens;
    auto seq = tw.NewSequence()
                   .Append(tw.To([&] { return x; }, [&](float v) { x = v; }, 10.f, 1.f).SetEase(Ease::Linear))
                   .AppendCallback([&] { ++laps; })
                   .SetLoops(-1)
                   .OnComplete([&] { ++completes; });
    line.Run(10);  // 2.5 s: halfway through the third lap
    EXPECT_EQ(laps, 2);
    // The lap restarts from the stored 0. Reading the start again would find x at 10 and leave it
    // there.
    EXPECT_FLOAT_EQ(x, 5.f);
    line.Run(400);
    // 410 ticks make 102.5 s, so 102 laps of one second are complete.
    EXPECT_EQ(laps, 102);
    EXPECT_TRUE(seq.IsActive());
    seq.Kill();
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tw.ActiveCount(), 0u);
}

TEST(Sequence, AppendedTweensAreDrivenOnlyByTheSequence) {
    Tweens tweens;
    float x = 0;
    auto tween = tweens.Value(0.f, 1.f, 1.f, [&](float v) { x = v; }).SetEase(Ease::Linear);
    auto seq = tweens.NewSequence().AppendInterval(0.5f).Append(tween);
    tweens.Tick(kStep, kStep);
    EXPECT_EQ(x, 0.f);
    seq.Pause();
    // Two seconds is longer than the whole sequence, so x could not stay 0 if the pause failed or
    // the tween were also ticked on its own.
    for (int i = 0; i < 8; ++i) tweens.Tick(kStep, kStep);
    EXPECT_EQ(x, 0.f);
    seq.Play();
    tweens.Tick(0.5f, 0.5f);
    // A quarter second of the interval was left; the tick spends 0.25 s on that and carries the
    // other 0.25 s into the tween.
    EXPECT_FLOAT_EQ(x, 0.25f);
    seq.Kill();
    EXPECT_FALSE(tween.IsActive());
}

TEST(Sequence, KilledFromItsOwnCallbackRunsNothingMore) {
    Tweens tweens;
    std::vector<int> order;
    // Declared before it is built because the second callback captures it by reference and needs
    // the finished handle when it runs.
    engine::SequenceHandle seq;
    seq = tweens.NewSequence()
              .AppendCallback([&] { order.push_back(1); })
              .AppendCallback([&] {
                  order.push_back(2);
                  seq.Kill();
              })
              .AppendCallback([&] { order.push_back(3); })
              .OnComplete([&] { order.push_back(99); });
    tweens.Tick(kStep, kStep);
    tweens.Tick(kStep, kStep);
    // Callbacks take no time, so the third was due in the same tick as the kill and still must not
    // run.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Sequence, TakesNoStepsOnceStarted) {
    Tweens tweens;
    engine::LogCapture log;
    int calls = 0;
    auto seq = tweens.NewSequence().AppendInterval(1.f);
    tweens.Tick(kStep, kStep);
    seq.AppendCallback([&] { ++calls; });
    // Two seconds runs past the end of the one-second interval, where a wrongly accepted callback
    // would have fired.
    for (int i = 0; i < 8; ++i) tweens.Tick(kStep, kStep);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Contains("once it has started"));
}

TEST(Sequence, DiesWithItsTargetWithoutSettingAgain) {
    Tweens tweens;
    auto owner = std::make_unique<engine::LifeToken>();
    int sets = 0;
    int completes = 0;
    auto seq = tweens.NewSequence()
                   .Append(tweens.Value(0.f, 1.f, 1.f, [&](float) { ++sets; }))
                   .SetTarget(owner->Watch())
                   .OnComplete([&] { ++completes; });
    tweens.Tick(kStep, kStep);
    EXPECT_EQ(sets, 1);
    // Expiring the token is enough to end the sequence; the owner object itself still exists.
    owner->Expire();
    for (int i = 0; i < 8; ++i) tweens.Tick(kStep, kStep);
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(seq.IsActive());
}

TEST(Sequence, KillCompletingPlaysOutTheRest) {
    Tweens tweens;
    float x = 0;
    int calls = 0;
    int completes = 0;
    auto seq = tweens.NewSequence()
                   .Append(tweens.Value(0.f, 4.f, 1.f, [&](float v) { x = v; }))
                   .AppendCallback([&] { ++calls; })
                   .SetLoops(3)
                   .OnComplete([&] { ++completes; });
    tweens.Tick(kStep, kStep);
    seq.Kill(true);
    EXPECT_EQ(x, 4.f);
    // The kill came a quarter into the first lap, so completing runs the callback for that lap and
    // for the two after it.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
