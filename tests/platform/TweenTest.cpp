/*
 * Checks tweens by stepping time by hand and looking at what lands in plain variables. A Tweener
 * hands out TweenHandle objects, chained calls on the handle configure a tween, and Update(scaled,
 * unscaled) moves it. The getter and setter lambdas passed in count or store each access, so the
 * tests can tell when a tween reads its start, writes a value or leaves its target alone. A shared
 * token stands for the target's lifetime and ends the tween when it expires. RunShake records
 * shake offsets so that whole runs can be compared.
 */
#include "platform/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qm {
namespace {

// One animated float with a liveness token, counting how often the tween touches it.
struct Prop {
    float value = 0;
    int gets = 0;
    int sets = 0;
    // Resetting this is how a test plays a destroyed target while the Prop and its counters stay
    // readable.
    std::shared_ptr<int> token = std::make_shared<int>(0);

    // The lambdas capture this, so a Prop must stay at the same address for as long as its tween
    // can still be stepped.
    TweenHandle Tween(Tweener& tw, float to, float duration) {
        return tw.Float(
            token,
            [this] {
                // Counting reads shows when the start value is captured, and that it is captured
                // once rather than every frame.
                ++gets;
                return value;
            },
            [this](float v) {
                ++sets;
                value = v;
            },
            to, duration);
    }
};

// With unscaled set, the first clock stands still and only tweens that asked for SetUpdate(true)
// move; otherwise both clocks advance by dt.
void Frames(Tweener& tw, int frames, float dt, bool unscaled = false) {
    for (int i = 0; i < frames; ++i) tw.Update(unscaled ? 0.0f : dt, dt);
}

TEST(TweenTest, RunsFromStartToEndThenCompletesOnceAndIsRemoved) {
    Tweener tw;
    Prop p;
    p.value = 2;
    int completions = 0;
    TweenHandle h = p.Tween(tw, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_EQ(p.gets, 0);  // nothing is read before the first step
    // A quarter of the way from 2 to 10 is 2 + 8 * 0.25 = 4.
    tw.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(p.value, 4);
    EXPECT_FLOAT_EQ(h.Elapsed(), 0.25f);
    EXPECT_FLOAT_EQ(h.Duration(), 1.0f);
    Frames(tw, 3, 0.25f);
    // Compared exactly, because the last step has to store the end value itself and not a rounded
    // neighbour.
    EXPECT_EQ(p.value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsActive());  // auto-killed
    EXPECT_FALSE(h);
    EXPECT_EQ(tw.Count(), 0u);
    // Further frames must neither call back again nor read the target, which is why both counters
    // are checked after them.
    Frames(tw, 5, 0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(p.gets, 1);
}

TEST(TweenTest, DefaultEaseIsOutQuad) {
    Tweener tw;
    Prop p;
    p.Tween(tw, 1, 1);
    tw.Update(0.5f, 0.5f);
    // Out-quad at half time gives 1 - (1 - 0.5)^2 = 0.75, where a linear run would give 0.5.
    EXPECT_FLOAT_EQ(p.value, 0.75f);
}

TEST(TweenTest, OvershootingEaseStillLandsExactlyOnTheEnd) {
    Tweener tw;
    Prop p;
    p.value = 0.1f;
    p.Tween(tw, 0.7f, 0.5f).SetEase(Ease::OutBack);
    float highest = 0;
    // Thirty steps of 1/60 s make up the 0.5 s; the extra one absorbs rounding in the sum.
    for (int i = 0; i < 31; ++i) {
        tw.Update(1.0f / 60, 1.0f / 60);
        highest = std::max(highest, p.value);
    }
    // The travel is 0.6, so a tenth of it beyond 0.7 peaks near 0.76, just over this bound.
    EXPECT_GT(highest, 0.75f);  // about 10% of the way past the end
    EXPECT_EQ(p.value, 0.7f);
    EXPECT_EQ(tw.Count(), 0u);
}

TEST(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Tweener tw;
    Prop p;
    p.Tween(tw, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    tw.Update(0.25f, 0.25f);
    EXPECT_EQ(p.gets, 0);
    EXPECT_EQ(p.sets, 0);
    p.value = 6;            // moved by someone else during the delay
    tw.Update(0.5f, 0.5f);  // 0.25 s into the run
    // The 0.25 s of the delay still open is taken from the 0.5 s step and the rest carries into
    // the run: 6 + (10 - 6) * 0.25 = 7. A start of 0 read at creation would give 2.5.
    EXPECT_FLOAT_EQ(p.value, 7);
}

// The panel pattern: built paused, kept after completion, on unscaled time, replayed on demand.
TEST(TweenTest, CreatedPausedWaitsForRestartAndReplaysFromItsFirstStart) {
    Tweener tw;
    Prop p;
    int completions = 0;
    TweenHandle h =
        p.Tween(tw, 1, 0.5f).SetEase(Ease::Linear).Pause().SetAutoKill(false).SetUpdate(true).OnComplete([&] {
            ++completions;
        });
    // Both clocks advance for a full second here, twice the duration, so only the pause can be
    // holding the tween back.
    Frames(tw, 60, 1.0f / 60);
    EXPECT_EQ(p.gets + p.sets, 0);  // never started
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());

    // Restart also lifts the pause, so no Play call is needed before the frames below.
    h.Restart();
    Frames(tw, 30, 1.0f / 60, /*unscaled=*/true);
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_EQ(completions, 1);
    // With auto-kill off a finished tween stays in the Tweener: active and complete, but no longer
    // playing. That is what allows the later restarts.
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_EQ(tw.Count(), 1u);

    // Replayed from the captured start, not from where the value is now.
    p.value = 0.8f;
    h.Restart();
    EXPECT_EQ(p.value, 0.0f);  // snaps back at once
    EXPECT_FALSE(h.IsComplete());
    tw.Update(0, 0.25f);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
    // Restarted half-way: again from the start.
    h.Restart();
    // 0.125 s of 0.5 s is a quarter. Had the restart kept the earlier 0.25 s, the value would be
    // 0.75.
    tw.Update(0, 0.125f);
    EXPECT_FLOAT_EQ(p.value, 0.25f);
    Frames(tw, 10, 0.1f, true);
    EXPECT_EQ(p.value, 1.0f);
    // The run that was restarted half-way never reached its end, so only the first and the last
    // run count.
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(p.gets, 1);  // the start value was read exactly once
}

TEST(TweenTest, PauseFreezesAndPlayResumesButNeverRevivesACompletedTween) {
    Tweener tw;
    Prop p;
    TweenHandle h = p.Tween(tw, 1, 1).SetEase(Ease::Linear).SetAutoKill(false);
    tw.Update(0.25f, 0.25f);
    h.Pause();
    // A full second passes while paused; neither the value nor the elapsed time may move.
    Frames(tw, 10, 0.1f);
    EXPECT_FLOAT_EQ(p.value, 0.25f);
    EXPECT_FLOAT_EQ(h.Elapsed(), 0.25f);
    h.Play();
    tw.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
    // Five steps of 0.1 s add the missing half second, so the tween completes here.
    Frames(tw, 5, 0.1f);
    ASSERT_TRUE(h.IsComplete());
    // A marker value the tween would never write itself: any step after completion would overwrite
    // it.
    p.value = 3;
    h.Play();
    Frames(tw, 5, 0.1f);
    EXPECT_EQ(p.value, 3.0f);
    EXPECT_FALSE(h.IsPlaying());
}

TEST(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    Tweener tw;
    Prop scaled, unscaled;
    scaled.Tween(tw, 1, 1).SetEase(Ease::Linear);
    unscaled.Tween(tw, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    tw.Update(0.0f, 0.5f);  // game time stopped
    EXPECT_EQ(scaled.value, 0.0f);
    EXPECT_FLOAT_EQ(unscaled.value, 0.5f);
    // The unscaled tween reaches 0.5 + 0.5 = 1 s and completes, while the scaled one has only seen
    // 0.25 s.
    tw.Update(0.25f, 0.5f);  // game time slowed down
    EXPECT_FLOAT_EQ(scaled.value, 0.25f);
    EXPECT_EQ(unscaled.value, 1.0f);
}

TEST(TweenTest, Loops) {
    struct Sample {
        float at;  // seconds since start
        float value;
    };
    struct Case {
        const char* name;
        // -1 runs without end.
        int loops;
        // Yoyo turns every second loop round: 1.25 s is a quarter into the way back, hence 7.5.
        // Incremental starts each loop where the last one ended, so 1.5 s gives 10 + 5 = 15.
        LoopType type;
        std::vector<Sample> samples;
        bool completes;
    };
    // A linear run from 0 to 10 over one second.
    const Case cases[] = {
        {"restart twice", 2, LoopType::Restart, {{0.5f, 5}, {1.25f, 2.5f}, {2.0f, 10}}, true},
        {"yoyo three times", 3, LoopType::Yoyo, {{0.5f, 5}, {1.25f, 7.5f}, {1.75f, 2.5f}, {2.5f, 5}, {3.0f, 10}}, true},
        {"yoyo twice ends home", 2, LoopType::Yoyo, {{1.5f, 5}, {2.0f, 0}}, true},
        {"incremental twice", 2, LoopType::Incremental, {{1.5f, 15}, {2.0f, 20}}, true},
        {"restart forever", -1, LoopType::Restart, {{10.25f, 2.5f}, {100.5f, 5}}, false},
        {"yoyo forever", -1, LoopType::Yoyo, {{11.25f, 7.5f}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tweener tw;
        Prop p;
        int completions = 0;
        TweenHandle h =
            p.Tween(tw, 10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
        float now = 0;
        for (const Sample& s : c.samples) {
            // Samples must be in ascending order, since Update refuses negative steps. Gaps may
            // span several loops: the first sample of an endless case crosses ten or more loops in
            // one call.
            tw.Update(s.at - now, s.at - now);
            now = s.at;
            EXPECT_NEAR(p.value, s.value, 1e-3f) << "at " << s.at;
        }
        EXPECT_EQ(completions, c.completes ? 1 : 0);
        // Auto-kill is left on, so a handle that is still active means the tween has not
        // completed.
        EXPECT_EQ(h.IsActive(), !c.completes);
    }
}

// The endless spin: +180 degrees per loop, adding up for as long as it runs.
TEST(TweenTest, IncrementalEndlessSpinAddsUpAndRestartGoesBackToTheFirstStart) {
    Tweener tw;
    Prop angle;
    angle.value = 30;
    // 210 is the end value, not the distance: from 30 each loop covers 180 degrees in half a
    // second.
    TweenHandle h = angle.Tween(tw, 210, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    Frames(tw, 10, 0.25f);  // five half turns
    EXPECT_NEAR(angle.value, 30 + 5 * 180, 1e-3f);
    // A quarter of a loop, adding 180 / 4 = 45 degrees to the five finished turns.
    tw.Update(0.125f, 0.125f);
    EXPECT_NEAR(angle.value, 30 + 5 * 180 + 45, 1e-3f);
    // Duration counts all loops unless passed false, so an endless tween has no finite total.
    EXPECT_TRUE(std::isinf(h.Duration()));
    EXPECT_NEAR(h.Duration(false), 0.5f, 1e-6f);
    h.Restart();
    EXPECT_EQ(angle.value, 30.0f);
    // Kill(true) on an endless tween lands on the end of its current loop.
    tw.Update(0.6f, 0.6f);
    h.Kill(true);
    EXPECT_NEAR(angle.value, 30 + 2 * 180, 1e-3f);
}

TEST(TweenTest, KillStopsSilentlyOrCompletesOnRequest) {
    Tweener tw;
    Prop a, b;
    int doneA = 0, doneB = 0;
    TweenHandle ha = a.Tween(tw, 10, 1).OnComplete([&] { ++doneA; });
    TweenHandle hb = b.Tween(tw, 10, 1).SetDelay(5).OnComplete([&] { ++doneB; });
    tw.Update(0.5f, 0.5f);
    // Remembered so that the frames after Kill can be shown to leave the value where it stopped.
    const float aMid = a.value;
    ha.Kill();
    hb.Kill(true);  // still in its delay: jumps to the end anyway
    EXPECT_FALSE(ha.IsActive());
    EXPECT_FALSE(hb.IsActive());
    EXPECT_EQ(b.value, 10.0f);
    EXPECT_EQ(doneB, 1);
    // Two seconds would be ample for the first tween to finish if Kill had not removed it.
    Frames(tw, 20, 0.1f);
    EXPECT_EQ(a.value, aMid);
    EXPECT_EQ(doneA, 0);
    EXPECT_EQ(tw.Count(), 0u);
}

TEST(TweenTest, TweensCompletingInOneFrameCallBackInCreationOrder) {
    Tweener tw;
    Prop a, b, c;
    std::string order;
    b.Tween(tw, 1, 0.3f).OnComplete([&] { order += 'b'; });
    a.Tween(tw, 1, 0.1f).OnComplete([&] { order += 'a'; });
    c.Tween(tw, 1, 0.2f).OnComplete([&] { order += 'c'; });
    // One step outlasts all three durations. Ordering by finishing time would give "acb"; the
    // order of creation gives "bac".
    tw.Update(1, 1);
    EXPECT_EQ(order, "bac");
}

TEST(TweenTest, CallbacksMayRestartKillOrCreateTweens) {
    Tweener tw;
    Prop self, victim, spawned, replaced;
    int selfRuns = 0, victimRuns = 0, replacedRuns = 0;
    // Declared up front and given its callback further down, because that callback captures this
    // handle and others by reference and runs only during Update.
    TweenHandle hs;
    hs = self.Tween(tw, 1, 0.5f).SetEase(Ease::Linear);
    // Created after self, so it comes later in the frame and can still be stopped by self's
    // callback.
    TweenHandle hv = victim.Tween(tw, 1, 0.5f).OnComplete([&] { ++victimRuns; });
    TweenHandle hspawn;
    hs.OnComplete([&] {
        // auto-kill is on, yet restarting from inside the callback keeps it alive
        if (++selfRuns < 3) hs.Restart();
        hv.Kill();  // completes in the same frame, later in the list: must not call back
        // The check asks whether the handle's tween is alive, not whether one was ever made, so a
        // later run of this callback may start another.
        if (!hspawn) hspawn = spawned.Tween(tw, 1, 0.5f).SetEase(Ease::Linear);
    });
    TweenHandle hr;
    hr = replaced.Tween(tw, 1, 0.5f).SetAutoKill(false).OnComplete([&] {
        ++replacedRuns;
        // The callback swaps itself out while it is running. Had the new one been called, the
        // count would jump by 100, so a final count of 1 rules that out as well as a second run of
        // the old one.
        hr.OnComplete([&] { replacedRuns += 100; });  // replaces the running callback
        hr.Kill();
    });

    tw.Update(0.5f, 0.5f);
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(victimRuns, 0);
    EXPECT_FALSE(hv.IsActive());
    EXPECT_EQ(replacedRuns, 1);
    EXPECT_FALSE(hr.IsActive());
    ASSERT_TRUE(hspawn.IsActive());
    EXPECT_EQ(spawned.sets, 0);  // created during Update: first step next frame
    EXPECT_TRUE(hs.IsActive());
    EXPECT_EQ(self.value, 0.0f);  // restarted

    tw.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(spawned.value, 0.5f);
    EXPECT_FLOAT_EQ(self.value, 0.5f);
    // Two runs are left. After the third the callback no longer restarts, and auto-kill removes
    // the tween.
    Frames(tw, 10, 0.25f);
    EXPECT_EQ(selfRuns, 3);
    EXPECT_FALSE(hs.IsActive());
    EXPECT_EQ(replacedRuns, 1);
    EXPECT_EQ(tw.Count(), 0u);
}

TEST(TweenTest, KillAllFromACallbackStopsTheRestOfTheFrame) {
    Tweener tw;
    Prop a, b;
    int bRuns = 0;
    // Created first, so this callback runs before the second tween has had its turn.
    a.Tween(tw, 1, 0.1f).OnComplete([&] { tw.KillAll(); });
    b.Tween(tw, 1, 0.1f).OnComplete([&] { ++bRuns; });
    tw.Update(1, 1);
    EXPECT_EQ(bRuns, 0);
    // No write at all: each tween is stepped and calls back before the next one is stepped, so
    // KillAll takes effect in mid-frame.
    EXPECT_EQ(b.sets, 0);
    EXPECT_EQ(tw.Count(), 0u);
}

TEST(TweenTest, UpdateFromInsideACallbackIsRefused) {
    Tweener tw;
    Prop p;
    bool threw = false;
    p.Tween(tw, 1, 0.1f).OnComplete([&] {
        // Caught inside the callback, so that the outer Update does not see the exception and can
        // finish its frame.
        try {
            tw.Update(0.1f, 0.1f);
        } catch (const std::logic_error&) {
            threw = true;
        }
    });
    tw.Update(1, 1);
    EXPECT_TRUE(threw);
    // This would throw as well if the outer call had left the Tweener marked as updating.
    tw.Update(0, 0);  // and the Tweener still works afterwards
}

TEST(TweenTest, ExpiredTargetDropsTheTweenWithoutTouchingIt) {
    Tweener tw;
    // Three states at the moment the tokens go: one in mid-run, one still in its delay, and one
    // that never had a token to lose.
    Prop running, waiting, loose;
    int callbacks = 0;
    TweenHandle hr = running.Tween(tw, 10, 1).OnComplete([&] { ++callbacks; });
    TweenHandle hw = waiting.Tween(tw, 10, 1).SetDelay(1).OnComplete([&] { ++callbacks; });
    // An empty token has nothing to outlive.
    TweenHandle hl = tw.Float(
        {}, [&] { return loose.value; }, [&](float v) { loose.value = v; }, 10, 1);
    tw.Update(0.5f, 0.5f);
    // Taken after the tween has started, so any later access shows up as a difference.
    const int gets = running.gets, sets = running.sets;
    running.token.reset();
    waiting.token.reset();
    Frames(tw, 30, 0.1f);
    EXPECT_EQ(running.gets, gets);
    EXPECT_EQ(running.sets, sets);
    EXPECT_EQ(waiting.gets + waiting.sets, 0);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(hr.IsActive());
    EXPECT_FALSE(hw.IsActive());
    // Calls on a handle whose tween is gone do nothing. Kill(true) would otherwise jump to the end
    // and raise the write count.
    hr.Restart();
    hr.Kill(true);
    EXPECT_EQ(running.sets, sets);
    EXPECT_EQ(loose.value, 10.0f);
    EXPECT_FALSE(hl.IsActive());
}

TEST(TweenTest, TargetDestroyedByAnotherCallbackIsNotTouchedLaterInTheFrame) {
    Tweener tw;
    Prop killer, victim;
    // The killer completes within the 0.2 s step and comes first in the list, so the token expires
    // between two tweens of the same Update. The lifetime check therefore has to happen at each
    // tween's turn, not once per frame.
    killer.Tween(tw, 1, 0.1f).OnComplete([&] { victim.token.reset(); });
    victim.Tween(tw, 1, 1);
    tw.Update(0.2f, 0.2f);
    EXPECT_EQ(victim.gets + victim.sets, 0);
    EXPECT_EQ(tw.Count(), 0u);
}

TEST(TweenTest, EmptyHandleIgnoresEverything) {
    TweenHandle h;
    // Every setter must hand the handle back even when there is no tween behind it, or the chain
    // would break.
    h.SetEase(Ease::InBack).SetDelay(1).SetLoops(3).SetUpdate(true).SetAutoKill(false).OnComplete([] {}).Pause().Play();
    h.Restart();
    h.Kill(true);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_FALSE(h.IsComplete());
    EXPECT_EQ(h.Elapsed(), 0.0f);
    EXPECT_EQ(h.Duration(), 0.0f);
    EXPECT_FALSE(h);
}

TEST(TweenTest, BadInputIsRefusedAndChangesNothing) {
    Tweener tw;
    Prop p;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A valid tween made before all the refused calls, used at the end to show that none of them
    // disturbed it.
    TweenHandle h = p.Tween(tw, 1, 1).SetEase(Ease::Linear);
    EXPECT_THROW(p.Tween(tw, 1, -1), std::invalid_argument);
    EXPECT_THROW(p.Tween(tw, 1, nan), std::invalid_argument);
    EXPECT_THROW(p.Tween(tw, 1, inf), std::invalid_argument);
    EXPECT_THROW(p.Tween(tw, nan, 1), std::invalid_argument);
    EXPECT_THROW(tw.Float(
                     p.token, nullptr, [](float) {}, 1, 1),
                 std::invalid_argument);
    EXPECT_THROW(tw.Vector(
                     p.token, [] { return Vec3{}; }, nullptr, Vec3{}, 1),
                 std::invalid_argument);
    // Zero loops and negatives other than -1 are refused.
    EXPECT_THROW(h.SetLoops(0), std::invalid_argument);
    EXPECT_THROW(h.SetLoops(-2), std::invalid_argument);
    EXPECT_THROW(h.SetDelay(-0.1f), std::invalid_argument);
    EXPECT_THROW(h.SetDelay(nan), std::invalid_argument);
    Prop instant;
    // Creating the zero-length tween succeeds and only SetLoops throws, so it stays in the Tweener
    // and counts as the second tween below.
    EXPECT_THROW(instant.Tween(tw, 1, 0).SetLoops(-1), std::invalid_argument);  // would never advance
    // Either clock can make Update refuse; time must not advance for any tween then, as the value
    // check below confirms.
    EXPECT_THROW(tw.Update(-0.1f, 0), std::invalid_argument);
    EXPECT_THROW(tw.Update(0, nan), std::invalid_argument);
    const auto get = [] { return Vec3{}; };
    const auto set = [](Vec3) {};
    EXPECT_THROW(tw.Shake(p.token, get, set, 1, {1, 1, 0}, -1), std::invalid_argument);
    // Randomness goes up to 180, which other tests here use, so 181 is just out of range.
    EXPECT_THROW(tw.Shake(p.token, get, set, 1, {1, 1, 0}, 10, 181), std::invalid_argument);
    EXPECT_THROW(tw.Shake(p.token, get, set, 1, {nan, 1, 0}), std::invalid_argument);
    EXPECT_THROW(tw.Shake(p.token, get, set, -1, {1, 1, 0}), std::invalid_argument);

    // The good tween is untouched; the zero-length one keeps its single loop and just completes.
    EXPECT_EQ(tw.Count(), 2u);
    // The valid tween gets half-way, while the zero-length one completes and is removed, leaving
    // one.
    tw.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
    EXPECT_EQ(instant.value, 1.0f);
    EXPECT_EQ(tw.Count(), 1u);
}

TEST(TweenTest, ZeroDurationJumpsToTheEndOnTheFirstStep) {
    Tweener tw;
    Prop p;
    int done = 0;
    p.Tween(tw, 5, 0).SetLoops(3, LoopType::Incremental).OnComplete([&] { ++done; });
    // Even a step of no time is enough. Three incremental loops of 5 add up to 15 in that one
    // step, with a single completion.
    tw.Update(0, 0);
    EXPECT_EQ(p.value, 15.0f);
    EXPECT_EQ(done, 1);
}

TEST(TweenTest, VectorTweenMovesEveryAxis) {
    Tweener tw;
    // Kept in a local for the whole test; if it were dropped, the tween would end as if its target
    // had died.
    auto token = std::make_shared<int>();
    Vec3 pos{1, 2, 3};
    tw.Vector(
          token, [&] { return pos; }, [&](Vec3 v) { pos = v; }, {3, -2, 3}, 1)
        .SetEase(Ease::Linear);
    // Half-way: x goes from 1 to 2, y from 2 through 0 on its way to -2, and z stays put because
    // its start equals its end.
    tw.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(pos.x, 2);
    EXPECT_FLOAT_EQ(pos.y, 0);
    EXPECT_FLOAT_EQ(pos.z, 3);
    tw.Update(0.5f, 0.5f);
    EXPECT_EQ(pos, Vec3(3, -2, 3));
}

TEST(TweenTest, OnNextCompleteRunsOnceAfterOnComplete) {
    Tweener tw;
    Prop p;
    std::string log;
    TweenHandle h = p.Tween(tw, 1, 0.5f).SetAutoKill(false).OnComplete([&] { log += 'c'; });
    h.OnNextComplete([&] { log += '1'; }).OnNextComplete([&] {
        log += '2';
        h.OnNextComplete([&] { log += '3'; });  // joins the next completion, not this one
    });
    // 0.6 s, a little more than the duration, so the tween completes exactly once in each of these
    // batches.
    Frames(tw, 6, 0.1f);
    EXPECT_EQ(log, "c12");
    h.Restart();
    Frames(tw, 6, 0.1f);
    EXPECT_EQ(log, "c12c3");
    h.Restart();
    Frames(tw, 6, 0.1f);
    // The one-shot callbacks are used up by now, so only the permanent one still runs.
    EXPECT_EQ(log, "c12c3c");
}

// ---- shake ----

struct ShakeRun {
    // One offset from the starting position per frame, the finishing frame included.
    std::vector<Vec3> trace;
    // An absolute position, unlike the offsets in trace.
    Vec3 end;
    int completions = 0;
};

// Runs one shake from a fixed start until its tween is gone. The loop relies on auto-kill staying
// on to end.
ShakeRun RunShake(uint64_t seed, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut,
                  float dt = 1.0f / 60) {
    Tweener tw;
    // Seeded before the shake exists, so that nothing it draws can come from another sequence.
    tw.SetSeed(seed);
    auto token = std::make_shared<int>();
    Vec3 pos{5, -3, 1};
    ShakeRun run;
    tw.Shake(
          token, [&] { return pos; }, [&](Vec3 v) { pos = v; }, duration, strength, vibrato, randomness, fadeOut)
        .OnComplete([&] { ++run.completions; });
    while (tw.Count() > 0) {
        tw.Update(dt, dt);
        run.trace.push_back(pos - Vec3{5, -3, 1});
    }
    run.end = pos;
    return run;
}

TEST(TweenTest, ShakeIsReproducibleUnderASeedAndEndsExactlyWhereItStarted) {
    const ShakeRun a = RunShake(42, 0.2f, {0.2f, 0.2f, 0.2f}, 10, 180, true);
    const ShakeRun b = RunShake(42, 0.2f, {0.2f, 0.2f, 0.2f}, 10, 180, true);
    const ShakeRun c = RunShake(43, 0.2f, {0.2f, 0.2f, 0.2f}, 10, 180, true);
    // Equal lengths are required before the loop below indexes both traces together.
    ASSERT_EQ(a.trace.size(), b.trace.size());
    for (size_t i = 0; i < a.trace.size(); ++i) EXPECT_EQ(a.trace[i], b.trace[i]) << i;
    bool differs = false;
    // The last sample is left out because every shake ends back at its start, whatever the seed.
    for (size_t i = 0; i + 1 < a.trace.size(); ++i) differs |= !(a.trace[i] == c.trace[i]);
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.end, Vec3(5, -3, 1));
    EXPECT_EQ(a.completions, 1);
    // It does move in between.
    float reach = 0;
    for (const Vec3& o : a.trace) reach = std::max(reach, o.Length());
    EXPECT_GT(reach, 0.05f);
}

TEST(TweenTest, ShakeStaysWithinItsStrengthAndFadesOut) {
    const Vec3 strength{0.5f, 0.2f, 0};
    // Both runs share a seed, strength and timing, so fading is the only thing that differs.
    const ShakeRun fading = RunShake(7, 2, strength, 10, 90, true);
    const ShakeRun steady = RunShake(7, 2, strength, 10, 90, false);
    for (const ShakeRun* run : {&fading, &steady}) {
        for (const Vec3& o : run->trace) {
            // The small allowance covers rounding, since each offset is recovered by subtracting
            // the start from the position.
            ASSERT_LE(std::fabs(o.x), strength.x + 1e-5f);
            ASSERT_LE(std::fabs(o.y), strength.y + 1e-5f);
            ASSERT_EQ(o.z, 0.0f);
        }
    }
    // Largest swing in each quarter of the run.
    auto quarterPeak = [](const ShakeRun& run, int q) {
        float peak = 0;
        const size_t n = run.trace.size();
        // Integer division places the cuts so that neighbouring quarters neither overlap nor skip
        // a sample: with 121 samples the last quarter covers 90 to 120.
        for (size_t i = n * q / 4; i < n * (q + 1) / 4; ++i) peak = std::max(peak, std::fabs(run.trace[i].x));
        return peak;
    };
    EXPECT_GT(quarterPeak(fading, 0), quarterPeak(fading, 3) * 2);
    EXPECT_GT(quarterPeak(steady, 3), quarterPeak(fading, 3) * 2);
}

TEST(TweenTest, ShakeWithoutRandomnessSwingsBackAndForthVibratoTimesPerSecond) {
    // Sampled exactly at the turning points: one second, 10 vibrations.
    const ShakeRun run = RunShake(3, 1, {1, 1, 0}, 10, 0, false, 0.1f);
    ASSERT_GE(run.trace.size(), 10u);
    // Stops at the pair 7 and 8, because the tenth sample is where the shake ends and has returned
    // to its start.
    for (size_t i = 0; i + 2 < 10; ++i) {
        const Vec3 a = run.trace[i], b = run.trace[i + 1];
        // Each turning point lies on the unit circle, opposite the previous one.
        EXPECT_NEAR(a.Length(), 1.0f, 1e-3f) << i;
        EXPECT_NEAR(a.x + b.x, 0.0f, 1e-3f) << i;
        EXPECT_NEAR(a.y + b.y, 0.0f, 1e-3f) << i;
    }
    EXPECT_EQ(run.end, Vec3(5, -3, 1));
}

TEST(TweenTest, ShakeRestartReplaysTheSamePathFromTheFirstStart) {
    Tweener tw;
    auto token = std::make_shared<int>();
    Vec3 pos{1, 1, 0};
    TweenHandle h = tw.Shake(
                          token, [&] { return pos; }, [&](Vec3 v) { pos = v; }, 0.5f, {1, 1, 0})
                        .SetAutoKill(false);
    std::vector<Vec3> first, second;
    for (int i = 0; i < 30; ++i) {
        tw.Update(1.0f / 60, 1.0f / 60);
        first.push_back(pos);
    }
    EXPECT_EQ(pos, Vec3(1, 1, 0));
    // Moved away on purpose: Restart has to return to the captured start, not adopt this position.
    pos = {9, 9, 0};
    h.Restart();
    EXPECT_EQ(pos, Vec3(1, 1, 0));
    for (int i = 0; i < 30; ++i) {
        tw.Update(1.0f / 60, 1.0f / 60);
        second.push_back(pos);
    }
    // An exact match means the restart reuses the path of the first run and does not draw a new
    // one.
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace qm
