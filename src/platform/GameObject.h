#pragma once
// Scene objects: a name, tag, layer, active flag, a transform in a parent/child tree, and components.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"

namespace qm {

class GameObject;
class Component;
class World;
struct Engine;
class Collider2D;

// Affine 3D transform (rotation*scale matrix plus translation); 2D objects use z rotation, and a
// half turn about y mirrors a figure horizontally.
struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 t;
    Vec3 Apply(Vec3 p) const;
    Vec3 ApplyVector(Vec3 v) const;
    Affine operator*(const Affine& o) const;
    Affine Inverse() const;
    static Affine TRS(Vec3 pos, Vec3 eulerDeg, Vec3 scale);
};

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    GameObject* parent() const;
    Transform* parentTransform() const;
    // Keeps the world position by default, as engines do.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);

    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int i) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    GameObject* Find(const std::string& childName) const;

    Vec3 localPosition() const { return localPos_; }
    void SetLocalPosition(Vec3 p) { SetLocal(localPos_, p); }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) { SetLocal(localEuler_, e); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { SetLocal(localScale_, s); }

    // World values are cached and recomputed only after this transform or an ancestor changed.
    Vec3 position() const { return Cached().world.t; }
    void SetPosition(Vec3 world);
    // Sum along the chain; enough for the z-only and y-half-turn rotations used.
    Vec3 eulerAngles() const { return Cached().euler; }
    void SetEulerAngles(Vec3 world);
    Vec3 lossyScale() const { return Cached().scale; }

    Affine LocalToWorld() const { return Cached().world; }
    Affine WorldToLocal() const;
    bool IsMirrored() const { return Cached().world.m[0][0] < 0; }  // world x axis flipped
    // Grows whenever the world values may have changed (own or an ancestor's change, a new parent)
    // since they were last read.
    uint64_t worldVersion() const { return version_; }

private:
    friend class GameObject;
    friend class World;
    struct WorldCache {
        Affine world;
        Vec3 scale;
        Vec3 euler;
        // TRS of the local values, kept while only an ancestor moves; its position is brought up to
        // date only when the matrix is used.
        Affine local;
        Affine inverse;
    };
    // Stores a local value; only a real change (bit for bit) invalidates the cached world values.
    void SetLocal(Vec3& slot, Vec3 v);
    // Invalidates this transform and its descendants; a dirty transform's descendants are all dirty.
    void MarkDirty();
    const WorldCache& Cached() const;

    // What a change or a read touches comes first, so a pass over many transforms meets few cache lines;
    // the inverse, rarely asked for, comes last.
    GameObject* owner_;
    // Cleared by the parent when it goes, so it never dangles (the parent holds its children).
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    // Where this object last stood among its siblings; checked before it is trusted.
    mutable size_t siblingHint_ = 0;
    uint64_t version_ = 0;
    mutable bool dirty_ = true;
    // A child's world values were worked out since this transform last went dirty; until then all its
    // children are dirty already and a change need not visit them.
    mutable bool childRead_ = false;
    mutable bool localDirty_ = true;
    // The local rotation or scale changed, not only the position: the local matrix must be made again.
    mutable bool localLinearDirty_ = true;
    // The world matrix, angles and scale were worked out under the current parent, so that while
    // neither its own nor the parent's (`parentLinearSeen_`) change, a move only shifts the world
    // position. The stamp grows whenever this transform's own world matrix is worked out again.
    mutable bool linearKnown_ = false;
    mutable bool inverseDirty_ = true;
    mutable uint64_t linearStamp_ = 0;
    mutable uint64_t parentLinearSeen_ = 0;
    Vec3 localPos_;
    mutable WorldCache cache_;
    Vec3 localEuler_;
    Vec3 localScale_{1, 1, 1};
};

class GameObject : public std::enable_shared_from_this<GameObject> {
    // Ahead of the name: a pass over many objects reads the flags and the transform, seldom the rest.
    friend class World;
    friend class Transform;
    void Attach(std::shared_ptr<Component> c);

    bool activeSelf_ = true;
    bool isTemplate_ = false;
    bool destroyPending_ = false;
    bool dontDestroyOnLoad_ = false;
    int sceneIndex_ = -1;
    // UI elements on this object and below it, so that hit tests pass over subtrees without any.
    uint32_t uiBelow_ = 0;
    void AddUiBelow(int64_t n);
    // The world box around every collider on this object and below it, shown or not, as it stood
    // when worked out (with the object's world matrix then): while the object only moves, it moves
    // with it; a change below or of a box makes it be worked out again (ForgetHitBox).
    struct HitBox {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool any = false;  // a collider is on or below it
        bool own = false;  // one is on the object itself
        float linear[3][3] = {};
        Vec3 at;
    };
    mutable HitBox hit_;
    mutable bool hitKnown_ = false;
    // The box as it stands now; false when there is no collider on or below the object.
    bool HitBoxNow(float& x0, float& y0, float& x1, float& y1) const;
    World* world_;
    uint64_t id_;
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;

public:
    GameObject(World* world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    uint64_t id() const { return id_; }
    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);
    bool isTemplate() const { return isTemplate_; }
    // Destroyed this frame, itself or with a parent; it goes at the end of the frame.
    bool isDestroyed() const;
    // Destroyed on its own this frame, not counting a parent's destruction (a pass that looked at the
    // parent already asks no more).
    bool destroyedItself() const { return destroyPending_; }
    int sceneIndex() const { return sceneIndex_; }
    bool CompareTag(const std::string& t) const { return tag == t; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_shared<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            if (auto* p = GetComponent<T>()) return p;
        for (auto& ch : transform_.children())
            if (auto* p = ch->GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
        for (auto& ch : transform_.children()) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    uint32_t uiBelow() const { return uiBelow_; }
    // Whether a collider on this object or below it may hold world point p, so that a hit test can
    // pass over every subtree that cannot; hasOwn says whether the object itself has one.
    bool MayHit(Vec2 p, bool& hasOwn) const;
    // A box on this object or its place among the objects below its parent changed: the hit test's
    // boxes of this object and those above it are worked out again.
    void ForgetHitBox();

    Ref<GameObject> ref() { return Ref<GameObject>(weak_from_this()); }
};

// A component's `enabled`: reads and is set as a bool; turning it on tells a component in play
// (see Component::OnEnable).
class EnabledFlag {
public:
    EnabledFlag(Component* owner, bool on) : owner_(owner), on_(on) {}
    EnabledFlag(const EnabledFlag&) = delete;
    EnabledFlag& operator=(const EnabledFlag& o) { return *this = o.on_; }
    EnabledFlag& operator=(bool on);
    operator bool() const { return on_; }

private:
    Component* owner_;
    bool on_;
};

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    // A copy keeps the flags (a template's disabled component stays disabled in its copies), never
    // the owner or the lifecycle state.
    Component(const Component& o) : std::enable_shared_from_this<Component>(), enabled(this, o.enabled) {}
    Component& operator=(const Component& o) {
        enabled = o.enabled;
        return *this;
    }
    virtual ~Component() = default;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const { return owner_->transform(); }
    // The services of the running game the component's world belongs to.
    Engine& engine() const;
    EnabledFlag enabled{this, true};
    bool isActiveAndEnabled() const { return enabled && owner_ && owner_->activeInHierarchy(); }

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}
    // Each time the component comes into play (awoken, enabled, its object shown and not destroyed),
    // once per coming:
    // - right after its own Awake, when it wakes shown and enabled;
    // - when its object or an ancestor is shown (SetActive(true), or a move under a shown parent): at
    //   once, for every awoken, enabled component below, depth first in sibling order, each object's
    //   components in the order they were added;
    // - when `enabled` turns true on an awoken component of a shown object: at once.
    // A component not awoken yet hears it after its Awake, at the world's next flush. Never on a
    // hidden or destroyed object or a template. An OnEnable may show, hide or destroy objects: those
    // still waiting their turn in the same pass hear it only if still in play then, and not twice when
    // a nested showing told them already.
    virtual void OnEnable() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

    // World pointer events, for objects with a collider (press, every frame while held, release).
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    // UI pointer events, for components that say they take them.
    virtual bool WantsPointer() const { return false; }
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnPointerClick() {}
    virtual void OnDrag() {}

    // Copies for template instantiation. References to other objects are copied as they are.
    virtual std::shared_ptr<Component> Clone() const = 0;
    // Whether the class has a per-frame step; the world only steps those.
    virtual bool UsesUpdate() const { return true; }
    // Whether the per-frame step has work in the next frame although nothing else happens (no input,
    // tween, wait or change to what it follows): it counts time itself, or polls. A step that only
    // follows the state of other things says no, and may go unrun while nothing moves.
    virtual bool Busy() const { return false; }
    // Whether the class hears trigger events; colliders on objects where none does don't look for
    // each other.
    virtual bool HearsTriggers() const { return true; }
    // Only UIElement says yes: hit tests tell UI apart without a cast per component.
    virtual bool IsUIElement() const { return false; }

    template <class T = Component>
    Ref<T> ref() {
        return Ref<T>(std::weak_ptr<T>(std::dynamic_pointer_cast<T>(shared_from_this())));
    }

private:
    friend class GameObject;
    friend class World;
    friend class EnabledFlag;
    GameObject* owner_ = nullptr;
    bool awoken_ = false;
    // The world's count of OnEnable calls when this one last heard it.
    uint64_t enabledAt_ = 0;
    bool started_ = false;
    uint64_t order_ = 0;
    // Whether its object is active and not destroyed, as of the world's hierarchy version `inPlayAt_`.
    bool inPlay_ = false;
    uint64_t inPlayAt_ = ~uint64_t{0};
};

// Gives a component class its Clone() by copy construction.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::shared_ptr<Component> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
    bool UsesUpdate() const override { return !std::is_same_v<decltype(&Derived::Update), void (Component::*)()>; }
    bool HearsTriggers() const override {
        return !std::is_same_v<decltype(&Derived::OnTriggerEnter2D), void (Component::*)(Collider2D&)>;
    }
};

template <class T>
Ref<T> RefTo(T* p) {
    if (!p) return {};
    if constexpr (std::is_base_of_v<GameObject, T>) {
        return Ref<T>(p->weak_from_this());
    } else {
        return Ref<T>(std::weak_ptr<T>(std::dynamic_pointer_cast<T>(p->shared_from_this())));
    }
}

}  // namespace qm
