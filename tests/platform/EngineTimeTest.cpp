// Frame order, scaled and unscaled time, waits, coroutines, the seeded generator and the local clock.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "EngineTestKit.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Coroutine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/TweenExt.h"
#include "platform/World.h"

namespace qm {
namespace {

using enginetest::Frames;
using enginetest::kFrame;

// Defaulted equality compares both the text and the frame, so one EXPECT_EQ on an Events list
// checks order, frame and the absence of extra entries together.
struct Event {
    std::string what;
    uint64_t frame;
    bool operator==(const Event&) const = default;
};
using Events = std::vector<Event>;
void PrintTo(const Event& e, std::ostream* os) { *os << e.what << "@" << e.frame; }

// The frame is read when the note is written, not when the work was scheduled, so callbacks record
// the frame in which they really ran.
void Note(Events* ev, World* w, const char* what) { ev->push_back({what, w->time().frameCount}); }

// The coroutine frame stores the pointers, not what they point at, so the world, the event list
// and the text must outlive the wait.
Task WaitThenNote(World* w, double seconds, Events* ev, const char* what) {
    co_await Wait(seconds);
    Note(ev, w, what);
}

// What the police arrival does: a 2 s walk and, at the same moment, a 2 s wait and a 2 s delayed call.
// The walk is new, or a kept one replayed from its start.
struct Race {
    Events events;
    uint64_t startFrame = 0;
    bool started = false;
    TweenHandle kept;
    // The completion callback holds this Race by pointer, so the Race must stay at its address
    // until the walk has ended.
    TweenHandle Walk(GameObject& mover) {
        World* w = &mover.world();
        return DOMoveX(mover, -6.5f, 2).SetEase(Ease::Linear).OnComplete([this, w] { Note(&events, w, "walk"); });
    }
    // Starts the three pieces of work in one call and remembers the frame, so the test can state
    // its expectation relative to the start, whichever site called it.
    void Go(GameObject& mover) {
        World* w = &mover.world();
        started = true;
        startFrame = w->time().frameCount;
        // The handle is set in the Replay case alone; elsewhere it is empty, tests false, and a
        // new walk is made.
        if (kept)
            kept.Restart();
        else
            Walk(mover);
        w->StartCoroutine(mover.weak_from_this(), WaitThenNote(w, 2, &events, "wait"));
        w->Invoke(mover.weak_from_this(), 2, [this, w] { Note(&events, w, "call"); });
    }
};

struct RaceStarter : ComponentOf<RaceStarter> {
    Race* race = nullptr;
    bool inStart = false;
    void Start() override {
        if (inStart) race->Go(*gameObject());
    }
    void Update() override {
        // Go sets started, which stops later updates from launching the race again. In Start mode
        // this branch stays off and Start does the launch.
        if (!inStart && !race->started) race->Go(*gameObject());
    }
};

enum class Site { Start, Update, Click, DelayedCall, TweenCompletion, Replay };

TEST(EngineTimeTest, ATweenAndAWaitStartedTogetherEndInTheSameFrameTweenFirst) {
    const std::pair<Site, const char*> sites[] = {{Site::Start, "component start"},
                                                  {Site::Update, "component update"},
                                                  {Site::Click, "button click"},
                                                  {Site::DelayedCall, "delayed call"},
                                                  {Site::TweenCompletion, "tween completion"},
                                                  {Site::Replay, "kept tween restarted in an update"}};
    for (auto [site, label] : sites) {
        SCOPED_TRACE(label);
        World w;
        Race race;
        GameObject* officer = w.CreateObject("Officer");
        officer->transform().SetLocalPosition({-11, 0, 0});
        switch (site) {
            // Auto-kill is off and the walk is paused, so it is still there, unplayed, for
            // Restart. The case then falls through to share the component setup; inStart comes out
            // false for it, so the replay happens in an update.
            case Site::Replay: race.kept = race.Walk(*officer).SetAutoKill(false).Pause(); [[fallthrough]];
            case Site::Start:
            case Site::Update: {
                auto* s = officer->AddComponent<RaceStarter>();
                s->race = &race;
                s->inStart = site == Site::Start;
                break;
            }
            case Site::Click: {
                GameObject* btn = w.CreateObject("Curse");
                btn->AddComponent<Image>()->size = {200, 100};
                btn->AddComponent<Button>()->onClick = [&] { race.Go(*officer); };
                break;
            }
            // The callbacks here and in the other cases capture race and officer by reference,
            // which works because all the frames are stepped inside this same loop pass.
            case Site::DelayedCall: w.Invoke(officer->weak_from_this(), 0.25, [&] { race.Go(*officer); }); break;
            case Site::TweenCompletion: DOMoveY(*officer, 1, 0.25f).OnComplete([&] { race.Go(*officer); }); break;
        }
        w.FlushAwake();
        // A few frames run before the click, so the race begins in the middle of a run and not on
        // the first frame.
        Frames(w, 3);
        if (site == Site::Click) {
            w.input().QueuePress({540, 960});
            w.input().QueueRelease({540, 960});
        }
        // Long enough for every site: the delayed starts come after 0.25 s, about 15 frames, and
        // the race needs 120 more, which leaves room for a late or repeated event to show up.
        Frames(w, 200);
        ASSERT_TRUE(race.started);
        // 2 s at 60 frames a second is 120 frames. All three must land on that frame, in the order
        // tween, wait, call, so code that runs after the wait can count on the walk having
        // finished.
        const uint64_t end = race.startFrame + 120;
        EXPECT_EQ(race.events, (Events{{"walk", end}, {"wait", end}, {"call", end}}));
        EXPECT_FLOAT_EQ(officer->transform().position().x, -6.5f);
    }
}

TEST(EngineTimeTest, TwoSecondWaitFiresExactly120FramesLaterWhereverItStarts) {
    // The starts range from the first frame to frame 20000, more than five minutes in, because
    // accumulated time that drifts by a rounding error could move the end by one frame.
    for (int startAt : {1, 2, 59, 601, 20000}) {
        SCOPED_TRACE(startAt);
        World w;
        GameObject* host = w.CreateObject("Host");
        Events ev;
        struct Later : ComponentOf<Later> {
            int at = 0;
            Events* ev = nullptr;
            void Update() override {
                World* w = &gameObject()->world();
                // The exact match holds on a single frame, so the work is started once per run.
                if (w->time().frameCount != static_cast<uint64_t>(at)) return;
                Note(ev, w, "start");
                // The init-capture copies the member pointer, so the callback does not go through
                // the component. The call is tied to the game object, while the coroutine below is
                // tied to the component, which covers both kinds of owner.
                w->Invoke(gameObject()->weak_from_this(), 2.0, [ev = ev, w] { Note(ev, w, "fire"); });
                w->StartCoroutine(weak_from_this(), WaitThenNote(w, 2.0, ev, "resume"));
            }
        };
        auto* l = host->AddComponent<Later>();
        l->at = startAt;
        l->ev = &ev;
        w.FlushAwake();
        // Ten frames more than the expected 120 let a late or duplicate event fail the comparison.
        Frames(w, startAt + 130);
        const uint64_t k = static_cast<uint64_t>(startAt);
        EXPECT_EQ(ev, (Events{{"start", k}, {"fire", k + 120}, {"resume", k + 120}}));
    }
}

TEST(EngineTimeTest, ScaledWaitsFreezeAtTimeScaleZeroWhileUnscaledTweensRun) {
    World w;
    GameObject* hint = w.CreateObject("Hint");
    Events ev;
    // Time stops before anything is scheduled, so the scaled work must make no progress at all in
    // the first 120 frames.
    w.time().timeScale = 0;
    w.StartCoroutine(hint->weak_from_this(), WaitThenNote(&w, 1, &ev, "scaled wait"));
    w.scheduler().After(
        hint->weak_from_this(), 1, [&] { Note(&ev, &w, "unscaled call"); }, true);
    // SetUpdate(true) puts this tween on unscaled time, as the final true does for the call above.
    DOLocalMoveY(*hint, 100, 1).SetEase(Ease::Linear).SetUpdate(true).OnComplete([&] {
        Note(&ev, &w, "unscaled tween");
    });
    DOLocalMoveX(*hint, 50, 1).SetEase(Ease::Linear).OnComplete([&] { Note(&ev, &w, "scaled tween"); });

    Frames(w, 120);
    // The call was scheduled before the tween was created, yet the tween is noted first: the order
    // within a frame comes from the kind of work, not from the order of creation.
    EXPECT_EQ(ev, (Events{{"unscaled tween", 60}, {"unscaled call", 60}}));
    EXPECT_FLOAT_EQ(hint->transform().localPosition().y, 100);
    EXPECT_FLOAT_EQ(hint->transform().localPosition().x, 0);
    EXPECT_EQ(w.time().time, 0.0);
    EXPECT_EQ(w.time().deltaTime, 0.0f);
    // Scaled time is exactly zero, but unscaled time is a sum of 120 float steps of 1/60, so it
    // needs a tolerance.
    EXPECT_NEAR(w.time().unscaledTime, 2.0, 1e-5);

    // The clock runs again, and the frozen work takes its full length from here.
    ev.clear();
    w.time().timeScale = 1;
    // These are frames 121 to 181. One second of scaled work ends at 120 + 60 = 180, and the last
    // frame shows that nothing fires twice.
    Frames(w, 61);
    EXPECT_EQ(ev, (Events{{"scaled tween", 180}, {"scaled wait", 180}}));

    // Half speed doubles the frames a wait takes.
    ev.clear();
    w.time().timeScale = 0.5f;
    // Started after frame 181, with each frame now worth 1/120 s of scaled time, so one second
    // takes 120 frames and ends at 301.
    w.StartCoroutine(hint->weak_from_this(), WaitThenNote(&w, 1, &ev, "half"));
    Frames(w, 125);
    EXPECT_EQ(ev, (Events{{"half", 181 + 120}}));
}

TEST(EngineTimeTest, FrameTimeIsClampedAndBadFrameTimesCountAsZero) {
    World w;
    // A 5 s step is cut to 1 s. The negative and NaN steps add no time but still count as frames,
    // so the test ends with three frames and a total of 1 s.
    w.Step(5.0f);
    EXPECT_FLOAT_EQ(w.time().unscaledDeltaTime, 1.0f);
    w.Step(-1.0f);
    EXPECT_EQ(w.time().deltaTime, 0.0f);
    w.Step(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(w.time().deltaTime, 0.0f);
    EXPECT_EQ(w.time().frameCount, 3u);
    EXPECT_DOUBLE_EQ(w.time().time, 1.0);
}

// ---- coroutines ----

Task Walkthrough(World* w, GameObject* mover, Events* ev) {
    Note(ev, w, "begin");
    co_await Wait(0.5);
    Note(ev, w, "waited");
    co_await NextFrame{};
    Note(ev, w, "next frame");
    // The callback is attached before the await, and both notes fall on one frame: a tween's
    // completion callback runs before the coroutine waiting on it resumes.
    TweenHandle walk = DOMoveX(*mover, 3, 0.25f).OnComplete([=] { Note(ev, w, "walk complete"); });
    co_await walk;
    Note(ev, w, "after walk");
    co_await TweenHandle{};  // nothing to wait for: goes straight on
    Note(ev, w, "end");
}

TEST(EngineTimeTest, CoroutineAwaitsWaitNextFrameAndTween) {
    World w;
    GameObject* guest = w.CreateObject("Guest");
    Events ev;
    w.StartCoroutine(guest->weak_from_this(), Walkthrough(&w, guest, &ev));
    EXPECT_EQ(ev, (Events{{"begin", 0}}));  // runs to its first suspension at once
    Frames(w, 60);
    // 0.5 s is 30 frames, NextFrame adds one to make 31, and the 0.25 s walk adds 15 to make 46.
    // The empty handle does not suspend, so "end" shares that frame.
    EXPECT_EQ(
        ev,
        (Events{
            {"begin", 0}, {"waited", 30}, {"next frame", 31}, {"walk complete", 46}, {"after walk", 46}, {"end", 46}}));
    EXPECT_FLOAT_EQ(guest->transform().position().x, 3);
    // A coroutine that has run to its end no longer counts as live.
    EXPECT_EQ(w.CoroutineCount(), 0u);
}

// The first tick comes before any suspension, so n ticks starting in frame k cover frames k to k +
// n - 1; one more resume then ends the loop.
Task Ticks(World* w, Events* ev, int n) {
    for (int i = 0; i < n; ++i) {
        Note(ev, w, "tick");
        co_await NextFrame{};
    }
}

// Runs its action in its first Update, as game code started by a frame would.
struct Kick : ComponentOf<Kick> {
    std::function<void(Kick&)> action;
    bool done = false;
    void Update() override {
        if (done) return;
        // Set before the action runs, so no member is touched after an action that may destroy the
        // owner.
        done = true;
        action(*this);
    }
};

TEST(EngineTimeTest, NextFrameFromAComponentResumesOnTheFollowingFrame) {
    World w;
    Events ev;
    // A coroutine started during an update must not be resumed again later in that same frame; if
    // it were, "tick" would appear twice at frame 1.
    w.CreateObject("Runner")->AddComponent<Kick>()->action = [&](Kick& k) {
        w.StartCoroutine(k.weak_from_this(), Ticks(&w, &ev, 3));
    };
    w.FlushAwake();
    Frames(w, 6);
    EXPECT_EQ(ev, (Events{{"tick", 1}, {"tick", 2}, {"tick", 3}}));
}

// As a local of a coroutine, it is destroyed with the coroutine's frame even if the body never
// finishes, which makes the drop visible from outside.
struct Guard {
    bool* gone;
    ~Guard() { *gone = true; }
};

// The body carries on after Destroy up to its first await, because the owner goes only at the end
// of the frame. Each increment of resumed marks an await that was wrongly passed.
Task LeaveAndDestroyOwner(World* w, GameObject* owner, bool* gone, int* resumed) {
    Guard g{gone};
    w->Destroy(owner);
    co_await NextFrame{};
    ++*resumed;
    co_await Wait(1);
    ++*resumed;
}

TEST(EngineTimeTest, CoroutineThatDestroysItsOwnerIsDroppedNotResumed) {
    World w;
    bool gone = false;
    int resumed = 0;
    GameObject* figure = w.CreateObject("Figure");
    figure->AddComponent<Kick>()->action = [&](Kick& k) {
        w.StartCoroutine(k.gameObject()->weak_from_this(), LeaveAndDestroyOwner(&w, k.gameObject(), &gone, &resumed));
    };
    w.FlushAwake();
    w.Step(kFrame);
    EXPECT_TRUE(gone);  // dropped, frame and all, when the owner went at the end of that frame
    // 90 frames outlast both the NextFrame and the 60 frames of the one-second wait, so either
    // resumption would have been counted.
    Frames(w, 90);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(w.CoroutineCount(), 0u);
    EXPECT_EQ(w.scheduler().Count(), 0u);
}

// ---- Random ----

TEST(EngineTimeTest, RandomSameSeedSameSequenceAndRangesHoldTheirBounds) {
    Random a(42), b(42), c(43);
    std::vector<uint64_t> sa, sb, sc;
    for (int i = 0; i < 16; ++i) {
        sa.push_back(a.Next());
        sb.push_back(b.Next());
        sc.push_back(c.Next());
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    // Seeding again restarts the sequence, so the next value equals the first one drawn.
    a.Seed(42);
    EXPECT_EQ(a.Next(), sa[0]);

    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // Integer ranges leave out their upper bound: Range(0, 3) gives 0, 1 or 2.
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen.insert(v);
        int n = r.Range(-5, -2);
        ASSERT_GE(n, -5);
        ASSERT_LT(n, -2);
        // The width of this range is 4294967295, which does not fit in an int, so a plain signed
        // subtraction of the bounds would overflow.
        int wide = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
        float f = r.Range(0.5f, 1.5f);
        // Unlike the integer form, the float form may return its upper bound.
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    // Empty ranges give their start.
    EXPECT_EQ(r.Range(4, 4), 4);
    // A reversed range counts as empty too and returns its first argument.
    EXPECT_EQ(r.Range(9, 2), 9);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(r.Range(INT_MAX, INT_MAX), INT_MAX);
}

// ---- Clock ----

TEST(EngineTimeTest, FixedClockAdvancesWithElapsedTime) {
    Clock clock;
    auto t = LocalTime::ParseIso("2024-02-28T23:59:30");
    ASSERT_TRUE(t);
    clock.Fix(*t);
    EXPECT_EQ(clock.Now(), *t);
    // Part seconds are dropped, not rounded: 23:59:30 plus 29.9 s still reads 23:59:59.
    clock.SetElapsed(29.9);
    EXPECT_EQ(clock.Now().ToIso(), "2024-02-28T23:59:59");
    // Elapsed time is a total since the fixed time and replaces the earlier value; it is not added
    // to the 29.9.
    clock.SetElapsed(30);
    EXPECT_EQ(clock.Now().ToIso(), "2024-02-29T00:00:00");  // leap day
    // 30 s reaches midnight on 29 February, 86400 s the next midnight, and 3600 + 61 s give
    // 01:01:01 on 1 March.
    clock.SetElapsed(30 + 86400 + 3600 + 61);
    EXPECT_EQ(clock.Now().ToIso(), "2024-03-01T01:01:01");
    clock.Fix(*LocalTime::ParseIso("2025-12-31T23:59:59"));
    clock.SetElapsed(1);
    EXPECT_EQ(clock.Now().ToIso(), "2026-01-01T00:00:00");
}

TEST(EngineTimeTest, IsoTimesParseStrictlyAndRoundTripThroughSeconds) {
    // These cover the first and last accepted years, 1 March in 1900, which had no leap day, and
    // the leap day of 2000, which did.
    for (const char* iso : {"0001-01-01T00:00:00", "1900-03-01T12:00:00", "2000-02-29T23:59:59", "2026-12-23T10:00:00",
                            "9999-12-31T23:59:59"}) {
        SCOPED_TRACE(iso);
        auto t = LocalTime::ParseIso(iso);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->ToIso(), iso);
        EXPECT_EQ(LocalTime::FromSeconds(t->ToSeconds()), *t);
    }
    // Seconds count from 0001-01-01T00:00:00, so one day and one second later is 86401.
    EXPECT_EQ(LocalTime::ParseIso("0001-01-02T00:00:01")->ToSeconds(), 86401);
    EXPECT_EQ(LocalTime::ParseIso("2024-01-01T00:00:00")->ToSeconds() -
                  LocalTime::ParseIso("2023-01-01T00:00:00")->ToSeconds(),
              365 * 86400);
    // The text must have the exact shape, with digits in every field and values that exist in the
    // calendar. The signed cases keep the right length, so a parser that accepts "+026" or "-1" as
    // numbers would let them through.
    for (const char* bad :
         {"", "2026-12-23", "2026-12-23 10:00:00", "2026-12-23T10:00:00Z", "2026-02-29T10:00:00", "2026-13-01T10:00:00",
          "2026-00-01T10:00:00", "2026-12-32T10:00:00", "2026-12-23T24:00:00", "2026-12-23T10:60:00",
          "2026-12-23T10:00:60", "0000-12-23T10:00:00", "2026-12-23T10:00:0", "2026-1-23T10:00:00",
          " 2026-12-23T10:00:00", "+026-12-23T10:00:00", "2026-12-23T-1:00:00"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(LocalTime::ParseIso(bad));
    }
}

}  // namespace
}  // namespace qm
