#pragma once
// Pointer input: mouse and touch become press, move and release at screen pixels (y down). UI under
// the pointer gets UI events (topmost touch-catching element); the topmost world collider gets world
// events independently, and world code asks IsPointerOverUI() where a UI element must win.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"

namespace qm {

class World;
class UIElement;
class Collider2D;

class Input {
public:
    explicit Input(World& w) : world_(w) {}

    // Window size in pixels. The game is portrait: it plays in the part of the window the shape
    // allows (the viewport, centred), up to 3:4 wide; a wider window shows bands beside it.
    // Screen coordinates everywhere are window pixels.
    void SetScreenSize(int w, int h);
    static constexpr float kWidestAspect = 0.75f;
    // Told at once whenever the viewport changes size, before any later event is dispatched, so
    // that the game lays itself out anew before a touch is read against the old layout.
    void SetViewListener(std::function<void()> fn) { viewListener_ = std::move(fn); }
    // The viewport: the screen the game is fitted to.
    int screenWidth() const { return viewW_; }
    int screenHeight() const { return viewH_; }
    int windowWidth() const { return screenW_; }
    int windowHeight() const { return screenH_; }
    // The UI canvas is 1080 wide, scaled to the viewport's width; its visible height varies.
    static constexpr float kCanvasW = 1080.0f, kCanvasH = 1920.0f;
    float CanvasScale() const;
    float CanvasHalfHeight() const;
    float CanvasHalfWidthOfWindow() const;

    void QueuePress(Vec2 screen);
    void QueueMove(Vec2 screen);
    void QueueRelease(Vec2 screen);
    // A key the window acts on itself ("back", "fullscreen"): only told to the listener.
    void NoteKey(const std::string& key);

    // Every input as it enters, in order: pointer events as queued, keys, and changes of the screen
    // size. A recording of the game listens here, whoever feeds the input.
    struct Entry {
        enum Kind { Press, Move, Release, Key, Screen } kind;
        Vec2 pos;         // pointer events
        int width = 0;    // Screen
        int height = 0;   // Screen
        std::string key;  // Key
    };
    using Listener = std::function<void(const Entry&)>;
    void SetListener(Listener fn) { listener_ = std::move(fn); }
    // Runs queued events; then, while held, one drag per frame (world OnMouseDrag, UI OnDrag).
    void Dispatch();

    Vec2 pointer() const { return pointer_; }
    bool pointerHeld() const { return held_; }
    // Events queued and not yet dispatched.
    bool HasQueued() const { return !queue_.empty(); }
    Vec3 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec3 world) const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    Vec3 PointerWorld() const { return ScreenToWorld(pointer_); }

    bool IsPointerOverUI() const { return RaycastUI(pointer_) != nullptr; }
    // The topmost touch-catching UI element, and the topmost world collider, under a screen point.
    UIElement* RaycastUI(Vec2 screen) const;
    Collider2D* RaycastWorld(Vec2 screen) const;
    // The object that takes UI pointer events for a hit element: the nearest ancestor that wants them.
    static GameObject* PointerTarget(UIElement* hit);

    GameObject* selected() const { return selected_.get(); }
    void SetSelected(GameObject* g);

    // A full-screen layer that takes every touch while it is shown: only UI inside it is hit, and no
    // world collider hears the pointer.
    void SetModal(GameObject* layer) { modal_ = RefTo(layer); }
    GameObject* modal() const;

private:
    struct Event {
        enum Kind { Press, Move, Release } kind;
        Vec2 pos;
    };
    void DoPress(Vec2 p);
    void Tell(const Entry& e) {
        if (listener_) listener_(e);
    }
    void DoRelease(Vec2 p);

    World& world_;
    void FitView();
    int screenW_ = 1080, screenH_ = 1920;
    int viewW_ = 1080, viewH_ = 1920;
    std::function<void()> viewListener_;
    std::deque<Event> queue_;
    Vec2 pointer_{-1, -1};
    bool held_ = false;
    Ref<GameObject> worldPressed_;
    Ref<GameObject> uiPressed_;
    Ref<GameObject> selected_;
    Ref<GameObject> modal_;
    Listener listener_;
};

}  // namespace qm
