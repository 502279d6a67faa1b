#pragma once
// The object world: scenes, templates, the component lifecycle and the order of one frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Scheduler.h"
#include "platform/Tween.h"

namespace qm {

class Button;
class Input;
class Physics2D;
class Camera;
class Registry;
class Resources;
struct Engine;

struct TimeState {
    double time = 0;  // scaled seconds since start
    double unscaledTime = 0;
    float deltaTime = 0;  // scaled duration of the last frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    uint64_t frameCount = 0;
    int targetFrameRate = 60;
};

class World {
public:
    // A world belongs to one running game's engine; without one named, to the engine current now.
    explicit World(Engine& engine);
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects. New objects go into the active scene as roots unless given a parent.
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    // A template: an object tree outside every scene, never updated or drawn.
    GameObject* CreateTemplate(const std::string& name);
    // Copies a template (or any object) under parent at a world position and rotation; the copy's
    // name gets the suffix "(Clone)".
    GameObject* Instantiate(const GameObject* original, GameObject* parent, Vec3 worldPos, Vec3 worldEuler);
    GameObject* Instantiate(const GameObject* original, GameObject* parent);
    // Takes effect at the end of the frame.
    void Destroy(GameObject* obj);
    void DontDestroyOnLoad(GameObject* obj);
    GameObject* FindByName(const std::string& name) const;  // first active object in the scene with that name
    std::vector<GameObject*> Roots() const;
    // Visits every live scene object depth first in sibling order (drawing and hit order).
    void ForEach(const std::function<void(GameObject*)>& fn, bool includeInactive = false) const;
    // Visits every object of every template, shown or not, depth first.
    void ForEachTemplateObject(const std::function<void(GameObject*)>& fn) const;

    // Scenes by index; loading takes effect at the end of the frame it is asked in.
    void RegisterScene(int index, std::string name, std::function<void(World&)> build);
    void LoadScene(int index);
    int activeSceneIndex() const { return activeScene_; }
    std::string activeSceneName() const;

    // One frame of dt seconds of real time.
    void Step(float realDt);
    // Seconds of real time from now until the world next has work: 0 when the next frame has some
    // (input, a playing tween that can be seen, a zero wait, a component to start, a busy per-frame
    // step), the time to the earliest wait, delayed call or callback of a tween on an inactive
    // object otherwise, infinity when nothing is due. Until then a frame only runs the per-frame
    // steps that follow state.
    double NextDue() const;
    // Lets realSeconds of real time pass without a frame, as a loop at rest does: both clocks move
    // on (scaled time by the time scale), so waits still come due at their time, and playing tweens
    // move by that time.
    void Rest(double realSeconds);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    Tweener& tweener() { return tweener_; }
    Input& input() { return *input_; }
    // The camera the world is seen through (pointer mapping and drawing), or null before one wakes.
    Camera* camera() const { return camera_.get(); }
    Physics2D& physics() { return *physics_; }
    // The controllers' fields and operations by name, as registered by this world's objects.
    Registry& registry() { return *registry_; }
    // The running game's services.
    Engine& engine() const { return *engine_; }
    // Templates registered by path for game code to copy later.
    Resources& resources() { return *resources_; }

    // Coroutines owned by `owner`; the coroutine runs to its first suspension at once.
    void StartCoroutine(std::weak_ptr<const void> owner, Task task);
    size_t CoroutineCount() const { return coroutines_.size(); }

    // Delayed call owned by an object or component.
    void Invoke(std::weak_ptr<const void> owner, double seconds, std::function<void()> fn) {
        scheduler_.After(std::move(owner), seconds, std::move(fn));
    }

    // Awakes components created since the last call (the scene builder calls it after building).
    void FlushAwake();

    // Grows whenever an object may have been shown, hidden, destroyed or moved to another parent, so
    // that callers can keep what they derived from activeInHierarchy/isDestroyed until it changes.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    // Every button on a live object outside the templates, in no set order, so that pressing one by
    // name needs no walk over the whole world.
    const std::vector<Button*>& buttons() const { return buttons_; }

    bool quitRequested = false;

private:
    // First, so that it outlives every object whose goodbye might still look a name up.
    std::unique_ptr<Registry> registry_;
    std::unique_ptr<Resources> resources_;
    Engine* engine_;
    friend class GameObject;
    friend class Transform;
    friend class Camera;
    friend class EnabledFlag;
    void Register(Component* c);
    // Tells c it came into play unless it is not in play now or heard it after the call count `since`.
    void TellEnabled(Component* c, uint64_t since);
    // obj and what is below it were just shown: tells every awoken, enabled component there.
    void TellShown(GameObject* obj);
    void HierarchyChanged() { ++hierarchyVersion_; }
    // Something hidden may have become shown: components waiting to wake must be looked at again.
    void MayHaveShown() { ++shownVersion_; }
    void CollectDestroy(GameObject* obj, std::vector<Component*>& comps);
    std::shared_ptr<GameObject> CloneTree(const GameObject* src, GameObject* parent);
    void RunStarts();
    void RunUpdates();
    void EndOfFrame();
    void DoLoadScene(int index);

    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<std::shared_ptr<GameObject>> templates_;
    std::vector<Component*> components_;    // creation order
    std::vector<Component*> pendingAwake_;  // null where one woke or left since the list last closed up
    size_t awakeScan_ = 0;                  // entries before it were found waiting
    size_t awakeHoles_ = 0;
    int awakeDepth_ = 0;  // an Awake may flush again
    uint64_t shownVersion_ = 0, awakeCheckedAt_ = 0;
    std::vector<Component*> pendingStart_;               // awoken, not started yet
    std::vector<Component*> startBatch_, startWaiting_;  // RunStarts' scratch lists
    std::vector<Component*> updaters_;                   // creation order, only those with a per-frame step
    std::vector<Button*> buttons_;
    std::vector<std::weak_ptr<GameObject>> pendingDestroy_;
    std::vector<std::shared_ptr<CoState>> coroutines_;
    struct SceneDef {
        std::string name;
        std::function<void(World&)> build;
    };
    std::vector<SceneDef> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    uint64_t nextId_ = 1;
    uint64_t nextOrder_ = 1;
    uint64_t enableCalls_ = 0;
    bool componentsDirty_ = false;
    uint64_t hierarchyVersion_ = 0;
    TimeState time_;
    Scheduler scheduler_;
    Tweener tweener_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Physics2D> physics_;
    Ref<Camera> camera_;
};

}  // namespace qm
