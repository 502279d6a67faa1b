// Pointer input (UI hits, clicks, selection, world colliders, coordinate mappings) and trigger events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EngineTestKit.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace qm {
namespace {

using enginetest::Frames;
using enginetest::kFrame;
using enginetest::Log;
using enginetest::Only;
using enginetest::Probe;

// A 1080 x 1920 screen (canvas scale 1) and a camera at the origin showing 19.2 world units of height.
class InputFixture : public ::testing::Test {
protected:
    InputFixture() {
        w.CreateObject("Camera")->AddComponent<Camera>();
        w.FlushAwake();
    }

    GameObject* Panel(const std::string& name, Vec2 canvasPos, Vec2 size, GameObject* parent = nullptr) {
        GameObject* g = w.CreateObject(name, parent);
        g->transform().SetPosition({canvasPos.x, canvasPos.y, 0});
        g->AddComponent<Image>()->size = size;
        return g;
    }
    Button* AddButton(const std::string& name, Vec2 canvasPos, Vec2 size, GameObject* parent = nullptr) {
        auto* b = Panel(name, canvasPos, size, parent)->AddComponent<Button>();
        b->onClick = [this, name] { clicks.push_back(name); };
        return b;
    }
    Vec2 At(Vec2 canvas) { return w.input().CanvasToScreen(canvas); }
    void Tap(Vec2 canvas) {
        w.input().QueuePress(At(canvas));
        w.input().QueueRelease(At(canvas));
        w.Step(kFrame);
    }
    void MoveTo(Vec2 canvas) {
        w.input().QueueMove(At(canvas));
        w.Step(kFrame);
    }

    Log log;  // outlives the world, whose components write to it while it goes
    World w;
    std::vector<std::string> clicks;
};

TEST_F(InputFixture, ButtonUnderThePointerGetsTheClickUnlessATouchCatcherCoversIt) {
    Button* start = AddButton("Start", {0, 0}, {300, 120});
    GameObject* label = w.CreateObject("Label", start->gameObject());
    label->AddComponent<Image>()->size = {100, 40};  // a picture on the button passes taps to it
    w.FlushAwake();
    Tap({0, 0});
    Tap({140, 50});
    Tap({200, 0});  // outside
    EXPECT_EQ(clicks, (std::vector<std::string>{"Start", "Start"}));
    EXPECT_EQ(w.input().selected(), start->gameObject());

    // A dim layer drawn later lets taps through until it catches touches.
    clicks.clear();
    GameObject* plane = Panel("Plane", {0, 0}, {1080, 1920});
    plane->GetComponent<Image>()->raycastTarget = false;
    Tap({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Start"}));
    plane->GetComponent<Image>()->raycastTarget = true;
    Tap({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Start"}));
    // Hidden, disabled or collapsed, it blocks nothing.
    for (int i = 0; i < 3; ++i) {
        if (i == 0) plane->SetActive(false);
        if (i == 1) {
            plane->SetActive(true);
            plane->GetComponent<Image>()->enabled = false;
        }
        if (i == 2) {
            plane->GetComponent<Image>()->enabled = true;
            plane->transform().SetLocalScale({0, 0, 1});
        }
        Tap({0, 0});
    }
    EXPECT_EQ(clicks, (std::vector<std::string>{"Start", "Start", "Start", "Start"}));
}

TEST_F(InputFixture, NonInteractableButtonCatchesTheTouchAndDoesNothing) {
    Button* other = AddButton("Other", {0, 500}, {200, 100});
    AddButton("Below", {0, 0}, {300, 120});
    Button* ad = AddButton("Ad", {0, 0}, {200, 100});
    ad->interactable = false;
    w.FlushAwake();
    Tap({0, 500});
    clicks.clear();
    Tap({0, 0});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(w.input().selected(), other->gameObject());  // nor does it take the selection
    Tap({120, 0});                                         // the part of "Below" that sticks out
    EXPECT_EQ(clicks, (std::vector<std::string>{"Below"}));
    ad->interactable = true;
    Tap({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Below", "Ad"}));
    EXPECT_EQ(w.input().selected(), ad->gameObject());
}

TEST_F(InputFixture, ClickNeedsPressAndReleaseOnTheSameButtonAndSelectionFollowsPresses) {
    Button* a = AddButton("A", {0, 0}, {200, 100});
    Button* b = AddButton("B", {0, 300}, {200, 100});
    w.FlushAwake();
    EXPECT_EQ(w.input().selected(), nullptr);

    w.input().QueuePress(At({0, 0}));
    w.Step(kFrame);
    EXPECT_TRUE(w.input().pointerHeld());
    EXPECT_EQ(w.input().selected(), a->gameObject());  // selected on the press
    MoveTo({0, 300});
    w.input().QueueRelease(At({0, 300}));
    w.Step(kFrame);
    EXPECT_FALSE(w.input().pointerHeld());
    EXPECT_TRUE(clicks.empty());  // released over another button: neither clicks
    EXPECT_EQ(w.input().selected(), a->gameObject());

    // Wandering off and coming back before the release still clicks.
    w.input().QueuePress(At({0, 300}));
    w.input().QueueMove(At({400, 300}));
    w.input().QueueMove(At({10, 300}));
    w.input().QueueRelease(At({10, 300}));
    w.Step(kFrame);
    EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));
    EXPECT_EQ(w.input().selected(), b->gameObject());

    // A press on nothing keeps the last pressed button selected.
    Tap({-500, -900});
    EXPECT_EQ(w.input().selected(), b->gameObject());
    // A selected button that is destroyed reads as no selection.
    w.Destroy(b->gameObject());
    w.Step(kFrame);
    EXPECT_EQ(w.input().selected(), nullptr);
}

TEST_F(InputFixture, PointerOverUiOnlyOverTouchCatchingElements) {
    Panel("Card", {-300, 0}, {200, 200});
    GameObject* caption = w.CreateObject("Caption");
    caption->transform().SetPosition({300, 0, 0});
    caption->AddComponent<Text>()->size = {400, 100};  // texts let touches through by default
    GameObject* hidden = Panel("Hidden", {0, 600}, {200, 200});
    hidden->SetActive(false);
    GameObject* tag = w.CreateObject("PriceTag");
    tag->transform().SetPosition({0, -5, 0});  // world space: on the counter
    auto* tagImg = tag->AddComponent<Image>();
    tagImg->worldSpace = true;
    tagImg->size = {2, 1};
    w.FlushAwake();

    struct Case {
        Vec2 canvas;
        bool over;
        const char* what;
    };
    const Case cases[] = {{{-300, 0}, true, "image"},         {{-390, 90}, true, "image corner"},
                          {{-410, 0}, false, "beside image"}, {{300, 0}, false, "text"},
                          {{0, 600}, false, "hidden image"},  {{0, -500}, true, "world-space image"},
                          {{0, 0}, false, "nothing"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoveTo(c.canvas);
        EXPECT_EQ(w.input().IsPointerOverUI(), c.over);
    }
}

TEST_F(InputFixture, ScreenSpaceUiLiesAboveWorldSpaceUiWhichGoesBySortingOrder) {
    GameObject* high = w.CreateObject("High");
    auto* hi = high->AddComponent<Image>();
    hi->worldSpace = true;
    hi->size = {4, 4};
    hi->sortingOrder = 10;
    GameObject* low = w.CreateObject("Low");  // later in the tree, but lower in order
    auto* lo = low->AddComponent<Image>();
    lo->worldSpace = true;
    lo->size = {4, 4};
    lo->sortingOrder = 2;
    w.FlushAwake();
    Vec2 centre = At({0, 0});
    EXPECT_EQ(w.input().RaycastUI(centre), hi);
    GameObject* overlay = Panel("Overlay", {0, 0}, {50, 50});
    overlay->transform().SetAsFirstSibling();  // first in the tree, still on top of the world
    EXPECT_EQ(w.input().RaycastUI(centre), overlay->GetComponent<Image>());
    // Between screen-space elements the later one in drawing order is on top.
    GameObject* top = Panel("Top", {0, 0}, {50, 50});
    EXPECT_EQ(w.input().RaycastUI(centre), top->GetComponent<Image>());
}

TEST_F(InputFixture, CollapsedElementsAreNotHit) {
    Button* start = AddButton("Start", {0, 0}, {300, 120});
    GameObject* pop = w.CreateObject("Popup");
    pop->transform().SetLocalScale({0, 0, 0});  // closed pop-up: shrunk to nothing
    Panel("Sheet", {0, 0}, {600, 600}, pop);
    w.FlushAwake();
    EXPECT_EQ(w.input().RaycastUI(At({0, 0})), start->gameObject()->GetComponent<Image>());
    Tap({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Start"}));
    pop->transform().SetLocalScale({1, 1, 1});
    Tap({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Start"}));
}

// ---- world colliders ----

GameObject* Piece(World& w, const std::string& name, Vec3 pos, int order, Log* log, bool withRenderer = true) {
    GameObject* g = w.CreateObject(name);
    g->transform().SetPosition(pos);
    g->AddComponent<Collider2D>()->SetSize({2, 2});
    if (withRenderer) g->AddComponent<SpriteRenderer>()->sortingOrder = order;
    g->AddComponent<Probe>(log, name);
    return g;
}

TEST_F(InputFixture, WorldPressDragAndReleaseGoToTheTopmostColliderBySortingOrder) {
    Piece(w, "Banknote", {0, 0, 0}, 5, &log);
    Piece(w, "Coin", {0.5f, 0, 0}, 1, &log);  // later in the tree, lower order
    Piece(w, "Bare", {0, 0.5f, 0}, 0, &log, false);
    Piece(w, "Far", {6, 6, 0}, 9, &log);
    w.FlushAwake();
    Frames(w, 1);
    log.clear();
    const Vec2 screen = w.input().WorldToScreen({0.2f, 0.2f, 0});
    w.input().QueuePress(screen);
    w.Step(kFrame);
    w.input().QueueMove(w.input().WorldToScreen({4, 4, 0}));  // off every collider
    Frames(w, 3);
    w.input().QueueRelease(w.input().WorldToScreen({4, 4, 0}));
    w.Step(kFrame);
    Log pointer;
    for (auto& l : log)
        if (l.find(".Mouse") != std::string::npos) pointer.push_back(l);
    ASSERT_FALSE(pointer.empty());
    EXPECT_EQ(pointer.front(), "Banknote.MouseDown");
    EXPECT_EQ(pointer.back(), "Banknote.MouseUp");
    EXPECT_GE(Only(log, "Banknote.MouseDrag").size(), 3u);
    for (auto& l : pointer) EXPECT_EQ(l.rfind("Banknote.", 0), 0u) << l;

    // Raised above it, the coin takes the next press; a collider without a renderer counts as order 0.
    w.FindByName("Coin")->GetComponent<SpriteRenderer>()->sortingOrder = 7;
    EXPECT_EQ(w.input().RaycastWorld(screen), w.FindByName("Coin")->GetComponent<Collider2D>());
    EXPECT_EQ(w.input().RaycastWorld(w.input().WorldToScreen({-0.5f, 1.2f, 0})),
              w.FindByName("Bare")->GetComponent<Collider2D>());
    // Disabled, hidden or collapsed colliders are not hit.
    GameObject* coin = w.FindByName("Coin");
    coin->GetComponent<Collider2D>()->enabled = false;
    EXPECT_EQ(w.input().RaycastWorld(screen), w.FindByName("Banknote")->GetComponent<Collider2D>());
    coin->GetComponent<Collider2D>()->enabled = true;
    coin->SetActive(false);
    EXPECT_EQ(w.input().RaycastWorld(screen), w.FindByName("Banknote")->GetComponent<Collider2D>());
    // Aimed at the exact centre, where a box shrunk to nothing still has its one point.
    GameObject* far = w.FindByName("Far");
    const Vec2 farScreen{900, 300};
    far->transform().SetPosition(w.input().ScreenToWorld(farScreen));
    EXPECT_EQ(w.input().RaycastWorld(farScreen), far->GetComponent<Collider2D>());
    far->transform().SetLocalScale({0, 0, 1});
    EXPECT_EQ(w.input().RaycastWorld(farScreen), nullptr);
}

TEST_F(InputFixture, TouchAreasReachBeyondTheBoxAndShareOverlapsByTheNearestCentre) {
    // Two small pieces 1.5 apart, each found within 3 x 3 around it, and a plain board under them.
    GameObject* left = Piece(w, "Left", {0, 0, 0}, 2, &log);
    GameObject* right = Piece(w, "Right", {1.5f, 0, 0}, 1, &log);
    for (GameObject* g : {left, right}) {
        g->GetComponent<Collider2D>()->SetSize({0.5f, 0.5f});
        g->GetComponent<Collider2D>()->SetTouchSize({3, 3});
    }
    GameObject* board = Piece(w, "Board", {0, -3, 0}, 0, &log);
    board->GetComponent<Collider2D>()->SetSize({8, 3.4f});
    w.FlushAwake();
    auto hit = [&](Vec2 p) -> std::string {
        Collider2D* c = w.input().RaycastWorld(w.input().WorldToScreen({p.x, p.y, 0}));
        return c ? c->gameObject()->name : "nothing";
    };
    struct Case {
        Vec2 at;
        const char* reaches;
    };
    for (const Case& c : {Case{{-1.4f, 1.4f}, "Left"},  // well outside its box, inside its area
                          Case{{0.7f, 0}, "Left"},      // both areas: the nearer centre, though drawn lower
                          Case{{0.8f, 0.5f}, "Right"},  // past the middle
                          Case{{2.9f, 0}, "Right"},     // its area alone
                          Case{{3.1f, 0}, "nothing"},   // beyond every area
                          Case{{0.2f, -1.4f}, "Left"},  // its area over the board, drawn above it
                          Case{{0.2f, -1.6f}, "Board"}}) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        EXPECT_EQ(hit(c.at), c.reaches);
    }
    // A box drawn above the areas keeps its own presses; the area itself keeps its own scale.
    board->GetComponent<SpriteRenderer>()->sortingOrder = 3;
    EXPECT_EQ(hit({0.2f, -1.4f}), "Board");
    left->transform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_EQ(hit({-1.4f, 1.4f}), "Left");
    left->GetComponent<Collider2D>()->enabled = false;
    EXPECT_EQ(hit({0.7f, 0}), "Right");
}

TEST_F(InputFixture, AModalLayerTakesEveryTouchUntilItGoes) {
    AddButton("Behind", {0, 0}, {300, 300});
    Piece(w, "Banknote", {0, 0, 0}, 5, &log);
    // Made before the button it must still cover, and smaller than the screen: its subtree alone is hit.
    GameObject* layer = w.CreateObject("Layer");
    Button* inside = AddButton("Inside", {300, 600}, {200, 200}, layer);
    (void)inside;
    w.FlushAwake();
    w.input().SetModal(layer);
    Tap({0, 0});
    Tap({300, 600});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Inside"}));
    EXPECT_TRUE(Only(log, "MouseDown").empty());
    EXPECT_EQ(w.input().RaycastWorld(At({0, 0})), nullptr);
    // Gone (or hidden): everything hears the pointer again.
    layer->SetActive(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Inside", "Behind"}));
    EXPECT_EQ(Only(log, "MouseDown").size(), 1u);
}

TEST_F(InputFixture, ScreenWorldAndCanvasMappings) {
    Camera* cam = w.camera();
    ASSERT_NE(cam, nullptr);
    cam->orthographicSize = 5;
    cam->transform().SetPosition({2, 1, -10});
    Input& in = w.input();
    auto near = [](Vec3 a, Vec3 b) { return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f; };
    EXPECT_TRUE(near(in.ScreenToWorld({540, 960}), {2, 1, 0}));
    EXPECT_TRUE(near(in.ScreenToWorld({0, 0}), {2 - 540 * 10.0f / 1920, 6, 0}));  // y grows upwards
    EXPECT_EQ(in.ScreenToWorld({10, 20}).z, 0.0f);
    Vec2 s = in.WorldToScreen({-1, 3.5f, 0});
    EXPECT_TRUE(near(in.ScreenToWorld(s), {-1, 3.5f, 0}));

    struct Case {
        int w, h;
        float scale;
        Vec2 screen, canvas;
    };
    const Case cases[] = {
        {1080, 1920, 1.0f, {540, 960}, {0, 0}},
        {1080, 1920, 1.0f, {0, 0}, {-540, 960}},
        {540, 960, 0.5f, {540, 0}, {540, 960}},
        {1080, 1440, 1.0f, {540, 0}, {0, 720}},         // 3:4 plays edge to edge, the canvas shorter
        {1080, 2400, 1.0f, {0, 2400}, {-540, -1200}},   // a tall phone: the canvas taller
        {1080, 1080, 0.75f, {540, 0}, {0, 720}},        // wider than 3:4: bands left and right
        {2560, 1920, 4.0f / 3, {1280, 960}, {0, 0}},    // the game's 3:4 in the middle of a wide screen
        {2560, 1920, 4.0f / 3, {560, 960}, {-540, 0}},  // its left edge, a band's width in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        in.SetScreenSize(c.w, c.h);
        EXPECT_FLOAT_EQ(in.CanvasScale(), c.scale);
        Vec2 got = in.ScreenToCanvas(c.screen);
        EXPECT_NEAR(got.x, c.canvas.x, 1e-3f);
        EXPECT_NEAR(got.y, c.canvas.y, 1e-3f);
        Vec2 back = in.CanvasToScreen(c.canvas);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
    }
}

// ---- trigger events ----

struct TriggerLog : ComponentOf<TriggerLog> {
    Log* log = nullptr;
    void OnTriggerEnter2D(Collider2D& other) override {
        log->push_back(gameObject()->name + "<" + other.gameObject()->name + "/" + other.gameObject()->tag);
    }
};

GameObject* Box(World& w, const std::string& name, const std::string& tag, Vec3 pos, Log* log) {
    GameObject* g = w.CreateObject(name);
    g->tag = tag;
    g->transform().SetPosition(pos);
    g->AddComponent<Collider2D>()->SetSize({1, 1});
    g->AddComponent<TriggerLog>()->log = log;
    return g;
}

TEST(EngineInputTest, TriggersEnterOnceEachWayPerNewOverlap) {
    Log log;  // outlives the world
    World w;
    GameObject* coin = Box(w, "Coin", "Money", {-3, 0, 0}, &log);
    Box(w, "Drawer", "Zone", {0, 0, 0}, &log);
    w.FlushAwake();
    Frames(w, 2);
    EXPECT_TRUE(log.empty());

    coin->transform().SetPosition({-0.5f, 0.2f, 0});
    w.Step(kFrame);
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Log{"Coin<Drawer/Zone", "Drawer<Coin/Money"}));
    log.clear();
    coin->transform().SetPosition({-0.3f, 0, 0});  // still inside
    Frames(w, 5);
    EXPECT_TRUE(log.empty());

    coin->transform().SetPosition({-1, 0, 0});  // edges touch: not an overlap
    w.Step(kFrame);
    EXPECT_TRUE(log.empty());
    coin->transform().SetPosition({-0.9f, 0, 0});
    w.Step(kFrame);
    EXPECT_EQ(log.size(), 2u);

    // Hidden and shown again while overlapping counts as a new overlap.
    log.clear();
    coin->SetActive(false);
    w.Step(kFrame);
    coin->SetActive(true);
    w.Step(kFrame);
    EXPECT_EQ(log.size(), 2u);
}

TEST(EngineInputTest, TriggerHandlerMayDestroyEitherSide) {
    Log log;  // outlives the world
    World w;
    struct Eater : ComponentOf<Eater> {
        void OnTriggerEnter2D(Collider2D& other) override { gameObject()->world().Destroy(other.gameObject()); }
    };
    GameObject* zone = Box(w, "Zone", "Zone", {0, 0, 0}, &log);
    zone->AddComponent<Eater>();
    Box(w, "A", "Money", {0.2f, 0, 0}, &log);
    Box(w, "B", "Money", {-0.2f, 0, 0}, &log);
    w.FlushAwake();
    w.Step(kFrame);
    EXPECT_EQ(w.FindByName("A"), nullptr);
    EXPECT_EQ(w.FindByName("B"), nullptr);
    EXPECT_NE(w.FindByName("Zone"), nullptr);
    Frames(w, 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Zone<A/Money"), 1);
}

}  // namespace
}  // namespace qm
