/*
 * Runs tween sequences on frame times fed in by hand and checks values, callback order and
 * lifetime. Each test creates a Tweener, fills a sequence with tweens, intervals and callbacks,
 * and then calls Update with the scaled and the unscaled seconds of a frame. Building has to come
 * before the first Update, because a running sequence refuses additions. Prop serves as the
 * animated target and counts how often it is accessed, which shows when a tween reads or writes it
 * and when it leaves it alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Tween.h"

namespace qm {
namespace {

// The token stands for the target's lifetime: resetting it tells the tweens that their owner is
// gone, although the Prop itself still exists. touches counts reads and writes alike.
struct Prop {
    float value = 0;
    int touches = 0;
    std::shared_ptr<int> token = std::make_shared<int>(0);

    // The lambdas keep this Prop's address, so it must stay in place for as long as the tween can
    // run. Linear easing makes the expected values plain fractions: 0 to 10 over 1 s is 5 at 0.5
    // s.
    TweenHandle Tween(Tweener& tw, float to, float duration) {
        return tw
            .Float(
                token,
                [this] {
                    ++touches;
                    return value;
                },
                [this](float v) {
                    ++touches;
                    value = v;
                },
                to, duration)
            .SetEase(Ease::Linear);
    }
};

// Steps in 0.05 s frames and stamps every logged event with the frame time it happened in.
struct Clock {
    Tweener& tw;
    float now = 0;
    void Until(float t) {
        // The slack absorbs the rounding that builds up from adding 0.05f; without it a sum just
        // short of t would cost an extra frame. A t between two frames is overshot by less than
        // one frame.
        while (now + 1e-4f < t) {
            tw.Update(0.05f, 0.05f);
            // Advanced after Update, so a callback still sees the time at which its frame began.
            now += 0.05f;
        }
    }
};

TEST(TweenSequenceTest, PlacesTweensIntervalsAndCallbacksOnOneTimeline) {
    Tweener tw;
    Prop a, b, c;
    b.value = 100;
    std::vector<std::pair<std::string, float>> log;
    Clock clock{tw};
    // Adds one frame because the clock has not yet moved when the callback runs; the stamp is thus
    // the end of the frame.
    auto note = [&](const char* what) { return [&log, &clock, what] { log.emplace_back(what, clock.now + 0.05f); }; };
    TweenSequence s = tw.NewSequence();
    s.Append(a.Tween(tw, 10, 1).OnComplete(note("a")))      // 0 .. 1
        .AppendInterval(0.5f)                               // 1 .. 1.5
        .AppendCallback(note("cb"))                         // 1.5
        .Append(b.Tween(tw, 200, 1).OnComplete(note("b")))  // 1.5 .. 2.5
        .Join(c.Tween(tw, 1, 0.5f).OnComplete(note("c")))   // 1.5 .. 2
        .InsertCallback(0.25f, note("early"));
    s.OnComplete(note("sequence"));
    // The latest end counts: b runs from 1.5 to 2.5, while the joined c ends at 2 and the inserted
    // callback adds nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    EXPECT_EQ(tw.Count(), 1u);  // the tweens inside are driven by the sequence

    clock.Until(0.5f);
    EXPECT_NEAR(a.value, 5, 1e-3f);
    EXPECT_EQ(b.touches, 0);
    b.value = 150;  // b reads its start only when the timeline reaches it
    clock.Until(1.0f);
    // Taken once a has reached its end, to be compared with the count two seconds later.
    const int aTouches = a.touches;
    clock.Until(2.0f);
    // Halfway from 150 to 200. Had b taken its start while the sequence was being built, it would
    // be at 150 here.
    EXPECT_NEAR(b.value, 175, 1e-3f);
    clock.Until(3.0f);
    EXPECT_EQ(b.value, 200.0f);
    EXPECT_EQ(a.value, 10.0f);
    EXPECT_EQ(a.touches, aTouches);  // a finished tween is left alone for the rest of the timeline

    // b ends at the same moment as the whole sequence, and its callback comes first.
    const std::vector<std::pair<std::string, float>> expected = {{"early", 0.25f}, {"a", 1.0f}, {"cb", 1.5f},
                                                                 {"c", 2.0f},      {"b", 2.5f}, {"sequence", 2.5f}};
    // Must be an ASSERT, since the loop indexes expected by the length of log.
    ASSERT_EQ(log.size(), expected.size());
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].first, expected[i].first);
        EXPECT_NEAR(log[i].second, expected[i].second, 1e-3f) << log[i].first;
    }
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(tw.Count(), 0u);
}

TEST(TweenSequenceTest, OneLongFrameFiresEverythingInTimelineOrder) {
    Tweener tw;
    Prop a, b;
    std::string order;
    TweenSequence s = tw.NewSequence();
    s.AppendCallback([&] { order += "0"; })
        .Append(a.Tween(tw, 1, 1).OnComplete([&] { order += "a"; }))
        .AppendCallback([&] { order += "1"; })  // same time as a's end: after it
        .Insert(0.5f, b.Tween(tw, 1, 0.2f).OnComplete([&] { order += "b"; }))
        .InsertCallback(0.6f, [&] {
            order += "m";
            EXPECT_NEAR(a.value, 0.6f, 1e-4f);  // the timeline is where the callback sits
        });
    s.OnComplete([&] { order += "!"; });
    tw.Update(5, 5);
    // One update of 5 s covers the whole 1 s timeline. b ends at 0.5 + 0.2 = 0.7, so it falls
    // after m at 0.6 and before a at 1.
    EXPECT_EQ(order, "0mba1!");
}

TEST(TweenSequenceTest, TweensInsideIgnoreTheirOwnControls) {
    Tweener tw;
    Prop a;
    TweenHandle inner = a.Tween(tw, 1, 1);
    TweenSequence s = tw.NewSequence();
    s.Append(inner);
    // Once appended, the tween takes its state from the sequence: these three calls are accepted
    // and have no effect, as the checks below show.
    inner.Pause();
    inner.Kill();
    inner.SetUpdate(true);
    // Loops and delay are part of the length a tween takes up on the timeline, so they have to be
    // set before Append.
    EXPECT_THROW(inner.SetLoops(2), std::logic_error);
    EXPECT_THROW(inner.SetDelay(1), std::logic_error);
    tw.Update(0, 0.5f);  // the sequence runs on scaled time, whatever the tween asked for
    EXPECT_EQ(a.value, 0.0f);
    tw.Update(0.5f, 0);
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    EXPECT_TRUE(inner.IsPlaying());
    s.Pause();
    // The inner handle reports the sequence's state, both for pausing here and for being killed
    // below.
    EXPECT_FALSE(inner.IsPlaying());
    tw.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    s.Kill();
    EXPECT_FALSE(inner.IsActive());
}

TEST(TweenSequenceTest, LoopsRestartFromTheCapturedStartsAndYoyoRunsBack) {
    Tweener tw;
    Prop a;
    int ticks = 0, done = 0;
    TweenSequence s = tw.NewSequence();
    s.Append(a.Tween(tw, 10, 1)).AppendCallback([&] { ++ticks; });
    s.SetLoops(3).OnComplete([&] { ++done; });
    tw.Update(1.25f, 1.25f);
    // 1.25 s is one full pass plus a quarter of the next: 0 + 0.25 * 10. Starting from the value
    // the first pass left would give 10.
    EXPECT_NEAR(a.value, 2.5f, 1e-4f);  // second pass, back from 0
    EXPECT_EQ(ticks, 1);
    tw.Update(2, 2);
    // 3.25 s in all, past the end of the third pass, so the tween rests on its target and each
    // pass has fired its callback once.
    EXPECT_EQ(a.value, 10.0f);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(done, 1);

    Prop y;
    std::string log;
    TweenSequence yoyo = tw.NewSequence();
    yoyo.AppendCallback([&] { log += 's'; }).Append(y.Tween(tw, 4, 1)).AppendCallback([&] { log += 'e'; });
    yoyo.SetLoops(2, LoopType::Yoyo);
    tw.Update(1.5f, 1.5f);
    // 1.5 s is one pass forward and half a pass back, so 4 has come down to 2; another 0.25 s
    // brings it to 1.
    EXPECT_NEAR(y.value, 2, 1e-4f);
    tw.Update(0.25f, 0.25f);
    EXPECT_NEAR(y.value, 1, 1e-4f);
    tw.Update(1, 1);
    EXPECT_EQ(y.value, 0.0f);
    // The start callback fires again when the way back reaches time 0, while the one at the end is
    // not repeated on turning.
    EXPECT_EQ(log, "ses");  // the turning point fires once
    EXPECT_THROW(tw.NewSequence().SetLoops(2, LoopType::Incremental), std::invalid_argument);
}

// The pulse of a claimable calendar cell: wait, grow twice from the start size, then shrink with a
// separate tween while the sequence waits, forever.
TEST(TweenSequenceTest, EndlessPulseWithAFinishedInnerTweenDoesNotFightTheNextOne) {
    Tweener tw;
    Prop scale;
    scale.value = 1;
    // The token makes the Prop the owner of the sequence as a whole, in addition to each tween
    // having it as target.
    TweenSequence s = tw.NewSequence(scale.token);
    s.AppendInterval(1.5f)
        .Append(scale.Tween(tw, 1.1f, 0.3f).SetLoops(2))
        .AppendCallback([&] { scale.Tween(tw, 1, 0.3f); })
        .AppendInterval(0.5f);
    // Loops forever. One pass lasts 1.5 + 2 * 0.3 + 0.5 = 2.6 s.
    s.SetLoops(-1);
    Clock clock{tw};
    clock.Until(1.5f);
    EXPECT_EQ(scale.value, 1.0f);
    clock.Until(1.65f);
    // Halfway through the first pulse, which runs from 1.5 to 1.8.
    EXPECT_NEAR(scale.value, 1.05f, 1e-4f);
    clock.Until(1.95f);
    EXPECT_NEAR(scale.value, 1.05f, 1e-4f);  // second pulse, again from 1
    clock.Until(2.1f);
    // The second pulse ends here and the callback starts the shrink, a tween outside the sequence
    // with the same target.
    EXPECT_NEAR(scale.value, 1.1f, 1e-5f);
    clock.Until(2.25f);
    // Halfway down from 1.1 to 1. If the finished pulse kept writing its end value, the size would
    // be stuck near 1.1.
    EXPECT_NEAR(scale.value, 1.05f, 1e-4f);  // the shrink runs undisturbed
    clock.Until(2.6f);
    EXPECT_NEAR(scale.value, 1.0f, 1e-5f);
    clock.Until(4.25f);  // next pass
    // 2.6 for the first pass, 1.5 of waiting and 0.15 of the pulse make 4.25.
    EXPECT_NEAR(scale.value, 1.05f, 1e-4f);
    EXPECT_TRUE(s.IsPlaying());
    // Stopping it where it is.
    s.Pause();
    clock.Until(5);
    EXPECT_NEAR(scale.value, 1.05f, 1e-4f);
    // The owner going away takes the whole sequence with it.
    scale.token.reset();
    // The sequence was paused, so it has to be set going again for the following updates to meet
    // the missing owner.
    s.Play();
    const int touches = scale.touches;
    clock.Until(10);
    EXPECT_EQ(scale.touches, touches);
    EXPECT_FALSE(s.IsActive());
}

TEST(TweenSequenceTest, RestartRewindsInnerTweensAndReplaysCallbacks) {
    Tweener tw;
    Prop a, b;
    a.value = 1;
    b.value = 2;
    int ticks = 0, done = 0;
    TweenSequence s = tw.NewSequence();
    s.Append(a.Tween(tw, 5, 1)).AppendCallback([&] { ++ticks; }).Append(b.Tween(tw, 6, 1));
    // Without this the sequence would be gone after completing, and there would be nothing left to
    // restart.
    s.SetAutoKill(false).OnComplete([&] { ++done; });
    tw.Update(3, 3);
    EXPECT_EQ(done, 1);
    ASSERT_TRUE(s.IsComplete());
    // Spoils both values, so the checks after Restart show that it writes the captured starts back
    // itself, before any Update.
    a.value = b.value = 50;
    s.Restart();
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(b.value, 2.0f);
    tw.Update(1.5f, 1.5f);
    EXPECT_EQ(a.value, 5.0f);
    // a takes the first second and b half of the next: 2 + 0.5 * 4 = 4.
    EXPECT_NEAR(b.value, 4, 1e-4f);
    EXPECT_EQ(ticks, 2);
    tw.Update(1, 1);
    EXPECT_EQ(done, 2);
}

TEST(TweenSequenceTest, RewindOfTweensSharingAPropertyLeavesTheEarliestStart) {
    Tweener tw;
    Prop x;
    TweenSequence s = tw.NewSequence();
    s.Append(x.Tween(tw, 10, 1)).Append(x.Tween(tw, 20, 1));  // the second starts from 10
    tw.Update(1.5f, 1.5f);
    EXPECT_NEAR(x.value, 15, 1e-4f);
    s.Restart();
    // The starts have to be restored from the last tween back to the first. In the other order the
    // second tween's start, 10, would be written last and stay.
    EXPECT_EQ(x.value, 0.0f);
    tw.Update(1.5f, 1.5f);
    EXPECT_NEAR(x.value, 15, 1e-4f);
}

TEST(TweenSequenceTest, YoyoBackIntoADelayRestoresTheStart) {
    Tweener tw;
    Prop x;
    x.value = 3;
    TweenSequence s = tw.NewSequence();
    s.Append(x.Tween(tw, 4, 1).SetDelay(1));  // waits 1 s, then 3 -> 4
    s.SetLoops(2, LoopType::Yoyo);
    tw.Update(1.9f, 1.9f);
    // One second of waiting leaves 0.9 s of the tween: 3 + 0.9.
    EXPECT_NEAR(x.value, 3.9f, 1e-4f);
    tw.Update(1.6f, 1.6f);  // to the end, then 1.5 s back: deep into the delay
    // 3.5 s in all on a 2 s timeline puts the way back at 0.5, before the tween's own start at 1.
    // The value must be exactly 3, not whatever the last step inside the tween wrote.
    EXPECT_EQ(x.value, 3.0f);
}

TEST(TweenSequenceTest, CallbacksMayKillRestartOrPauseTheirSequence) {
    Tweener tw;
    std::string log;
    TweenSequence killed = tw.NewSequence();
    killed.AppendCallback([&] { log += 'k'; }).AppendCallback([&] { killed.Kill(); }).AppendCallback([&] {
        log += 'X';
    });
    tw.Update(1, 1);
    EXPECT_EQ(log, "k");
    EXPECT_FALSE(killed.IsActive());

    log.clear();
    int runs = 0;
    TweenSequence restarted = tw.NewSequence();
    restarted.AppendInterval(1).AppendCallback([&] {
        log += 'r';
        // Restarts only on the first run; without the count every pass would begin another one.
        if (++runs < 2) restarted.Restart();
    });
    tw.Update(5, 5);  // restarted: the rest of this frame is dropped
    // Of the 5 s, 4 were left when the callback restarted the sequence. Had they carried over, a
    // second r would already be here.
    EXPECT_EQ(log, "r");
    tw.Update(1, 1);
    EXPECT_EQ(log, "rr");
    EXPECT_FALSE(restarted.IsActive());

    log.clear();
    TweenSequence paused = tw.NewSequence();
    paused.AppendCallback([&] { log += '1'; })
        .AppendCallback([&] {
            log += '2';
            paused.Pause();
        })
        .AppendCallback([&] { log += '3'; })
        .AppendInterval(1)
        .AppendCallback([&] { log += '4'; });
    tw.Update(5, 5);
    EXPECT_EQ(log, "12");
    paused.Play();
    // The time left over from the 5 s frame is dropped as well: the interval needs its full second
    // from here, so '4' comes only after the second half.
    tw.Update(0.5f, 0.5f);
    EXPECT_EQ(log, "123");  // picks up right after the callback that paused it
    tw.Update(0.5f, 0.5f);
    EXPECT_EQ(log, "1234");
}

TEST(TweenSequenceTest, KillWithCompletionRunsTheRestAndCallsBack) {
    Tweener tw;
    Prop a, b;
    std::string log;
    TweenSequence s = tw.NewSequence();
    s.Append(a.Tween(tw, 1, 1)).AppendCallback([&] { log += 'c'; }).Append(b.Tween(tw, 2, 1));
    s.OnComplete([&] { log += '!'; });
    s.Pause();
    // Nothing has been updated and the sequence is paused, yet killing with completion plays the
    // timeline to its end: both tweens reach their targets, with the callback between them.
    s.Kill(true);
    EXPECT_EQ(log, "c!");
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(b.value, 2.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST(TweenSequenceTest, InnerTargetGoingAwayDropsOnlyThatTween) {
    Tweener tw;
    Prop gone, kept;
    int goneDone = 0, ticks = 0;
    TweenSequence s = tw.NewSequence();
    s.Append(gone.Tween(tw, 1, 1).OnComplete([&] { ++goneDone; })).Join(kept.Tween(tw, 1, 1)).AppendCallback([&] {
        ++ticks;
    });
    tw.Update(0.5f, 0.5f);
    const int touches = gone.touches;
    gone.token.reset();
    // The dead tween keeps its place on the timeline, so the callback still waits for 1 s. Its
    // getter, setter and completion callback are not called any more.
    tw.Update(1, 1);
    EXPECT_EQ(gone.touches, touches);
    EXPECT_EQ(goneDone, 0);
    EXPECT_EQ(kept.value, 1.0f);
    EXPECT_EQ(ticks, 1);
}

TEST(TweenSequenceTest, BuildingMistakesAreRefused) {
    Tweener tw, other;
    Prop a;
    TweenSequence s = tw.NewSequence();
    TweenHandle dead = a.Tween(tw, 1, 1);
    dead.Kill();
    EXPECT_THROW(s.Append(dead), std::invalid_argument);
    EXPECT_THROW(s.Append(TweenHandle{}), std::invalid_argument);
    // An endless tween has no end, so nothing could be placed after it.
    EXPECT_THROW(s.Append(a.Tween(tw, 1, 1).SetLoops(-1)), std::invalid_argument);
    EXPECT_THROW(s.Append(tw.NewSequence()), std::invalid_argument);
    EXPECT_THROW(s.Append(s), std::invalid_argument);
    EXPECT_THROW(s.Append(a.Tween(other, 1, 1)), std::invalid_argument);
    // A tween can belong to a sequence only once; the first Append succeeds and accounts for the
    // one second checked below.
    TweenHandle once = a.Tween(tw, 1, 1);
    s.Append(once);
    EXPECT_THROW(s.Append(once), std::invalid_argument);
    EXPECT_THROW(s.AppendInterval(-1), std::invalid_argument);
    EXPECT_THROW(s.InsertCallback(-1, [] {}), std::invalid_argument);
    EXPECT_THROW(s.AppendCallback(nullptr), std::invalid_argument);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);  // nothing refused was added
    tw.Update(0.1f, 0.1f);
    // logic_error where the calls above gave invalid_argument: the argument is fine, but the
    // moment is wrong.
    EXPECT_THROW(s.AppendInterval(1), std::logic_error);  // already running
    TweenSequence none;
    none.Append(dead).AppendInterval(-1);  // an empty sequence handle ignores everything
}

TEST(TweenSequenceTest, DelayComesBeforeTheTimelineAndEmptySequencesStillComplete) {
    Tweener tw;
    Prop a;
    int done = 0;
    TweenSequence s = tw.NewSequence();
    s.Append(a.Tween(tw, 1, 1)).SetDelay(0.5f);
    tw.Update(0.25f, 0.25f);
    // Not even the start value has been read while the sequence's own delay runs.
    EXPECT_EQ(a.touches, 0);
    tw.Update(0.75f, 0.75f);
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    // Elapsed leaves the delay out: 1 s has passed, of which 0.5 s was waiting.
    EXPECT_FLOAT_EQ(s.Elapsed(), 0.5f);

    TweenSequence empty = tw.NewSequence();
    empty.OnComplete([&] { ++done; });
    // A frame of zero length is enough, since an empty timeline is already at its end.
    tw.Update(0, 0);
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace qm
