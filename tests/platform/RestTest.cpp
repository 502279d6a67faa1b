// What the world says is due next, which lets the windowed game sleep while nothing moves, and that
// a sleeping window still wakes for a timer at its time.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "EngineTestKit.h"
#include "app/Runner.h"
#include "platform/Coroutine.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/TweenExt.h"
#include "platform/World.h"
#include "platform/sdl/SdlWindow.h"

namespace qm {
namespace {

using enginetest::Frames;
using enginetest::kFrame;
// NextDue answers infinity when no work is coming, so a loop can compare it with a frame's length
// without a special case.
constexpr double kNever = std::numeric_limits<double>::infinity();

// Coroutine parameters are copied into the coroutine's frame, so the seconds here and the handle
// below stay valid while it is suspended.
Task WaitFor(double seconds) { co_await Wait(seconds); }
Task AwaitTween(TweenHandle t) { co_await t; }

// Counts time itself until told to stop, as a countdown does.
class Countdown : public ComponentOf<Countdown> {
public:
    bool running = true;
    // Does nothing on purpose: between the cases it is the answer of Busy that decides whether the
    // next frame is needed.
    void Update() override {}
    bool Busy() const override { return running; }
};

// One situation and the answer expected from NextDue. The name also becomes part of the test's
// name, so two cases must not share one.
struct DueCase {
    std::string name;
    // Sets the world up one frame in; the expected seconds to the next work are read after `frames`
    // more frames.
    std::function<void(World&, GameObject&)> setup;
    int frames;
    double expected;  // infinity: nothing due
};

class NextDueTest : public ::testing::TestWithParam<DueCase> {};

// The frame before setup lets the object wake, so what setup starts is timed from a world already
// running. NextDue is read once, after the case's own number of frames.
TEST_P(NextDueTest, SaysWhenTheWorldNextHasWork) {
    const DueCase& c = GetParam();
    Engine::Scope engine;
    World w;
    GameObject* g = w.CreateObject("thing");
    Frames(w, 1);
    c.setup(w, *g);
    Frames(w, c.frames);
    const double due = w.NextDue();
    // Infinity needs its own branch: infinity minus infinity is not a number, so a nearness check
    // would fail even on the right answer.
    if (std::isinf(c.expected))
        EXPECT_TRUE(std::isinf(due)) << due;
    else
        EXPECT_NEAR(due, c.expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NextDueTest,
    ::testing::Values(
        DueCase{"nothing", [](World&, GameObject&) {}, 1, kNever},
        DueCase{"a wait", [](World& w, GameObject& g) { w.StartCoroutine(g.weak_from_this(), WaitFor(2.0)); }, 30,
                2.0 - 30 * kFrame},
        DueCase{"a delayed call", [](World& w, GameObject& g) { w.Invoke(g.weak_from_this(), 1.0, [] {}); }, 0, 1.0},
        // Scaled time at half speed: a second of it takes two of real time.
        DueCase{"a delayed call at half speed",
                [](World& w, GameObject& g) {
                    w.time().timeScale = 0.5f;
                    w.Invoke(g.weak_from_this(), 1.0, [] {});
                },
                0, 2.0},
        DueCase{"a delayed call while time stands still",
                [](World& w, GameObject& g) {
                    // At a scale of zero the one second does not run down, however many frames
                    // pass, so the answer is infinity and not some large number.
                    w.time().timeScale = 0;
                    w.Invoke(g.weak_from_this(), 1.0, [] {});
                },
                5, kNever},
        DueCase{"an unscaled wait while time stands still",
                [](World& w, GameObject& g) {
                    w.time().timeScale = 0;
                    // The last argument, true, makes the wait count real time, so it is due in one
                    // second although the scale is zero.
                    w.scheduler().After(
                        g.weak_from_this(), 1.0, [] {}, true);
                },
                0, 1.0},
        DueCase{"a zero wait", [](World& w, GameObject& g) { w.Invoke(g.weak_from_this(), 0.0, [] {}); }, 0, 0.0},
        DueCase{"a call whose owner is gone",
                [](World& w, GameObject&) {
                    // The owner dies when setup returns, as the world does not keep it alive. A
                    // call without its owner must not wake anything.
                    auto owner = std::make_shared<int>(1);
                    w.Invoke(owner, 1.0, [] {});
                },
                1, kNever},
        DueCase{"a playing tween", [](World&, GameObject& g) { DOMoveX(g, 3, 1); }, 10, 0.0},
        // Unseen motion wakes nothing; only what a tween on a hidden object does besides moving.
        DueCase{"an endless tween on a hidden object",
                [](World&, GameObject& g) {
                    DOScale(g, 1.1f, 0.5f).SetLoops(-1, LoopType::Yoyo);
                    g.SetActive(false);
                },
                10, kNever},
        DueCase{"a tween on a hidden object, to its end",
                [](World&, GameObject& g) {
                    // Unlike the endless one above, this tween has an end, and reaching it counts
                    // as work even on a hidden object: one second less the ten frames run.
                    DOMoveX(g, 3, 1);
                    g.SetActive(false);
                },
                10, 1.0 - 10 * kFrame},
        DueCase{"an endless tween under a hidden parent",
                [](World& w, GameObject& g) {
                    // The tweened object's own flag stays on; being hidden through its parent must
                    // count the same.
                    GameObject* kid = w.CreateObject("kid", &g);
                    DOScale(*kid, 1.1f, 0.5f).SetLoops(-1, LoopType::Yoyo);
                    g.SetActive(false);
                },
                10, kNever},
        DueCase{"a hidden endless sequence, to its next callback",
                [](World& w, GameObject& g) {
                    // The callback stands at 1.5 + 0.3 = 1.8 seconds into a pass. The half second
                    // appended after it lengthens the pass but does not move the first callback.
                    auto s = w.tweener().NewSequence(g);
                    s.AppendInterval(1.5f);
                    s.Append(DOScale(g, 1.1f, 0.3f));
                    s.AppendCallback([] {});
                    s.AppendInterval(0.5f);
                    s.SetLoops(-1);
                    g.SetActive(false);
                },
                10, 1.8 - 10 * kFrame},
        DueCase{"a hidden endless sequence past its callback, to the next pass's",
                [](World& w, GameObject& g) {
                    // One pass lasts 0.1 + 0.9 = 1.0 second, so callbacks fall at 0.1, 1.1 and so
                    // on. Thirty frames in, the first is past and the one at 1.1 is next.
                    auto s = w.tweener().NewSequence(g);
                    s.AppendInterval(0.1f);
                    s.AppendCallback([] {});
                    s.AppendInterval(0.9f);
                    s.SetLoops(-1);
                    g.SetActive(false);
                },
                30, 1.1 - 30 * kFrame},
        DueCase{"a paused tween", [](World&, GameObject& g) { DOMoveX(g, 3, 1).Pause(); }, 10, kNever},
        DueCase{"a tween that ended", [](World&, GameObject& g) { DOMoveX(g, 3, 0.1f); }, 20, kNever},
        DueCase{"a coroutine on a tween",
                [](World& w, GameObject& g) { w.StartCoroutine(g.weak_from_this(), AwaitTween(DOMoveX(g, 3, 1))); }, 10,
                0.0},
        DueCase{"a coroutine whose wait ended",
                [](World& w, GameObject& g) { w.StartCoroutine(g.weak_from_this(), WaitFor(0.1)); }, 20, kNever},
        DueCase{"a busy per-frame step", [](World&, GameObject& g) { g.AddComponent<Countdown>(); }, 1, 0.0},
        DueCase{"a per-frame step that is not busy",
                [](World&, GameObject& g) { g.AddComponent<Countdown>()->running = false; }, 1, kNever},
        DueCase{"a busy step on a hidden object",
                [](World&, GameObject& g) {
                    // The step still answers busy, but a hidden object's steps are not run, so its
                    // answer must not keep the window awake.
                    g.AddComponent<Countdown>();
                    g.SetActive(false);
                },
                1, kNever},
        DueCase{"queued input",
                [](World& w, GameObject&) {
                    // No frame runs after this, so the press is still waiting in the queue and
                    // work is due at once.
                    w.input().QueuePress({5, 5});
                },
                0, 0.0},
        DueCase{"the earliest of several",
                [](World& w, GameObject& g) {
                    // The later one is started first, so the answer must come from the smaller
                    // time and not from the order of starting.
                    w.Invoke(g.weak_from_this(), 3.0, [] {});
                    w.StartCoroutine(g.weak_from_this(), WaitFor(0.5));
                },
                0, 0.5}),
    [](const ::testing::TestParamInfo<DueCase>& i) {
        // Test names may hold only letters, digits and underscores, so "a wait" becomes "a_wait".
        // The cast is needed because isalnum is undefined for negative char values.
        std::string n;
        for (char ch : i.param.name) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

TEST(WorldRest, RestedTimeBringsAWaitDueAtItsTime) {
    Engine::Scope engine;
    World w;
    GameObject* g = w.CreateObject("thing");
    Frames(w, 1);
    double firedAt = -1;
    w.Invoke(g->weak_from_this(), 2.0, [&] { firedAt = w.time().time; });
    const double start = w.time().time;
    Frames(w, 1);
    // Rests until one frame before the call is due. The rest itself must not fire it; the single
    // frame after does, at two seconds of game time.
    w.Rest(w.NextDue() - kFrame);
    EXPECT_EQ(firedAt, -1);
    const uint64_t frames = w.time().frameCount;
    Frames(w, 1);
    EXPECT_EQ(w.time().frameCount, frames + 1);
    EXPECT_NEAR(firedAt - start, 2.0, 1e-4);
}

TEST(WorldRest, TweensUnseenKeepTimeThroughARest) {
    Engine::Scope engine;
    World w;
    GameObject* g = w.CreateObject("thing");
    Frames(w, 1);
    // Linear, so the rate is steady: 10 units in one second, and a rest of 0.5 seconds must move
    // it by exactly 5 more. Another ease would make the sum depend on where the rest began.
    DOMoveX(*g, 10, 1).SetEase(Ease::Linear);
    g->SetActive(false);
    Frames(w, 3);
    const float before = g->transform().position().x;
    ASSERT_GT(before, 0.0f);
    w.Rest(0.5);
    EXPECT_NEAR(g->transform().position().x, before + 5.0f, 1e-3);
}

// A bare world in a window: the loop runs its frames the way the game's does.
class WindowedRestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument, 0, keeps a driver the environment already names. This has to be set
        // before the window is created, as SDL picks its driver then.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        std::string error;
        window = SdlWindow::Create({}, &error);
        if (!window) GTEST_SKIP() << "no video driver here: " << error;
        Frames(world, 1);
    }
    // Runs the loop until the world quits, or `limit` seconds of real time as a guard.
    void Run(double limit) {
        SDL_TimerID guard = SDL_AddTimer(
            static_cast<Uint32>(limit * 1000),
            [](Uint32, void*) -> Uint32 {
                // SDL runs timer callbacks on a thread of its own, so this one does not touch the
                // world but pushes an event, which also ends a sleep that waits for events.
                SDL_Event e{};
                e.type = SDL_QUIT;
                SDL_PushEvent(&e);
                // Zero tells SDL not to repeat the timer.
                return 0;
            },
            nullptr);
        // The first callback runs one frame and says whether the loop may sleep after it. The
        // second passes the time slept on to the world, so game time keeps up with real time.
        Runner::RunFrames(
            *window, world,
            [&](float dt) {
                window->PollEvents(world);
                // Asked after the events are polled, so fresh input counts, and before the step. A
                // timer half a second away gives true; a playing tween, due at 0, gives false.
                const bool calm = world.NextDue() > dt;
                world.Step(dt);
                ++frames;
                return calm;
            },
            [&](double seconds) { world.Rest(seconds); });
        // Without this, a run that ended early would leave a quit to arrive during a later test.
        SDL_RemoveTimer(guard);
    }
    double Now() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); }

    // Declared in order of need: destruction runs backwards, so the window goes first, then the
    // world, and the engine scope last.
    Engine::Scope engine;
    World world;
    std::unique_ptr<SdlWindow> window;
    int frames = 0;
    // Set when the fixture is built, so a test that does not set it again also measures the making
    // of the window.
    std::chrono::steady_clock::time_point t0 = std::chrono::steady_clock::now();
};

TEST_F(WindowedRestTest, ASleepingWindowWakesForATimerAtItsTime) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    GameObject* g = world.CreateObject("thing");
    double gameAt = -1, realAt = -1;
    const double start = world.time().time;
    // Restarts the clock right beside the Invoke, so real and game time are measured from the same
    // moment.
    t0 = std::chrono::steady_clock::now();
    world.Invoke(g->weak_from_this(), 0.6, [&] {
        gameAt = world.time().time - start;
        realAt = Now();
        world.quitRequested = true;
    });
    Run(3.0);
    // Still -1 if the guard's quit ended the run, which would make the time checks below
    // meaningless.
    ASSERT_GE(gameAt, 0) << "the timer never fired: the sleep did not wake for it";
    EXPECT_NEAR(gameAt, 0.6, 1.5 * kFrame);
    EXPECT_NEAR(realAt, 0.6, 0.1);
    // Asleep between: a handful of frames, not 36.
    EXPECT_LE(frames, 6);
    SDL_QuitSubSystem(SDL_INIT_TIMER);
}

TEST_F(WindowedRestTest, WhileATweenPlaysFramesFollowTheFrameRate) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    GameObject* g = world.CreateObject("thing");
    DOMoveX(*g, 5, 0.5f).OnComplete([&] { world.quitRequested = true; });
    Run(3.0);
    EXPECT_TRUE(world.quitRequested);
    // The end position shows that the run ended because the tween finished, not because the guard
    // stopped it at three seconds.
    EXPECT_NEAR(g->transform().position().x, 5, 1e-4);
    EXPECT_GE(frames, 25);  // 30 at 60 frames a second
    SDL_QuitSubSystem(SDL_INIT_TIMER);
}

TEST_F(WindowedRestTest, InputWakesASleepingWindow) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    // Nothing is due at all: only the quit pushed after 0.3 s can end the sleep.
    SDL_TimerID quit = SDL_AddTimer(
        300,
        [](Uint32, void*) -> Uint32 {
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
            return 0;
        },
        nullptr);
    Run(3.0);
    SDL_RemoveTimer(quit);
    EXPECT_TRUE(world.quitRequested);
    // The guard pushes the same kind of event after three seconds, so it is the time that shows
    // which of the two ended the sleep.
    EXPECT_NEAR(Now(), 0.3, 0.2);
    EXPECT_LE(frames, 4);
    SDL_QuitSubSystem(SDL_INIT_TIMER);
}

}  // namespace
}  // namespace qm
