#include "platform/World.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Registry.h"
#include "platform/Resources.h"

namespace qm {

World::World() : World(Engine::Get()) {}

World::World(Engine& engine)
    : registry_(std::make_unique<Registry>()),
      resources_(std::make_unique<Resources>()),
      engine_(&engine),
      input_(std::make_unique<Input>(*this)),
      physics_(std::make_unique<Physics2D>(*this)) {}

World::~World() {
    coroutines_.clear();
    tweener_.KillAll();
    scheduler_.Clear();
    // Let components say goodbye while every object still exists; as at run time, only those that woke.
    auto comps = components_;  // a goodbye may still create objects
    for (Component* c : comps)
        if (c->awoken_) c->OnDestroy();
    components_.clear();
    pendingAwake_.clear();
    pendingStart_.clear();
    updaters_.clear();
    buttons_.clear();
    roots_.clear();
    templates_.clear();
}

GameObject* World::CreateObject(const std::string& name, GameObject* parent) {
    auto obj = std::make_shared<GameObject>(this, name);
    GameObject* raw = obj.get();
    if (parent) {
        raw->isTemplate_ = parent->isTemplate_;
        raw->sceneIndex_ = parent->sceneIndex_;
        raw->transform_.parent_ = parent;
        raw->transform_.siblingHint_ = parent->transform_.children_.size();
        parent->transform_.children_.push_back(std::move(obj));
        parent->ForgetHitBox();
    } else {
        raw->sceneIndex_ = activeScene_;
        raw->transform_.siblingHint_ = roots_.size();
        roots_.push_back(std::move(obj));
    }
    return raw;
}

GameObject* World::CreateTemplate(const std::string& name) {
    auto obj = std::make_shared<GameObject>(this, name);
    obj->isTemplate_ = true;
    GameObject* raw = obj.get();
    templates_.push_back(std::move(obj));
    return raw;
}

void World::Register(Component* c) {
    c->order_ = nextOrder_++;
    physics_->Joined(*c);
    components_.push_back(c);
    pendingAwake_.push_back(c);
    if (c->UsesUpdate()) updaters_.push_back(c);
    if (c->WantsPointer())
        if (auto* b = dynamic_cast<Button*>(c)) buttons_.push_back(b);
    componentsDirty_ = true;
}

std::shared_ptr<GameObject> World::CloneTree(const GameObject* src, GameObject* parent) {
    auto obj = std::make_shared<GameObject>(this, src->name);
    obj->tag = src->tag;
    obj->layer = src->layer;
    obj->activeSelf_ = src->activeSelf_;
    obj->sceneIndex_ = parent ? parent->sceneIndex_ : activeScene_;
    obj->transform_.localPos_ = src->transform_.localPos_;
    obj->transform_.localEuler_ = src->transform_.localEuler_;
    obj->transform_.localScale_ = src->transform_.localScale_;
    obj->transform_.parent_ = parent;
    for (auto& c : src->components_) obj->Attach(c->Clone());
    for (auto& ch : src->transform_.children_) {
        obj->transform_.children_.push_back(CloneTree(ch.get(), obj.get()));
        obj->transform_.children_.back()->transform_.siblingHint_ = obj->transform_.children_.size() - 1;
    }
    return obj;
}

GameObject* World::Instantiate(const GameObject* original, GameObject* parent) {
    if (!original) return nullptr;
    // Keeps the original's local placement under the new parent.
    Vec3 world = parent ? parent->transform_.LocalToWorld().Apply(original->transform_.localPos_)
                        : original->transform_.localPos_;
    Vec3 euler =
        parent ? parent->transform_.eulerAngles() + original->transform_.localEuler_ : original->transform_.localEuler_;
    return Instantiate(original, parent, world, euler);
}

GameObject* World::Instantiate(const GameObject* original, GameObject* parent, Vec3 worldPos, Vec3 worldEuler) {
    if (!original) return nullptr;
    // Placed before its components wake, so Awake sees the final position.
    auto copy = CloneTree(original, parent);
    copy->name = original->name + "(Clone)";
    GameObject* raw = copy.get();
    auto& siblings = parent ? parent->transform_.children_ : roots_;
    raw->transform_.siblingHint_ = siblings.size();
    siblings.push_back(std::move(copy));
    if (parent) parent->ForgetHitBox();
    raw->transform_.SetPosition(worldPos);
    raw->transform_.SetEulerAngles(worldEuler);
    FlushAwake();
    return raw;
}

void World::Destroy(GameObject* obj) {
    if (!obj || obj->destroyPending_) return;
    obj->destroyPending_ = true;
    HierarchyChanged();
    pendingDestroy_.push_back(obj->weak_from_this());
}

void World::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // Only roots survive; move it up if needed.
    if (obj->transform_.parent()) obj->transform_.SetParent(nullptr);
    obj->dontDestroyOnLoad_ = true;
}

GameObject* World::FindByName(const std::string& name) const {
    GameObject* found = nullptr;
    ForEach([&](GameObject* g) {
        if (!found && g->name == name) found = g;
    });
    return found;
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

namespace {
void Visit(GameObject* g, const std::function<void(GameObject*)>& fn, bool includeInactive) {
    if (!includeInactive && !g->activeSelf()) return;
    fn(g);
    // By index over the live list: the visitor may add children (visited too) or reparent one;
    // nothing is released before the end of the frame, so each child stays valid while visited.
    const auto& kids = g->transform().children();
    for (size_t i = 0; i < kids.size(); ++i) {
        GameObject* k = kids[i].get();
        Visit(k, fn, includeInactive);
    }
}
}  // namespace

void World::ForEach(const std::function<void(GameObject*)>& fn, bool includeInactive) const {
    for (size_t i = 0; i < roots_.size(); ++i) Visit(roots_[i].get(), fn, includeInactive);
}

void World::ForEachTemplateObject(const std::function<void(GameObject*)>& fn) const {
    for (size_t i = 0; i < templates_.size(); ++i) Visit(templates_[i].get(), fn, true);
}

void World::RegisterScene(int index, std::string name, std::function<void(World&)> build) {
    if (index < 0) return;
    if (scenes_.size() <= static_cast<size_t>(index)) scenes_.resize(static_cast<size_t>(index) + 1);
    scenes_[static_cast<size_t>(index)] = {std::move(name), std::move(build)};
}

void World::LoadScene(int index) {
    if (index < 0 || static_cast<size_t>(index) >= scenes_.size() || !scenes_[static_cast<size_t>(index)].build) return;
    if (activeScene_ < 0) {
        DoLoadScene(index);
        return;
    }
    pendingScene_ = index;
}

std::string World::activeSceneName() const {
    if (activeScene_ < 0 || static_cast<size_t>(activeScene_) >= scenes_.size()) return "";
    return scenes_[static_cast<size_t>(activeScene_)].name;
}

void World::DoLoadScene(int index) {
    // Everything not kept across loads goes, the way a scene replacement does.
    for (auto& r : roots_)
        if (!r->dontDestroyOnLoad_) Destroy(r.get());
    EndOfFrame();
    activeScene_ = index;
    scenes_[static_cast<size_t>(index)].build(*this);
    FlushAwake();
}

void World::FlushAwake() {
    // Awake in creation order; components on inactive objects wait until their object is shown. Those
    // found waiting stay ahead of the scan point and are looked at again only once something may have
    // been shown since; woken ones leave holes that are closed now and then, so a flush costs what it wakes.
    const uint64_t shown = shownVersion_;
    if (shown != awakeCheckedAt_) awakeScan_ = 0;
    ++awakeDepth_;
    while (awakeScan_ < pendingAwake_.size()) {
        const size_t i = awakeScan_++;
        Component* c = pendingAwake_[i];
        if (!c) continue;
        if (c->owner_->destroyPending_) {
            pendingAwake_[i] = nullptr;
            ++awakeHoles_;
            continue;
        }
        if (!c->owner_->activeInHierarchy()) continue;
        pendingAwake_[i] = nullptr;
        ++awakeHoles_;
        c->awoken_ = true;
        pendingStart_.push_back(c);
        const uint64_t since = enableCalls_;
        c->Awake();
        TellEnabled(c, since);
        // Awake may have created more objects; they join the end of the list in order.
    }
    --awakeDepth_;
    // Anything shown during this pass is looked at by the next one.
    awakeCheckedAt_ = shown;
    if (awakeDepth_ == 0 && awakeHoles_ * 2 > pendingAwake_.size()) {
        std::erase(pendingAwake_, nullptr);
        awakeHoles_ = 0;
        awakeScan_ = pendingAwake_.size();
    }
    componentsDirty_ = false;
}

void World::TellEnabled(Component* c, uint64_t since) {
    if (c->enabledAt_ > since || !c->awoken_ || !c->enabled) return;
    if (c->owner_->isDestroyed() || !c->owner_->activeInHierarchy()) return;
    c->enabledAt_ = ++enableCalls_;
    c->OnEnable();
}

namespace {
void CollectShown(GameObject* g, std::vector<std::shared_ptr<Component>>& out) {
    for (auto& c : g->components())
        if (c->enabled) out.push_back(c);
    for (auto& ch : g->transform().children())
        if (ch->activeSelf()) CollectShown(ch.get(), out);
}
}  // namespace

void World::TellShown(GameObject* obj) {
    // Listed first: an OnEnable may reorder, add or hide objects below. Held, so that a scene loaded
    // meanwhile cannot free one still waiting its turn.
    std::vector<std::shared_ptr<Component>> shown;
    CollectShown(obj, shown);
    const uint64_t since = enableCalls_;
    for (auto& c : shown) TellEnabled(c.get(), since);
}

void World::StartCoroutine(std::weak_ptr<const void> owner, Task task) {
    auto h = task.release();
    if (!h) return;
    auto state = std::make_shared<CoState>();
    state->handle = h;
    state->owner = std::move(owner);
    state->world = this;
    h.promise().state = state;
    coroutines_.push_back(state);
    state->Resume();
}

void World::RunStarts() {
    if (componentsDirty_) FlushAwake();
    if (pendingStart_.empty()) return;
    // Start may wake more components; they start next frame. The lists are kept between frames, as
    // a hidden component can wait in them for a long time.
    startBatch_.clear();
    startBatch_.swap(pendingStart_);
    startWaiting_.clear();
    for (size_t i = 0; i < startBatch_.size(); ++i) {
        Component* c = startBatch_[i];
        if (c->started_) continue;
        if (c->inPlayAt_ != hierarchyVersion_) {
            c->inPlay_ = !c->owner_->isDestroyed() && c->owner_->activeInHierarchy();
            c->inPlayAt_ = hierarchyVersion_;
        }
        if (!c->enabled || !c->inPlay_) {
            startWaiting_.push_back(c);
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    // Those still hidden or disabled wait, ahead of the ones woken meanwhile, keeping creation order.
    startWaiting_.insert(startWaiting_.end(), pendingStart_.begin(), pendingStart_.end());
    pendingStart_.swap(startWaiting_);
    startBatch_.clear();
}

void World::RunUpdates() {
    size_t n = updaters_.size();
    for (size_t i = 0; i < n && i < updaters_.size(); ++i) {
        Component* c = updaters_[i];
        if (!c->started_ || !c->enabled) continue;
        // Re-read only after something was shown, hidden, destroyed or moved, this frame's steps included.
        if (c->inPlayAt_ != hierarchyVersion_) {
            c->inPlay_ = !c->owner_->isDestroyed() && c->owner_->activeInHierarchy();
            c->inPlayAt_ = hierarchyVersion_;
        }
        if (!c->inPlay_) continue;
        c->Update();
    }
}

void World::CollectDestroy(GameObject* obj, std::vector<Component*>& comps) {
    for (auto& c : obj->components_) comps.push_back(c.get());
    for (auto& ch : obj->transform_.children_) {
        ch->destroyPending_ = true;
        CollectDestroy(ch.get(), comps);
    }
}

void World::EndOfFrame() {
    while (!pendingDestroy_.empty()) {
        auto list = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        std::vector<Component*> comps;
        std::vector<std::shared_ptr<GameObject>> keepAlive;
        for (auto& w : list) {
            auto obj = w.lock();
            if (!obj) continue;
            CollectDestroy(obj.get(), comps);
            keepAlive.push_back(obj);
        }
        // An object destroyed both on its own and with its parent says goodbye once.
        std::vector<Component*> once;
        std::unordered_set<Component*> seen;
        for (Component* c : comps)
            if (seen.insert(c).second) once.push_back(c);
        comps = std::move(once);
        for (Component* c : comps)
            if (c->awoken_) c->OnDestroy();
        // Drop them from the lifecycle lists, then from the tree; the last owner releases them.
        std::sort(comps.begin(), comps.end());
        auto dead = [&](Component* c) { return std::binary_search(comps.begin(), comps.end(), c); };
        std::erase_if(components_, dead);
        std::erase_if(pendingAwake_, [&](Component* c) { return !c || dead(c); });
        awakeHoles_ = 0;
        awakeScan_ = 0;  // the list closed up: look at every waiting one again
        ++shownVersion_;
        std::erase_if(pendingStart_, dead);
        std::erase_if(updaters_, dead);
        std::erase_if(buttons_, [&](Button* b) { return dead(b); });
        for (auto& obj : keepAlive) {
            Transform* p = obj->transform_.parentTransform();
            auto& listRef = p ? p->children_ : (obj->isTemplate_ ? templates_ : roots_);
            std::erase_if(listRef, [&](auto& s) { return s == obj; });
            if (GameObject* up = obj->transform_.parent_; up && obj->uiBelow_)
                up->AddUiBelow(-static_cast<int64_t>(obj->uiBelow_));
            obj->transform_.parent_ = nullptr;  // the parent may go first
            obj->transform_.linearKnown_ = false;
        }
        HierarchyChanged();
    }
    std::erase_if(coroutines_, [](const std::shared_ptr<CoState>& s) { return s->done || s->owner.expired(); });
}

double World::NextDue() const {
    if (pendingScene_ >= 0 || componentsDirty_ || !pendingDestroy_.empty()) return 0;
    if (input_->HasQueued() || input_->pointerHeld()) return 0;  // a held pointer drags every frame
    // Tweens on inactive objects move unseen: they wake the game only for their callbacks.
    const double tweens = tweener_.SecondsToWake(time_.timeScale);
    if (tweens <= 0) return 0;
    auto inPlay = [this](const Component* c) {
        return c->inPlayAt_ == hierarchyVersion_ ? c->inPlay_
                                                 : !c->owner_->isDestroyed() && c->owner_->activeInHierarchy();
    };
    for (const Component* c : pendingStart_)
        if (!c->started_ && c->enabled && inPlay(c)) return 0;
    for (const Component* c : updaters_)
        if (c->started_ && c->enabled && c->Busy() && inPlay(c)) return 0;
    return std::min(tweens, scheduler_.SecondsToNext(time_.timeScale));
}

void World::Rest(double realSeconds) {
    if (!(realSeconds > 0) || !std::isfinite(realSeconds)) return;
    time_.unscaledTime += realSeconds;
    time_.time += realSeconds * static_cast<double>(time_.timeScale);
    scheduler_.MoveClock(time_.time, time_.unscaledTime);
    // What plays unseen keeps time; what was made in the last frame moves too, as it would have in
    // the frames slept through.
    tweener_.BeginFrame();
    tweener_.Update(static_cast<float>(realSeconds * time_.timeScale), static_cast<float>(realSeconds));
}

void World::Step(float realDt) {
    if (!(realDt >= 0)) realDt = 0;    // also NaN
    if (realDt > 1.0f) realDt = 1.0f;  // a stall must not jump the game ahead
    time_.frameCount++;
    time_.unscaledDeltaTime = realDt;
    time_.deltaTime = realDt * time_.timeScale;
    time_.unscaledTime += realDt;
    time_.time += static_cast<double>(time_.deltaTime);
    // Waits queued during this frame count from this frame's time.
    scheduler_.SetClock(time_.time, time_.unscaledTime);
    tweener_.BeginFrame();

    input_->Dispatch();
    RunStarts();
    RunUpdates();
    tweener_.Update(time_.deltaTime, time_.unscaledDeltaTime);
    physics_->Step();
    scheduler_.Run();
    EndOfFrame();
    if (pendingScene_ >= 0) {
        int s = pendingScene_;
        pendingScene_ = -1;
        DoLoadScene(s);
    }
}

}  // namespace qm
