// OnEnable: heard once each time a component comes into play, at once and in a set order, and never
// while its object is hidden or destroyed, even when an OnEnable shows, hides or destroys objects.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/EngineTestKit.h"
#include "platform/World.h"

namespace qm {
namespace {

using enginetest::Frames;
using enginetest::Log;
using enginetest::Only;

// Writes "<id>.Awake", "<id>.Start" and "<id>.OnEnable".
class Probe : public ComponentOf<Probe> {
public:
    Probe(Log* log, std::string id) : log_(log), id_(std::move(id)) {}
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void OnEnable() override { Note("OnEnable"); }

private:
    void Note(const char* what) {
        // A null log makes the probe mute. The case that adds a child passes nullptr, so what the
        // newcomer hears leaves no line in the list that is compared.
        if (log_) log_->push_back(id_ + "." + what);
    }
    Log* log_;
    std::string id_;
};

// Drops Awake and Start lines, and any marker a case pushes itself, so expected lists name nothing
// but OnEnable calls.
Log Enables(const Log& log) { return Only(log, ".OnEnable"); }

// A panel shown and awake: "a" with a child "b" (two probes: "b", "b2") and a grandchild "c".
struct Panel {
    GameObject* a;
    GameObject* b;
    GameObject* c;
};
// The closing FlushAwake wakes all four probes, so their first Awake and OnEnable lines are
// already in the log on return. Callers clear it before they act. The probes keep a raw pointer to
// the log, so it has to outlive the world; the tests declare it first.
Panel MakePanel(World& w, Log& log) {
    Panel p;
    p.a = w.CreateObject("A");
    p.a->AddComponent<Probe>(&log, "a");
    p.b = w.CreateObject("B", p.a);
    p.b->AddComponent<Probe>(&log, "b");
    // Two probes on one object pin the order within an object: "b" before "b2", as they were
    // added, and both before the child "c".
    p.b->AddComponent<Probe>(&log, "b2");
    p.c = w.CreateObject("C", p.b);
    p.c->AddComponent<Probe>(&log, "c");
    w.FlushAwake();
    return p;
}

TEST(OnEnableTest, EachComingIntoPlayIsHeardOnceAtOnce) {
    struct Case {
        const char* what;
        std::function<void(World&, Panel&, Log&)> act;  // on a woken panel, log cleared
        Log heard;
    };
    const std::vector<Case> cases = {
        {"hidden and shown: depth first, components in order",
         [](World&, Panel& p, Log&) {
             p.a->SetActive(false);
             p.a->SetActive(true);
         },
         {"a.OnEnable", "b.OnEnable", "b2.OnEnable", "c.OnEnable"}},
        {"shown again while shown",
         [](World&, Panel& p, Log&) {
             p.b->SetActive(false);
             p.b->SetActive(true);
             // The second call finds b already shown and must add nothing: one line for each of b,
             // b2 and c, not two. The panel's root never left play, so "a" is not heard.
             p.b->SetActive(true);
         },
         {"b.OnEnable", "b2.OnEnable", "c.OnEnable"}},
        {"a hidden child and a disabled component stay quiet",
         [](World&, Panel& p, Log&) {
             p.a->SetActive(false);
             p.c->SetActive(false);
             // GetComponent gives the first of the two probes, so "b" is the one switched off and
             // "b2" is still heard. c stays out by its own flag, which showing a does not change.
             p.b->GetComponent<Probe>()->enabled = false;
             p.a->SetActive(true);
         },
         {"a.OnEnable", "b2.OnEnable"}},
        {"shown under a hidden parent, then the parent",
         [](World&, Panel& p, Log& log) {
             p.a->SetActive(false);
             p.b->SetActive(false);
             // b's own flag is on again, but its parent is hidden, so it is not in play yet. Its
             // OnEnable is owed when a is shown, and then once, not once for each of the two
             // calls.
             p.b->SetActive(true);
             log.push_back("parent");
             p.a->SetActive(true);
         },
         {"a.OnEnable", "b.OnEnable", "b2.OnEnable", "c.OnEnable"}},
        {"enabled turned on: only a real turn, only while shown",
         [](World&, Panel& p, Log&) {
             auto* probe = p.c->GetComponent<Probe>();
             // Traced through: this line changes nothing, off and on again gives the first
             // "c.OnEnable", the turn made while a is hidden gives none, and showing a gives one
             // line for each of the four probes, c's being the last.
             probe->enabled = true;  // was on
             probe->enabled = false;
             probe->enabled = true;
             p.a->SetActive(false);
             probe->enabled = false;
             probe->enabled = true;  // hidden: heard when shown
             p.a->SetActive(true);
         },
         {"c.OnEnable", "a.OnEnable", "b.OnEnable", "b2.OnEnable", "c.OnEnable"}},
        {"moved from a hidden parent under a shown one",
         [](World& w, Panel& p, Log&) {
             GameObject* hidden = w.CreateObject("Hidden");
             hidden->SetActive(false);
             // Under the hidden parent c leaves play without a call to SetActive on it. The move
             // back under the shown a is what brings it in again, hence a single line.
             p.c->transform().SetParent(hidden);
             p.c->transform().SetParent(p.a);
         },
         {"c.OnEnable"}},
        {"destroyed, then shown",
         [](World& w, Panel& p, Log&) {
             p.a->SetActive(false);
             // Destroying b while it is hidden takes its child c along, so showing a reaches
             // neither b's probes nor c's.
             w.Destroy(p.b);
             p.a->SetActive(true);
         },
         {"a.OnEnable"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Log log;
        World w;
        Panel p = MakePanel(w, log);
        // Removes the lines of the first waking, which every case would otherwise have to list.
        log.clear();
        k.act(w, p, log);
        EXPECT_EQ(Enables(log), k.heard);
        // Nothing more is owed in the frames after.
        log.clear();
        // An OnEnable queued for later instead of called at once, or one called twice, would
        // surface in these two frames.
        Frames(w, 2);
        EXPECT_EQ(Enables(log), Log{});
    }
}

TEST(OnEnableTest, WakingShownIsHeardRightAfterAwakeAndBeforeStart) {
    Log log;
    World w;
    GameObject* g = w.CreateObject("G");
    g->AddComponent<Probe>(&log, "g");
    // Switched off before it wakes: it still gets its Awake, but neither OnEnable nor Start, as
    // the list after the first frame shows.
    g->AddComponent<Probe>(&log, "off")->enabled = false;
    GameObject* hidden = w.CreateObject("Hidden");
    hidden->AddComponent<Probe>(&log, "h");
    hidden->SetActive(false);  // not awoken: heard only after its Awake
    GameObject* tpl = w.CreateTemplate("Tpl");
    tpl->AddComponent<Probe>(&log, "t");
    Frames(w, 1);
    // "g.OnEnable" stands before "off.Awake": each component hears OnEnable straight after its own
    // Awake, not after a round of all Awakes. The template and the hidden object add nothing.
    EXPECT_EQ(log, (Log{"g.Awake", "g.OnEnable", "off.Awake", "g.Start"}));
    log.clear();
    hidden->SetActive(true);
    // Showing an object that has not woken calls nothing by itself. The next frame wakes it and
    // gives all three calls in order.
    EXPECT_EQ(log, Log{});
    Frames(w, 1);
    EXPECT_EQ(log, (Log{"h.Awake", "h.OnEnable", "h.Start"}));
    log.clear();
    w.Instantiate(tpl, nullptr);
    // The copy wakes inside Instantiate, with no frame run in between. Its Start is missing here
    // because that waits for a frame.
    EXPECT_EQ(log, (Log{"t.Awake", "t.OnEnable"}));
}

// Runs `fn` from its OnEnable.
struct Hook : ComponentOf<Hook> {
    std::function<void()> fn;
    void OnEnable() override {
        // Empty until a test sets it, so the hook's own first waking does nothing.
        if (fn) fn();
    }
};

TEST(OnEnableTest, AnOnEnableThatShowsHidesOrDestroysOthers) {
    struct Case {
        const char* what;
        std::function<void(World&, Panel&)> onA;
        Log heard;
    };
    const std::vector<Case> cases = {
        {"hides one still to hear it", [](World&, Panel& p) { p.b->SetActive(false); }, {}},
        {"hides and shows it again: heard once",
         [](World&, Panel& p) {
             // b comes into play inside the hook while a's own showing has still to reach it. Both
             // paths lead to the same probes, and each must be heard once.
             p.b->SetActive(false);
             p.b->SetActive(true);
         },
         {"b.OnEnable", "b2.OnEnable", "c.OnEnable"}},
        {"disables one still to hear it",
         [](World&, Panel& p) { p.c->GetComponent<Probe>()->enabled = false; },
         {"b.OnEnable", "b2.OnEnable"}},
        {"destroys one still to hear it", [](World& w, Panel& p) { w.Destroy(p.b); }, {}},
        {"adds a child that wakes later",
         [](World& w, Panel& p) { w.CreateObject("New", p.b)->AddComponent<Probe>(nullptr, "n"); },
         {"b.OnEnable", "b2.OnEnable", "c.OnEnable"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Log log;
        World w;
        Panel p = MakePanel(w, log);
        // Added after a's probe, so "a.OnEnable" is logged before the hook acts. The flush then
        // wakes the hook while fn is still empty; setting fn earlier would run the action too
        // soon.
        Hook* hook = p.a->AddComponent<Hook>();
        w.FlushAwake();
        hook->fn = [&] { k.onA(w, p); };
        p.a->SetActive(false);
        log.clear();
        p.a->SetActive(true);
        Log heard{"a.OnEnable"};  // a's own, heard before its hook's
        heard.insert(heard.end(), k.heard.begin(), k.heard.end());
        EXPECT_EQ(Enables(log), heard);
        // Lets deferred work, such as the waking of the added child, run with the world in the
        // state the hook left.
        Frames(w, 2);
    }
}

// An OnEnable that hides its own panel: it stays hidden and the rest of it does not hear it.
TEST(OnEnableTest, AnOnEnableThatHidesItsOwnObject) {
    Log log;
    World w;
    Panel p = MakePanel(w, log);
    // The hook comes after b and b2 on the same object, so both are heard before it hides the
    // panel, while c, further down, is not.
    auto* hook = p.b->AddComponent<Hook>();
    w.FlushAwake();
    p.a->SetActive(false);
    log.clear();
    hook->fn = [&] { p.a->SetActive(false); };
    p.a->SetActive(true);
    EXPECT_EQ(Enables(log), (Log{"a.OnEnable", "b.OnEnable", "b2.OnEnable"}));
    EXPECT_FALSE(p.c->activeInHierarchy());
}

}  // namespace
}  // namespace qm
