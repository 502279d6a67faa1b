/*
 * Queued pointer events become component callbacks here, and positions are converted between
 * window pixels, canvas units and world units. Queueing only records an event and tells the
 * listener; Dispatch later takes the queue in order and hands presses and releases to DoPress and
 * DoRelease. A press looks up its UI and world targets separately and keeps both until the
 * release, so drags go to the objects pressed, not to what lies under the pointer now. The
 * conversions share the window's centre as origin and the viewport's scale, so the size must be
 * current before a position is read.
 */
#include "platform/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/UIElement.h"
#include "platform/World.h"

namespace qm {

void Input::SetScreenSize(int w, int h) {
    // Told before the members change, so the listener has the new size ahead of anything the
    // viewport listener sets off in FitView.
    if (w != screenW_ || h != screenH_) Tell({Entry::Screen, {}, w, h, {}});
    screenW_ = w;
    screenH_ = h;
    FitView();
}

void Input::FitView() {
    const int oldW = viewW_, oldH = viewH_;
    // A size of zero counts as 1, which keeps the divisions here, and later those by the canvas
    // scale, defined.
    const float w = static_cast<float>(std::max(1, screenW_)), h = static_cast<float>(std::max(1, screenH_));
    // A 1920x1080 window has a ratio of 1.78, cut to 0.75, so the viewport is 810x1080. At
    // 1080x1920 the ratio 0.5625 stands and the viewport fills the window.
    const float aspect = std::min(w / h, kWidestAspect);
    if (w / h > aspect) {
        viewH_ = std::max(1, screenH_);
        viewW_ = std::max(1, static_cast<int>(std::lround(h * aspect)));
    } else {
        viewW_ = std::max(1, screenW_);
        viewH_ = std::max(1, static_cast<int>(std::lround(w / aspect)));
    }
    // Called only after both sides are set, so the listener reads a consistent new viewport.
    if ((viewW_ != oldW || viewH_ != oldH) && viewListener_) viewListener_();
}

float Input::CanvasScale() const { return static_cast<float>(viewW_) / kCanvasW; }

float Input::CanvasHalfHeight() const { return static_cast<float>(viewH_) * 0.5f / CanvasScale(); }

// For a 1920x1080 window the scale is 810 / 1080 = 0.75, so this gives 960 / 0.75 = 1280 against
// the canvas's own half width of 540; the difference is the band on one side.
float Input::CanvasHalfWidthOfWindow() const { return static_cast<float>(screenW_) * 0.5f / CanvasScale(); }

void Input::QueuePress(Vec2 s) {
    Tell({Entry::Press, s});
    queue_.push_back({Event::Press, s});
}
void Input::QueueMove(Vec2 s) {
    Tell({Entry::Move, s});
    queue_.push_back({Event::Move, s});
}
void Input::QueueRelease(Vec2 s) {
    Tell({Entry::Release, s});
    queue_.push_back({Event::Release, s});
}
void Input::NoteKey(const std::string& key) { Tell({Entry::Key, {}, 0, 0, key}); }

Vec3 Input::ScreenToWorld(Vec2 s) const {
    Camera* cam = world_.camera();
    float half = cam ? cam->orthographicSize : 9.6f;
    Vec3 cpos = cam ? cam->transform().position() : Vec3{};
    // orthographicSize is half the visible height: 9.6 over a viewport 1920 high gives 19.2 / 1920
    // = 0.01 units per pixel. The offset is taken from the window's centre, since the viewport is
    // centred in it, and y turns from down to up.
    float unitsPerPixel = 2.0f * half / static_cast<float>(viewH_);
    return {cpos.x + (s.x - screenW_ * 0.5f) * unitsPerPixel, cpos.y + (screenH_ * 0.5f - s.y) * unitsPerPixel, 0};
}

Vec2 Input::WorldToScreen(Vec3 w) const {
    Camera* cam = world_.camera();
    float half = cam ? cam->orthographicSize : 9.6f;
    Vec3 cpos = cam ? cam->transform().position() : Vec3{};
    float pixelsPerUnit = static_cast<float>(viewH_) / (2.0f * half);
    return {screenW_ * 0.5f + (w.x - cpos.x) * pixelsPerUnit, screenH_ * 0.5f - (w.y - cpos.y) * pixelsPerUnit};
}

Vec2 Input::ScreenToCanvas(Vec2 s) const {
    float k = CanvasScale();
    return {(s.x - screenW_ * 0.5f) / k, (screenH_ * 0.5f - s.y) / k};
}

Vec2 Input::CanvasToScreen(Vec2 c) const {
    float k = CanvasScale();
    return {screenW_ * 0.5f + c.x * k, screenH_ * 0.5f - c.y * k};
}

GameObject* Input::modal() const {
    GameObject* m = modal_.get();
    // A layer that is hidden, itself or through a parent, or destroyed stops blocking input
    // without SetModal being called again.
    return m && m->activeInHierarchy() && !m->isDestroyed() ? m : nullptr;
}

namespace {
// Shown objects in drawing order, passing over subtrees that hold no UI element.
template <class F>
void VisitShownUi(GameObject* g, F& fn) {
    if (!g->activeSelf() || g->uiBelow() == 0) return;
    fn(g);
    const auto& kids = g->transform().children();
    for (size_t i = 0; i < kids.size(); ++i) VisitShownUi(kids[i].get(), fn);
}
}  // namespace

UIElement* Input::RaycastUI(Vec2 screen) const {
    Vec2 c = ScreenToCanvas(screen);
    Vec3 w = ScreenToWorld(screen);
    UIElement* top = nullptr;
    UIElement* topWorld = nullptr;
    int topWorldOrder = 0;
    // Screen-space elements lie above world-space ones; later in drawing order is on top.
    auto test = [&](GameObject* g) {
        for (auto& comp : g->components()) {
            if (!comp->IsUIElement()) continue;
            auto* e = static_cast<UIElement*>(comp.get());
            if (!e->enabled || !e->raycastTarget) continue;
            if (e->worldSpace) {
                // On equal sorting orders the element visited later wins, as it is drawn later.
                if (e->Contains({w.x, w.y}) && (!topWorld || e->sortingOrder >= topWorldOrder)) {
                    topWorld = e;
                    topWorldOrder = e->sortingOrder;
                }
            } else if (e->Contains(c)) {
                top = e;
            }
        }
    };
    if (GameObject* m = modal())
        VisitShownUi(m, test);
    else
        for (GameObject* r : world_.Roots()) VisitShownUi(r, test);
    return top ? top : topWorld;
}

Collider2D* Input::RaycastWorld(Vec2 screen) const {
    if (modal()) return nullptr;
    Vec3 w = ScreenToWorld(screen);
    const Vec2 p{w.x, w.y};
    // Plain boxes: the one drawn on top. Boxes with a touch area: the one whose own box holds the
    // point, else the nearest centre (then the one drawn on top); they take part in the first contest by the highest
    // order among them. Shown objects are looked at in the world's order, passing over every subtree whose box misses
    // the point.
    Collider2D* best = nullptr;
    int bestOrder = 0;
    Collider2D* near = nullptr;
    int nearOrder = 0, padOrder = 0;
    float nearDist = 0;
    auto test = [&](GameObject* g) {
        auto* c = g->GetComponent<Collider2D>();
        if (!c || !c->enabled) return;
        const bool pad = c->HasTouchArea();
        if (!(pad ? c->TouchContains(p) : c->Contains(p))) return;
        auto* r = g->GetComponent<SpriteRenderer>();
        int order = r ? r->sortingOrder : 0;
        if (!pad) {
            if (!best || order >= bestOrder) {
                best = c;
                bestOrder = order;
            }
            return;
        }
        float x0, y0, x1, y1;
        c->WorldRect(x0, y0, x1, y1);
        // A press on a piece's own picture takes the piece drawn there: fanned pieces cover each other,
        // and the one under the finger is the one the player sees.
        const float dx = (x0 + x1) / 2 - w.x, dy = (y0 + y1) / 2 - w.y;
        // Squared distances are never negative, so -1 puts a box that holds the point ahead of one
        // hit only by its touch area, however close the latter's centre. Two such boxes tie at -1
        // and the order decides.
        const float d = c->Contains(p) ? -1.0f : dx * dx + dy * dy;
        // The highest order among the touch-area hits, which need not be that of the one chosen.
        // With the nearest at 5, another at 9 and a plain box at 7, the nearest still wins,
        // because 9 stands for the group.
        padOrder = near ? std::max(padOrder, order) : order;
        if (!near || d < nearDist || (d == nearDist && order >= nearOrder)) {
            near = c;
            nearDist = d;
            nearOrder = order;
        }
    };
    auto visit = [&](auto& self, GameObject* g) -> void {
        bool own = false;
        // MayHit settles whether the subtree is entered at all, and through own whether this
        // object is tested itself.
        if (!g->activeSelf() || !g->MayHit(p, own)) return;
        if (own) test(g);
        const auto& kids = g->transform().children();
        for (size_t i = 0; i < kids.size(); ++i) self(self, kids[i].get());
    };
    for (GameObject* r : world_.Roots()) visit(visit, r);
    if (near && (!best || padOrder >= bestOrder)) return near;
    return best;
}

GameObject* Input::PointerTarget(UIElement* hit) {
    // Climbing from the hit element lets a picture or label inside a button pass the press to the
    // button. A disabled component does not count, so the search goes on above it.
    for (GameObject* g = hit ? hit->gameObject() : nullptr; g; g = g->transform().parent())
        for (auto& c : g->components())
            if (c->WantsPointer() && c->enabled) return g;
    return nullptr;
}

void Input::SetSelected(GameObject* g) { selected_ = RefTo(g); }

namespace {
template <class F>
void Each(GameObject* g, F f) {
    if (!g) return;
    auto comps = g->components();  // handlers may add components
    for (auto& c : comps)
        if (c->enabled) f(*c);
}
}  // namespace

void Input::DoPress(Vec2 p) {
    pointer_ = p;
    held_ = true;
    UIElement* ui = RaycastUI(p);
    GameObject* target = PointerTarget(ui);
    uiPressed_ = RefTo(target);
    Each(target, [](Component& c) { c.OnPointerDown(); });
    // Looked up after the UI handlers have run: if one of them opens a modal layer, this press no
    // longer reaches the world.
    Collider2D* col = RaycastWorld(p);
    GameObject* wobj = col ? col->gameObject() : nullptr;
    worldPressed_ = RefTo(wobj);
    Each(wobj, [](Component& c) { c.OnMouseDown(); });
}

void Input::DoRelease(Vec2 p) {
    pointer_ = p;
    held_ = false;
    GameObject* pressedUi = uiPressed_.get();
    // Cleared before any handler runs, so code called from one finds the press already over.
    uiPressed_.reset();
    if (pressedUi) {
        Each(pressedUi, [](Component& c) { c.OnPointerUp(); });
        // A click needs the release to resolve to the object pressed. The lookup follows
        // OnPointerUp, so a handler that hides the object also cancels its click.
        GameObject* now = PointerTarget(RaycastUI(p));
        if (now == pressedUi) Each(pressedUi, [](Component& c) { c.OnPointerClick(); });
    }
    GameObject* wobj = worldPressed_.get();
    worldPressed_.reset();
    Each(wobj, [](Component& c) { c.OnMouseUp(); });
}

void Input::Dispatch() {
    bool moved = false;
    while (!queue_.empty()) {
        Event e = queue_.front();
        // Taken off before its handlers run; an event they queue is handled in this same loop.
        queue_.pop_front();
        switch (e.kind) {
            case Event::Press:
                // A second press without a release first ends the earlier one at the last known
                // position, so press and release callbacks stay paired.
                if (held_) DoRelease(pointer_);
                DoPress(e.pos);
                break;
            case Event::Move:
                pointer_ = e.pos;
                // Moves are only noted: several in a row give one drag step at the latest
                // position.
                moved = true;
                break;
            case Event::Release:
                if (held_) {
                    // The last position before the release gets its drag step first.
                    if (moved) {
                        Each(uiPressed_.get(), [](Component& c) { c.OnDrag(); });
                        Each(worldPressed_.get(), [](Component& c) { c.OnMouseDrag(); });
                        moved = false;
                    }
                    DoRelease(e.pos);
                } else {
                    pointer_ = e.pos;
                }
                break;
        }
    }
    if (held_) {
        // UI drags need a move, while a held world object is called on each Dispatch, even with
        // the pointer still.
        if (moved) Each(uiPressed_.get(), [](Component& c) { c.OnDrag(); });
        Each(worldPressed_.get(), [](Component& c) { c.OnMouseDrag(); });
    }
}

}  // namespace qm
