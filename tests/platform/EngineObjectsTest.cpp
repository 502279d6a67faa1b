// Object model: references that never dangle, the component lifecycle, transforms, templates, scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestKit.h"
#include "platform/Animator.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Registry.h"
#include "platform/TweenExt.h"
#include "platform/World.h"

namespace qm {
namespace {

using enginetest::Frames;
using enginetest::Log;
using enginetest::Only;
using enginetest::Probe;

// Compares each component within 1e-4 instead of exactly, because the expected values pass through
// rotations and float arithmetic, where the cosine of 90 degrees, for one, does not come out as
// exactly zero.
void ExpectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// Keeps the order of the list, so a comparison checks order as well as membership. Each pointer is
// dereferenced, so the list must not hold null.
std::vector<std::string> Names(const std::vector<GameObject*>& list) {
    std::vector<std::string> out;
    for (auto* g : list) out.push_back(g->name);
    return out;
}

// Direct children only, in sibling order and with hidden ones included. Grandchildren are not
// visited.
std::vector<std::string> ChildNames(const GameObject* g) {
    std::vector<std::string> out;
    for (auto& c : g->transform().children()) out.push_back(c->name);
    return out;
}

// ---- references ----

TEST(EngineObjectsTest, RefsEmptyOnlyAfterTheFrameOfDestroyAndTakeTheChildrenAlong) {
    Log log;  // outlives the world
    World w;
    GameObject* root = w.CreateObject("Root");
    GameObject* parent = w.CreateObject("Parent", root);
    GameObject* child = w.CreateObject("Child", parent);
    child->AddComponent<Probe>(&log, "child");
    auto* probe = parent->AddComponent<Probe>(&log, "parent");
    // The probes must have woken before they are destroyed, since a component that never woke gets
    // no OnDestroy and the goodbyes checked below would be missing.
    w.FlushAwake();
    // Four kinds of reference to the same subtree: from the object itself, through RefTo, as the
    // component base and as the concrete type. They must all empty at the same moment.
    Ref<GameObject> parentRef = parent->ref();
    Ref<GameObject> childRef = RefTo(child);
    Ref<Component> compRef = RefTo<Component>(probe);
    Ref<Probe> probeRef = RefTo(probe);

    w.Destroy(parent);
    // Still there for the rest of the frame, flagged and in its parent's children.
    EXPECT_TRUE(parentRef && childRef && compRef && probeRef);
    EXPECT_TRUE(parent->isDestroyed());
    EXPECT_TRUE(child->isDestroyed());  // going with its parent
    EXPECT_FALSE(root->isDestroyed());
    EXPECT_EQ(root->transform().childCount(), 1);
    EXPECT_EQ(root->transform().GetChild(0), parent);
    w.Destroy(parent);  // twice is harmless, and so is the child on its own as well
    w.Destroy(child);

    // The end of this step is where the flagged objects really go, so the same references are read
    // once before it and once after.
    w.Step(enginetest::kFrame);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(parentRef.get(), nullptr);
    EXPECT_EQ(root->transform().childCount(), 0);
    EXPECT_EQ(w.FindByName("Child"), nullptr);
    Log goodbyes = Only(log, ".OnDestroy");
    // Sorted because the test does not fix whether parent or child says goodbye first. Exactly one
    // entry each is expected, although Destroy was called on both and a second time on the parent.
    std::sort(goodbyes.begin(), goodbyes.end());
    EXPECT_EQ(goodbyes, (Log{"child.OnDestroy", "parent.OnDestroy"}));
    // Destroyed before their first frame, they never started or ran a step.
    EXPECT_TRUE(Only(log, ".Start").empty());
    EXPECT_TRUE(Only(log, ".Update").empty());
}

// A component whose engine part is not at the start of the object: a ref to it as a Component must
// point at that part, and every way of holding it must read empty once it is gone.
struct Padding {
    virtual ~Padding() = default;
    int pad = 7;
};
// Padding comes first among the bases and has a virtual destructor and a field, which moves the
// component part away from the start of the object.
class Offset : public Padding, public ComponentOf<Offset> {};

TEST(EngineObjectsTest, RefsConvertedCopiedAndResetPointAtTheirObjectUntilItGoes) {
    World w;
    GameObject* g = w.CreateObject("Holder");
    Offset* c = g->AddComponent<Offset>();
    Ref<Offset> own = RefTo(c);
    // The conversion has to shift the pointer from the Offset to its component part. Carrying the
    // raw address over unchanged would make get() return the wrong place.
    Ref<Component> asBase = own;
    Ref<Component> fromWeak{asBase.weak()};
    // Three references made the same way, each then treated differently: copy is left alone, moved
    // is moved from on the next line, and cleared is reset. Neither of the latter two may disturb
    // the others.
    Ref<Component> copy = asBase, moved = asBase, cleared = asBase;
    Ref<Component> taken = std::move(moved);
    cleared.reset();
    const Component* base = c;
    // Compared as void pointers because comparing the typed pointers would first convert c to its
    // base and always find them equal. If the two addresses were the same, the rest of the test
    // would prove nothing about the pointer shift.
    ASSERT_NE(static_cast<const void*>(base), static_cast<const void*>(c));
    for (const Ref<Component>* r : {&asBase, &fromWeak, &copy, &taken}) EXPECT_EQ(r->get(), base);
    EXPECT_EQ(own.get(), c);
    EXPECT_EQ(cleared.get(), nullptr);
    EXPECT_FALSE(cleared);
    w.Destroy(g);
    w.Step(enginetest::kFrame);
    for (const Ref<Component>* r : {&asBase, &fromWeak, &copy, &taken}) EXPECT_EQ(r->get(), nullptr);
    EXPECT_EQ(own.get(), nullptr);
}

TEST(EngineObjectsTest, DestroyDuringUpdateKeepsTheObjectUntilTheFrameEnds) {
    World w;
    // Destroys its victim from inside Update and, in the same call, notes whether the reference
    // and the victim's parent link still hold.
    struct Killer : ComponentOf<Killer> {
        Ref<GameObject> victim;
        bool sawVictimAfterDestroy = false;
        void Update() override {
            // From the frame after the destruction the reference is empty, so later updates return
            // here and leave the recorded flag as it was.
            if (!victim) return;
            gameObject()->world().Destroy(victim.get());
            sawVictimAfterDestroy = static_cast<bool>(victim) && victim->transform().parent() != nullptr;
        }
    };
    GameObject* holder = w.CreateObject("Holder");
    GameObject* victim = w.CreateObject("Victim", holder);
    auto* killer = w.CreateObject("Killer")->AddComponent<Killer>();
    killer->victim = victim->ref();
    w.FlushAwake();
    // One step covers it all: the killer updates and asks for the destruction, then the end of the
    // frame removes the victim from its holder.
    w.Step(enginetest::kFrame);
    EXPECT_TRUE(killer->sawVictimAfterDestroy);
    EXPECT_FALSE(killer->victim);
    EXPECT_EQ(holder->transform().childCount(), 0);
}

// Sets a flag when it is destroyed. As a local of a coroutine it reports the end of the coroutine
// frame, whether the body ran to its end or was dropped while suspended.
struct Guard {
    bool* gone;
    ~Guard() { *gone = true; }
};

// The guard exists only once the body has begun to run, so the flag also depends on the coroutine
// having started. Both pointers must stay valid until the frame is gone.
Task WaitThenMark(bool* frameGone, int* resumed) {
    Guard g{frameGone};
    co_await Wait(0.5);
    ++*resumed;
}

// The handle is taken by value and therefore lives in the coroutine frame, so it stays usable
// across the suspension whatever the caller does with its own copy.
Task AwaitTween(TweenHandle t, bool* frameGone, int* resumed) {
    Guard g{frameGone};
    co_await t;
    ++*resumed;
}

TEST(EngineObjectsTest, WorkOfADestroyedOwnerIsDroppedSilently) {
    World w;
    GameObject* guest = w.CreateObject("Guest");
    GameObject* hand = w.CreateObject("Hand", guest);
    auto* img = hand->AddComponent<Image>();
    // With a null log the probe writes nothing; it serves here only as an owner that is a
    // component and not an object.
    auto* probe = guest->AddComponent<Probe>(nullptr, "guest");
    w.FlushAwake();

    int calls = 0;
    // The tweens act on the guest, on an image of its child and on the child's transform, so
    // destroying the guest has to end work that targets things further down its tree too.
    TweenHandle move = DOMoveX(*guest, 5, 1).OnComplete([&] { ++calls; });
    DOFade(*img, 0, 1).OnComplete([&] { ++calls; });
    DOLocalMoveY(*hand, 3, 1).OnComplete([&] { ++calls; });
    // One delayed call belongs to the object and the next to its component. Both owners are passed
    // as weak pointers, so the pending calls do not keep them alive.
    w.Invoke(guest->weak_from_this(), 0.5, [&] { ++calls; });
    w.Invoke(probe->weak_from_this(), 0.5, [&] { ++calls; });
    bool frameA = false, frameB = false;
    int resumed = 0;
    w.StartCoroutine(guest->weak_from_this(), WaitThenMark(&frameA, &resumed));
    // This coroutine waits for a tween that dies together with its owner. The tween's end must not
    // resume it, which the resumed counter would show.
    w.StartCoroutine(probe->weak_from_this(), AwaitTween(move, &frameB, &resumed));
    EXPECT_EQ(w.CoroutineCount(), 2u);

    // Three frames are 0.05 s, so the waits and tweens are under way but far from finished when
    // the owner goes.
    Frames(w, 3);
    w.Destroy(guest);
    EXPECT_FALSE(frameA);  // the owner still exists until the frame ends
    w.Step(enginetest::kFrame);
    EXPECT_TRUE(frameA);  // the coroutine frames are destroyed with their owner
    EXPECT_TRUE(frameB);
    EXPECT_EQ(w.CoroutineCount(), 0u);
    // 120 frames are 2 s, well past the 0.5 given to the waits and the 1 given to the tweens.
    // Whatever was still pending would have fired by now and raised one of the counters.
    Frames(w, 120);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(resumed, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(w.tweener().Count(), 0u);
    EXPECT_EQ(w.scheduler().Count(), 0u);
}

TEST(EngineObjectsTest, RegistryForgetsEntriesOfDestroyedOwnersAndReadsEmptyRefs) {
    World w;
    Registry& reg = w.registry();
    GameObject* ctl = w.CreateObject("Controller");
    GameObject* label = w.CreateObject("Label");
    auto* text = label->AddComponent<Text>();
    text->text = "Hello";
    auto* owner = ctl->AddComponent<Probe>(nullptr, "ctl");
    int32_t coins = 42;
    Ref<Text> caption = RefTo(text);
    // The second entry is empty from the start. It has to show up as null in objects() and keep
    // its place, not be left out.
    std::vector<Ref<GameObject>> list{label->ref(), Ref<GameObject>()};
    int ops = 0;
    // The entry holds the address of the variable and a weak owner. The owner decides how long the
    // entry is found, so the variable must live at least as long as the owner does.
    reg.Add("Ctl.coins", owner->weak_from_this(), &coins);
    reg.Add("Ctl.caption", owner->weak_from_this(), &caption);
    reg.Add("Ctl.list", owner->weak_from_this(), &list);
    reg.AddOperation("Ctl.Go", owner->weak_from_this(), [&] { ++ops; });

    // An assertion that stops the test, because the following lines dereference what FindField
    // returns.
    ASSERT_NE(reg.FindField("Ctl.coins"), nullptr);
    EXPECT_EQ(reg.FindField("Ctl.coins")->value(), 42);
    EXPECT_EQ(reg.FindField("Ctl.caption")->value(), "Hello");
    EXPECT_EQ(reg.FindField("Ctl.list")->objects(), (std::vector<GameObject*>{label, nullptr}));
    reg.FindOperation("Ctl.Go")();
    EXPECT_EQ(ops, 1);

    // The text dies first: the field reads null, the list entry reads empty.
    w.Destroy(label);
    w.Step(enginetest::kFrame);
    EXPECT_TRUE(reg.FindField("Ctl.caption")->value().is_null());
    // The field itself is still registered, as its owner lives; its one object slot has turned
    // null. The list likewise keeps both of its slots.
    EXPECT_EQ(reg.FindField("Ctl.caption")->objects(), (std::vector<GameObject*>{nullptr}));
    EXPECT_EQ(reg.FindField("Ctl.list")->objects(), (std::vector<GameObject*>{nullptr, nullptr}));

    // Then the owner: everything it registered is gone.
    w.Destroy(ctl);
    w.Step(enginetest::kFrame);
    // The variable coins still exists on the stack here. The entry is gone because its owner is.
    EXPECT_EQ(reg.FindField("Ctl.coins"), nullptr);
    EXPECT_EQ(reg.FindOperation("Ctl.Go"), nullptr);
    EXPECT_TRUE(reg.Fields().empty());
}

// ---- lifecycle ----

TEST(EngineObjectsTest, AwakeThenStartThenUpdateInCreationOrder) {
    Log log;  // outlives the world
    World w;
    GameObject* a = w.CreateObject("A");
    GameObject* b = w.CreateObject("B");
    // Added in an order that matches neither the creation of the objects nor the tree, so that the
    // log can tell these orders apart.
    b->AddComponent<Probe>(&log, "b1");
    a->AddComponent<Probe>(&log, "a1");
    w.CreateObject("C", a)->AddComponent<Probe>(&log, "c1");
    b->AddComponent<Probe>(&log, "b2");
    EXPECT_TRUE(log.empty());  // nothing wakes before the builder is done
    w.FlushAwake();
    // The order is that in which the components were added: b1 comes before a1 although object A
    // is older, and b2 comes last and is not grouped with b1.
    EXPECT_EQ(log, (Log{"b1.Awake", "a1.Awake", "c1.Awake", "b2.Awake"}));
    log.clear();
    w.Step(enginetest::kFrame);
    // Every Start comes before the first Update, so a component may rely in its Update on the
    // others having started.
    EXPECT_EQ(
        log, (Log{"b1.Start", "a1.Start", "c1.Start", "b2.Start", "b1.Update", "a1.Update", "c1.Update", "b2.Update"}));
    log.clear();
    w.Step(enginetest::kFrame);
    // The second frame has updates only, since Start runs once.
    EXPECT_EQ(log, (Log{"b1.Update", "a1.Update", "c1.Update", "b2.Update"}));
}

TEST(EngineObjectsTest, InstantiateWakesAtOnceAndStartsBeforeItsFirstUpdateNextFrame) {
    Log log;  // outlives the world
    World w;
    GameObject* tpl = w.CreateTemplate("Coin");
    tpl->AddComponent<Probe>(&log, "coin");
    // Makes one copy in its first Update and logs right after the call returns, which shows what
    // ran inside Instantiate and what came later.
    struct Spawner : ComponentOf<Spawner> {
        GameObject* tpl = nullptr;
        Log* log = nullptr;
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            gameObject()->world().Instantiate(tpl, nullptr);
            log->push_back("spawned");
        }
    };
    auto* sp = w.CreateObject("Spawner")->AddComponent<Spawner>();
    sp->tpl = tpl;
    sp->log = &log;
    w.FlushAwake();
    w.Step(enginetest::kFrame);
    // The Awake entry stands before "spawned", so the copy woke within the call. Its Start and
    // Update are absent although it was made in the middle of the update pass. The template
    // contributes nothing, or there would be a second Awake.
    EXPECT_EQ(log, (Log{"coin.Awake", "spawned"}));
    log.clear();
    w.Step(enginetest::kFrame);
    EXPECT_EQ(log, (Log{"coin.Start", "coin.Update"}));
}

TEST(EngineObjectsTest, HiddenObjectsWakeWhenFirstShownAndSkipUpdatesWhileHidden) {
    Log log;  // outlives the world
    World w;
    GameObject* panel = w.CreateObject("Panel");
    // Hidden before the button is added, so the button has never been shown when the awake pass
    // runs.
    panel->SetActive(false);
    GameObject* button = w.CreateObject("Button", panel);
    button->AddComponent<Probe>(&log, "button");
    GameObject* always = w.CreateObject("Always");
    auto* alwaysProbe = always->AddComponent<Probe>(&log, "always");
    w.FlushAwake();
    Frames(w, 3);
    EXPECT_TRUE(Only(log, "button.Awake").empty());
    // The button's own switch is still on; it counts as hidden only because its parent is.
    EXPECT_FALSE(button->activeInHierarchy());
    EXPECT_TRUE(button->activeSelf());

    log.clear();
    panel->SetActive(true);
    w.Step(enginetest::kFrame);
    // The button updates before the other object although it woke three frames later, so a late
    // waking does not change a component's place in the update order.
    EXPECT_EQ(log, (Log{"button.Awake", "button.Start", "button.Update", "always.Update"}));

    // Hidden again: no updates, and showing it again wakes nothing a second time.
    log.clear();
    panel->SetActive(false);
    Frames(w, 2);
    EXPECT_EQ(log, (Log{"always.Update", "always.Update"}));
    log.clear();
    panel->SetActive(true);
    w.Step(enginetest::kFrame);
    EXPECT_EQ(log, (Log{"button.Update", "always.Update"}));

    // A disabled component skips its steps the same way.
    log.clear();
    // The switch belongs to the component; its object stays active.
    alwaysProbe->enabled = false;
    w.Step(enginetest::kFrame);
    EXPECT_EQ(log, (Log{"button.Update"}));
}

TEST(EngineObjectsTest, OnDestroyOnlyForComponentsThatWoke) {
    Log log;
    {
        World w;
        GameObject* hidden = w.CreateObject("Hidden");
        hidden->SetActive(false);
        hidden->AddComponent<Probe>(&log, "hidden");
        GameObject* shown = w.CreateObject("Shown");
        shown->AddComponent<Probe>(&log, "shown");
        w.FlushAwake();
        // Added after the awake pass and hidden at once, so it is destroyed without ever having
        // woken.
        GameObject* doomed = w.CreateObject("Doomed");
        doomed->SetActive(false);
        doomed->AddComponent<Probe>(&log, "doomed");
        w.Destroy(doomed);
        w.Step(enginetest::kFrame);
    }
    // Shown is the only one that woke, and its goodbye comes when the block above ends and takes
    // the world with it. Hidden dies at that same moment and Doomed a frame earlier, both in
    // silence.
    EXPECT_EQ(Only(log, ".OnDestroy"), (Log{"shown.OnDestroy"}));
}

// ---- transform ----

TEST(EngineObjectsTest, WorldAndLocalPositionUnderScaledRotatedParents) {
    World w;
    GameObject* p = w.CreateObject("P");
    p->transform().SetLocalPosition({10, 0, 0});
    p->transform().SetLocalScale({2, 2, 1});
    p->transform().SetLocalEulerAngles({0, 0, 90});
    GameObject* c = w.CreateObject("C", p);
    c->transform().SetLocalPosition({1, 0, 0});
    // The local (1, 0, 0) is doubled to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and then
    // moved by the parent's (10, 0, 0). Scale, then rotation, then translation: another order
    // would give a different point.
    ExpectNear(c->transform().position(), {10, 2, 0});
    ExpectNear(c->transform().lossyScale(), {2, 2, 1});
    EXPECT_FLOAT_EQ(c->transform().eulerAngles().z, 90);

    c->transform().SetPosition({10, 4, 0});
    // The same path backwards: (10, 4, 0) less the parent's position is (0, 4, 0), turned back (4,
    // 0, 0), and halved (2, 0, 0).
    ExpectNear(c->transform().localPosition(), {2, 0, 0});

    GameObject* g = w.CreateObject("G", c);
    g->transform().SetLocalPosition({0, 1, 0});
    g->transform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectNear(g->transform().position(), {8, 4, 0});  // child's +y turns to world -x
    // The scales along the chain multiply: 2 from the top parent, 1 from the middle one and 0.5
    // here give 1.
    ExpectNear(g->transform().lossyScale(), {1, 1, 1});
    ExpectNear(g->transform().WorldToLocal().Apply(g->transform().position()), {0, 0, 0});
}

TEST(EngineObjectsTest, HalfTurnAboutYMirrorsHorizontally) {
    World w;
    GameObject* walker = w.CreateObject("Walker");
    walker->transform().SetLocalPosition({1, 2, 0});
    GameObject* hand = w.CreateObject("Hand", walker);
    hand->transform().SetLocalPosition({3, 1, 0});
    EXPECT_FALSE(walker->transform().IsMirrored());
    ExpectNear(hand->transform().position(), {4, 3, 0});

    walker->transform().SetLocalEulerAngles({0, 180, 0});
    EXPECT_TRUE(walker->transform().IsMirrored());
    EXPECT_TRUE(hand->transform().IsMirrored());
    // The half turn negates the hand's local x, so 3 becomes -3 and is added to the walker's 1.
    // The height is untouched: 2 + 1.
    ExpectNear(hand->transform().position(), {1 - 3, 3, 0});
    ExpectNear(walker->transform().position(), {1, 2, 0});

    // Turning the child back cancels the mirror for it alone.
    hand->transform().SetLocalEulerAngles({0, 180, 0});
    // The two half turns add up to a full one.
    EXPECT_FALSE(hand->transform().IsMirrored());
    EXPECT_TRUE(walker->transform().IsMirrored());
    // A quarter turn about z is a rotation, not a mirror.
    walker->transform().SetLocalEulerAngles({0, 0, 90});
    // Setting the angles replaces all three, so the earlier half turn about y is gone as well.
    EXPECT_FALSE(walker->transform().IsMirrored());
}

TEST(EngineObjectsTest, SetParentKeepsWorldPlacementUnlessAskedNotTo) {
    World w;
    GameObject* p = w.CreateObject("P");
    p->transform().SetLocalPosition({-3, 1, 0});
    p->transform().SetLocalScale({2, 2, 1});
    p->transform().SetLocalEulerAngles({0, 180, 0});
    GameObject* c = w.CreateObject("C");
    c->transform().SetLocalPosition({5, 5, 0});

    c->transform().SetParent(p);
    EXPECT_EQ(c->transform().parent(), p);
    ExpectNear(c->transform().position(), {5, 5, 0});
    // From the parent at (-3, 1) the child is (8, 4) away; undoing the half turn gives (-8, 4),
    // and undoing the scale of 2 gives (-4, 2).
    ExpectNear(c->transform().localPosition(), {-4, 2, 0});
    EXPECT_FALSE(c->transform().IsMirrored());  // the world rotation is kept too
    EXPECT_FLOAT_EQ(c->transform().eulerAngles().y, 0);
    // An object with a parent is no longer listed among the roots. When it is released below, it
    // comes back at the end of that list.
    EXPECT_EQ(Names(w.Roots()), (std::vector<std::string>{"P"}));

    c->transform().SetParent(nullptr);
    ExpectNear(c->transform().position(), {5, 5, 0});
    EXPECT_FALSE(c->transform().IsMirrored());
    EXPECT_EQ(Names(w.Roots()), (std::vector<std::string>{"P", "C"}));

    c->transform().SetParent(p, false);
    ExpectNear(c->transform().localPosition(), {5, 5, 0});
    // The local (5, 5) is now read in the parent's space: doubled to (10, 10), mirrored to (-10,
    // 10), then added to (-3, 1).
    ExpectNear(c->transform().position(), {-3 - 10, 11, 0});

    // A parent cannot be put under its own descendant.
    p->transform().SetParent(c);
    // The refused call leaves both links as they were; accepting it would have closed a loop of
    // parents.
    EXPECT_EQ(p->transform().parent(), nullptr);
    EXPECT_EQ(c->transform().parent(), p);
}

TEST(EngineObjectsTest, SiblingIndexOperations) {
    World w;
    GameObject* p = w.CreateObject("P");
    GameObject* a = w.CreateObject("A", p);
    GameObject* b = w.CreateObject("B", p);
    GameObject* c = w.CreateObject("C", p);
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
    // Moving C from the last place to the first shifts A and B back by one and keeps their order
    // to each other.
    c->transform().SetSiblingIndex(0);
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"C", "A", "B"}));
    a->transform().SetAsLastSibling();
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"C", "B", "A"}));
    a->transform().SetAsFirstSibling();
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"A", "C", "B"}));
    b->transform().SetSiblingIndex(99);  // past the end: last
    c->transform().SetSiblingIndex(-4);  // before the start: first
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(p->transform().GetChild(2), b);
    // Unlike SetSiblingIndex, which clamps, GetChild answers an index outside the range with null.
    EXPECT_EQ(p->transform().GetChild(3), nullptr);
    EXPECT_EQ(p->transform().GetChild(-1), nullptr);
    EXPECT_EQ(p->transform().Find("A"), a);
    EXPECT_EQ(p->transform().Find("Z"), nullptr);
    EXPECT_EQ(b->transform().GetSiblingIndex(), 2);

    // Roots have sibling positions too, and drawing order follows them.
    GameObject* q = w.CreateObject("Q");
    // A new root is appended, so Q stands behind P until it is moved.
    EXPECT_EQ(q->transform().GetSiblingIndex(), 1);
    q->transform().SetAsFirstSibling();
    EXPECT_EQ(Names(w.Roots()), (std::vector<std::string>{"Q", "P"}));
    std::vector<std::string> order;
    w.ForEach([&](GameObject* g) { order.push_back(g->name); });
    // The walk goes depth first: each parent before its children, and siblings by index.
    EXPECT_EQ(order, (std::vector<std::string>{"Q", "P", "C", "A", "B"}));
}

// ---- templates ----

struct Carried : ComponentOf<Carried> {
    // Set on the template only, so finding it on a copy shows that the component's data was
    // carried over.
    int value = 0;
    int updates = 0;
    int awakes = 0;
    void Awake() override { ++awakes; }
    void Update() override { ++updates; }
};

TEST(EngineObjectsTest, InstantiateCopiesTheTreeNamedCloneAtTheWorldPlacement) {
    World w;
    GameObject* tpl = w.CreateTemplate("Police");
    tpl->tag = "Police";
    tpl->layer = 3;
    tpl->transform().SetLocalPosition({100, 100, 0});  // ignored: the copy goes where it is asked
    auto* tplCarried = tpl->AddComponent<Carried>();
    tplCarried->value = 7;
    GameObject* body = w.CreateObject("Body", tpl);
    // Doubled by Main and mirrored by the copy's half turn, this offset becomes (-1, 2), which
    // puts the copied body at (7, 0) when the copy stands at (8, -2).
    body->transform().SetLocalPosition({0.5f, 1, 0});
    w.CreateObject("Hidden", tpl)->SetActive(false);
    // Nothing in a template's tree counts as active, though neither object was switched off
    // itself.
    EXPECT_FALSE(tpl->activeInHierarchy());
    EXPECT_FALSE(body->activeInHierarchy());

    GameObject* main = w.CreateObject("Main");
    main->transform().SetLocalPosition({1, 1, 0});
    main->transform().SetLocalScale({2, 2, 1});
    w.FlushAwake();

    GameObject* copy = w.Instantiate(tpl, main, {8, -2, 0}, {0, 180, 0});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Police(Clone)");
    // Seven is the length of "(Clone)", so cutting it off gives back the template's name.
    EXPECT_EQ(copy->name.substr(0, copy->name.size() - 7), tpl->name);
    EXPECT_EQ(copy->tag, "Police");
    EXPECT_EQ(copy->layer, 3);
    EXPECT_EQ(copy->transform().parent(), main);
    EXPECT_EQ(main->transform().childCount(), 1);
    // The position passed in is a world position, not one in the space of Main. Locally the copy
    // lies at (3.5, -1.5), that is (8 - 1) / 2 and (-2 - 1) / 2.
    ExpectNear(copy->transform().position(), {8, -2, 0});
    EXPECT_TRUE(copy->transform().IsMirrored());
    EXPECT_TRUE(copy->activeInHierarchy());
    ASSERT_EQ(ChildNames(copy), (std::vector<std::string>{"Body", "Hidden"}));
    EXPECT_FALSE(copy->transform().GetChild(1)->activeSelf());
    // Children keep their local placement: mirrored and scaled by the new parents.
    ExpectNear(copy->transform().GetChild(0)->transform().position(), {8 - 1, 0, 0});

    auto* carried = copy->GetComponent<Carried>();
    ASSERT_NE(carried, nullptr);
    EXPECT_NE(carried, tplCarried);
    EXPECT_EQ(carried->gameObject(), copy);
    EXPECT_EQ(carried->value, 7);
    EXPECT_EQ(carried->awakes, 1);  // woken by Instantiate itself

    // The template stays as it was and never runs.
    EXPECT_EQ(tpl->transform().childCount(), 2);
    EXPECT_EQ(Names(w.Roots()), (std::vector<std::string>{"Main"}));
    // A search by name does not find templates, only the copies made from them.
    EXPECT_EQ(w.FindByName("Police"), nullptr);
    EXPECT_EQ(w.FindByName("Police(Clone)"), copy);
    Frames(w, 5);
    EXPECT_EQ(tplCarried->awakes, 0);
    EXPECT_EQ(tplCarried->updates, 0);
    // The copy was made between two frames, so it starts and updates in the very next step and
    // misses none of the five.
    EXPECT_EQ(carried->updates, 5);

    // A copy of a copy adds the suffix again; the short form keeps the local placement.
    GameObject* again = w.Instantiate(copy, nullptr);
    EXPECT_EQ(again->name, "Police(Clone)(Clone)");
    // Without a parent, the local (3.5, -1.5) of the first copy becomes the world position of the
    // second, so the two do not overlap.
    ExpectNear(again->transform().position(), copy->transform().localPosition());
    EXPECT_EQ(w.Instantiate(nullptr, main), nullptr);
}

// ---- scenes ----

// Keeps one live instance across scene loads; a later duplicate removes its own object.
struct Keeper : ComponentOf<Keeper> {
    // Shared by all worlds, as it is static. It does not keep the object alive and reads empty
    // once that object is gone.
    static inline Ref<Keeper> Instance;
    void Awake() override {
        if (Instance && Instance.get() != this) {
            // Destroy only flags the object and the method runs on, so the return is needed:
            // without it the duplicate would make itself the instance and survive the next load.
            gameObject()->world().Destroy(gameObject());
            return;
        }
        Instance = RefTo(this);
        gameObject()->world().DontDestroyOnLoad(gameObject());
    }
};

int CountKeepers(World& w) {
    int n = 0;
    // Counts objects: the comparison adds one for each that carries a Keeper and zero otherwise.
    w.ForEach([&](GameObject* g) { n += g->GetComponent<Keeper>() != nullptr; }, true);
    return n;
}

TEST(EngineObjectsTest, LoadSceneReplacesSceneObjectsAtFrameEndAndKeepsSurvivors) {
    // The static outlives each test's world, so the test starts from a known empty state.
    Keeper::Instance.reset();
    World w;
    w.RegisterScene(0, "Loading", [](World& wd) {
        wd.CreateObject("Bar");
        wd.CreateObject("Audio")->AddComponent<Keeper>();
        wd.CreateObject("Misc");
    });
    w.RegisterScene(1, "Build", [](World& wd) {
        wd.CreateObject("Counter");
        wd.CreateObject("Audio")->AddComponent<Keeper>();
    });
    w.LoadScene(0);  // the first load is immediate
    EXPECT_EQ(w.activeSceneIndex(), 0);
    EXPECT_EQ(w.activeSceneName(), "Loading");
    // No FlushAwake was called, so the Keeper can have set this only if the load itself woke the
    // new objects.
    ASSERT_TRUE(Keeper::Instance);
    GameObject* audio = Keeper::Instance->gameObject();
    Ref<GameObject> bar = w.FindByName("Bar")->ref();
    // A child made to survive becomes a root of its own.
    GameObject* kept = w.CreateObject("Kept", w.FindByName("Misc"));
    // Misc belongs to the scene and goes with it, so its child has to leave it in order to outlast
    // the load.
    w.DontDestroyOnLoad(kept);
    EXPECT_EQ(kept->transform().parent(), nullptr);
    w.Step(enginetest::kFrame);

    // Lives on a scene object, so it is gone once the load has happened.
    struct Loader : ComponentOf<Loader> {
        bool* barDuringFrame = nullptr;
        Ref<GameObject> bar;
        void Update() override {
            // During a frame this only files the request. The code after it still runs with the
            // old scene in place, which the next line records.
            gameObject()->world().LoadScene(1);
            *barDuringFrame = static_cast<bool>(bar) && !bar->isDestroyed();
        }
    };
    bool barDuringFrame = false;
    auto* loader = w.FindByName("Misc")->AddComponent<Loader>();
    loader->bar = bar;
    loader->barDuringFrame = &barDuringFrame;
    w.Step(enginetest::kFrame);  // loader wakes, starts and asks for the load
    EXPECT_TRUE(barDuringFrame);
    EXPECT_FALSE(bar);
    EXPECT_EQ(w.activeSceneIndex(), 1);
    EXPECT_EQ(w.activeSceneName(), "Build");
    // Survivors keep their order and stand before the objects of the new scene. The second Audio
    // is the duplicate, still listed in this frame.
    EXPECT_EQ(Names(w.Roots()), (std::vector<std::string>{"Audio", "Kept", "Counter", "Audio"}));
    w.Step(enginetest::kFrame);  // the duplicate destroyed itself on waking
    EXPECT_EQ(Names(w.Roots()), (std::vector<std::string>{"Audio", "Kept", "Counter"}));
    EXPECT_EQ(CountKeepers(w), 1);
    // The instance is the very object from the first scene, not a new one that took its place.
    EXPECT_EQ(Keeper::Instance->gameObject(), audio);

    // Unknown scenes are refused and change nothing.
    w.LoadScene(7);
    w.LoadScene(-1);
    w.Step(enginetest::kFrame);
    EXPECT_EQ(w.activeSceneIndex(), 1);
    EXPECT_EQ(CountKeepers(w), 1);
    Keeper::Instance.reset();
}

// ---- small components ----

TEST(EngineObjectsTest, AnimatorTriggerSwitchesStateAndStampsGameTime) {
    World w;
    auto* anim = w.CreateObject("Figure")->AddComponent<Animator>();
    w.FlushAwake();
    EXPECT_EQ(anim->state, "idle");
    Frames(w, 30);
    anim->SetTrigger("walk");
    // Two triggers in the same frame: the later one decides the state, and both are counted.
    anim->SetTrigger("grab");
    EXPECT_EQ(anim->state, "grab");
    EXPECT_EQ(anim->lastTrigger, "grab");
    EXPECT_EQ(anim->triggerCount, 2);
    // Thirty frames at 1/60 s make 0.5 s of game time. The tolerance absorbs the rounding of the
    // summed steps.
    EXPECT_NEAR(anim->stateSince, 0.5, 1e-5);
}

}  // namespace
}  // namespace qm
