#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/Collider2D.h"
#include "platform/World.h"

namespace qm {

namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;

// out must not be a or b, since it is written while they are still being read.
void Mul(const float a[3][3], const float b[3][3], float out[3][3]) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
}

// Snap tiny rounding noise so that half turns and quarter turns give exact matrices.
float Clean(float v) {
    // The float cosine of 90 degrees, for example, is about -4.4e-8 and becomes 0.
    if (std::fabs(v) < 1e-6f) return 0.0f;
    if (std::fabs(v - 1.0f) < 1e-6f) return 1.0f;
    if (std::fabs(v + 1.0f) < 1e-6f) return -1.0f;
    return v;
}
}  // namespace

Vec3 Affine::Apply(Vec3 p) const { return ApplyVector(p) + t; }

Vec3 Affine::ApplyVector(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// The product applies o first and then this one, so a world matrix is the parent's world times the
// local.
Affine Affine::operator*(const Affine& o) const {
    Affine r;
    Mul(m, o.m, r.m);
    r.t = Apply(o.t);
    return r;
}

// Divides the transposed cofactors by the determinant. The translation is the old one negated and
// taken through the inverse matrix, so applying both transforms returns the starting point.
Affine Affine::Inverse() const {
    Affine r;
    const auto& a = m;
    float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    if (std::fabs(det) < 1e-12f) {
        // A collapsed object (scale 0): keep translation only so callers still get a finite answer.
        r.t = -t;
        return r;
    }
    float inv = 1.0f / det;
    r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
    r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
    r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
    r.t = -r.ApplyVector(t);
    return r;
}

Affine Affine::TRS(Vec3 pos, Vec3 e, Vec3 s) {
    // Rotation order z, then x, then y. Most axes are not turned at all: cos(±0) is 1 and sin(±0) is
    // ±0 exactly, so skipping the calls there gives the same bits.
    auto turn = [](float deg, float& c, float& s) {
        const float r = deg * kDeg;
        // True for -0 as well; s takes r so that the sign of the zero is kept.
        if (r == 0.0f) {
            c = 1.0f;
            s = r;
        } else {
            c = std::cos(r);
            s = std::sin(r);
        }
    };
    float cx, sx, cy, sy, cz, sz;
    turn(e.x, cx, sx);
    turn(e.y, cy, sy);
    turn(e.z, cz, sz);
    // No turn at all: the products below would come out as exactly 1 and ±0, which Clean makes 1 and 0.
    float r[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    if (sx != 0.0f || sy != 0.0f || sz != 0.0f || cx != 1.0f || cy != 1.0f || cz != 1.0f) {
        float rx[3][3] = {{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}};
        float ry[3][3] = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
        float rz[3][3] = {{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}};
        float t1[3][3];
        // Builds ry * rx * rz, so a vector is turned about z first.
        Mul(ry, rx, t1);
        Mul(t1, rz, r);
    }
    Affine a;
    for (int i = 0; i < 3; ++i) {
        // Scaling the columns applies scale before rotation. Clean runs on the pure rotation, so
        // its threshold does not depend on the object's size; a half turn about y with scale 1
        // gives exactly -1 here.
        a.m[i][0] = Clean(r[i][0]) * s.x;
        a.m[i][1] = Clean(r[i][1]) * s.y;
        a.m[i][2] = Clean(r[i][2]) * s.z;
    }
    a.t = pos;
    return a;
}

// ---- Transform ----

GameObject* Transform::parent() const { return parent_; }

Transform* Transform::parentTransform() const {
    GameObject* p = parent();
    return p ? &p->transform() : nullptr;
}

GameObject* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<size_t>(i)].get();
}

// Looks at direct children only; of several with the same name the first wins.
GameObject* Transform::Find(const std::string& childName) const {
    for (auto& c : children_)
        if (c->name == childName) return c.get();
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    Transform* p = parentTransform();
    const auto& list = p ? p->children_ : owner_->world().roots_;
    if (siblingHint_ < list.size() && list[siblingHint_].get() == owner_) return static_cast<int>(siblingHint_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner_) {
            siblingHint_ = i;
            return static_cast<int>(i);
        }
    return 0;
}

void Transform::SetSiblingIndex(int i) {
    Transform* p = parentTransform();
    auto& list = p ? p->children_ : owner_->world().roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& s) { return s.get() == owner_; });
    if (it == list.end()) return;
    // This copy keeps the object alive while it is in no list.
    auto self = *it;
    list.erase(it);
    // The index counts positions after the removal: moving A to 1 in A, B, C gives B, A, C.
    i = std::clamp(i, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + i, self);
}

// The huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent()) return;
    for (GameObject* p = newParent; p; p = p->transform().parent())
        if (p == owner_) return;  // would make a cycle
    // The world placement is read only when it is to be kept: reading it brings the cache up to date.
    Vec3 wp, we;
    if (worldPositionStays) {
        wp = position();
        we = eulerAngles();
    }
    World& w = owner_->world();
    auto& oldList = parentTransform() ? parentTransform()->children_ : (owner_->isTemplate_ ? w.templates_ : w.roots_);
    auto it = std::find_if(oldList.begin(), oldList.end(), [&](auto& s) { return s.get() == owner_; });
    if (it == oldList.end()) return;
    const bool wasShown = owner_->activeInHierarchy();
    auto self = std::move(*it);
    oldList.erase(it);
    if (GameObject* old = parent()) old->ForgetHitBox();
    if (GameObject* old = parent(); old && owner_->uiBelow_) old->AddUiBelow(-static_cast<int64_t>(owner_->uiBelow_));
    if (newParent) {
        newParent->transform().children_.push_back(self);
        parent_ = newParent;
        newParent->ForgetHitBox();
        if (owner_->uiBelow_) newParent->AddUiBelow(owner_->uiBelow_);
    } else {
        (owner_->isTemplate_ ? w.templates_ : w.roots_).push_back(self);
        parent_ = nullptr;
    }
    linearKnown_ = false;
    MarkDirty();
    w.HierarchyChanged();
    w.MayHaveShown();
    if (worldPositionStays) {
        SetPosition(wp);
        SetEulerAngles(we);
    }
    // Placed first, so that what it shows lays out where it now stands.
    if (!wasShown && owner_->activeInHierarchy() && !owner_->isDestroyed()) w.TellShown(owner_);
}

void Transform::SetLocal(Vec3& slot, Vec3 v) {
    const bool same = std::memcmp(&slot, &v, sizeof v) == 0;
    slot = v;
    if (same) return;
    // Its own box moves with it; the parent's holds it where it was.
    if (parent_) parent_->ForgetHitBox();
    localDirty_ = true;
    if (&slot != &localPos_) localLinearDirty_ = true;
    MarkDirty();
}

void Transform::MarkDirty() {
    // Raised even when already dirty, before the early return.
    ++version_;
    if (dirty_) return;  // its descendants are dirty already
    dirty_ = true;
    inverseDirty_ = true;
    if (!childRead_) return;  // so are its children: none was read since it last went dirty
    childRead_ = false;
    for (auto& c : children_) c->transform_.MarkDirty();
}

const Transform::WorldCache& Transform::Cached() const {
    if (!dirty_) return cache_;
    // The same products, in the same order, as walking the chain every time. While no rotation or
    // scale changed here or above, the matrices would come out as they are, so only the position is
    // worked out again.
    bool linear = localLinearDirty_ || !linearKnown_;
    if (localDirty_) {
        if (localLinearDirty_) cache_.local = Affine::TRS(localPos_, localEuler_, localScale_);
        localDirty_ = false;
        localLinearDirty_ = false;
    }
    Affine& local = cache_.local;
    if (Transform* p = parentTransform()) {
        const WorldCache& pc = p->Cached();
        // Without this, a later change of the parent would stop in MarkDirty and never reach this
        // transform.
        p->childRead_ = true;
        // The stamp tells a turned or scaled parent from one that only moved. Take a parent at x =
        // 10 with scale 2 and a child at local x = 3: the child's world x is 16, and when the
        // parent moves to 20 only the position is redone, giving 26.
        linear = linear || p->linearStamp_ != parentLinearSeen_;
        if (linear) {
            local.t = localPos_;
            cache_.world = pc.world * local;
            cache_.euler = pc.euler + localEuler_;
            cache_.scale = {pc.scale.x * localScale_.x, pc.scale.y * localScale_.y, pc.scale.z * localScale_.z};
            parentLinearSeen_ = p->linearStamp_;
        } else {
            cache_.world.t = pc.world.Apply(localPos_);
        }
    } else if (linear) {
        local.t = localPos_;
        cache_.world = local;
        cache_.euler = localEuler_;
        const Vec3 one = Vec3::One();
        cache_.scale = {one.x * localScale_.x, one.y * localScale_.y, one.z * localScale_.z};
    } else {
        cache_.world.t = localPos_;
    }
    if (linear) ++linearStamp_;
    linearKnown_ = true;
    dirty_ = false;
    inverseDirty_ = true;
    return cache_;
}

Affine Transform::WorldToLocal() const {
    // Must come before the test, because working out new world values also marks the inverse
    // dirty.
    const WorldCache& c = Cached();
    if (inverseDirty_) {
        cache_.inverse = c.world.Inverse();
        inverseDirty_ = false;
    }
    return cache_.inverse;
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parentTransform();
    // With a parent at x = 10 and scale 2, world x = 16 is stored as local x = 3.
    SetLocalPosition(p ? p->WorldToLocal().Apply(world) : world);
}

void Transform::SetEulerAngles(Vec3 world) {
    Transform* p = parentTransform();
    // Plain subtraction, matching the way Cached adds angles along the chain.
    SetLocalEulerAngles(p ? world - p->eulerAngles() : world);
}

// ---- GameObject ----

GameObject::GameObject(World* world, std::string n)
    : world_(world), id_(world->nextId_++), transform_(this), name(std::move(n)) {}

GameObject::~GameObject() {
    // Children still held elsewhere become roots: their world values are their local ones now.
    for (auto& c : transform_.children_) {
        c->transform_.parent_ = nullptr;
        c->transform_.linearKnown_ = false;
        c->transform_.MarkDirty();
    }
    if (!transform_.children_.empty()) {
        world_->HierarchyChanged();
        world_->MayHaveShown();
    }
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->transform_.parent())
        if (!g->activeSelf_) return false;
    // Templates count as inactive even when their own flag and their ancestors' flags are on.
    return !isTemplate_;
}

bool GameObject::isDestroyed() const {
    // A pending parent counts too, since its children go with it.
    for (const GameObject* g = this; g; g = g->transform_.parent())
        if (g->destroyPending_) return true;
    return false;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    world_->HierarchyChanged();
    if (on && !isTemplate_) {
        world_->componentsDirty_ = true;  // pending awakes may now run
        world_->MayHaveShown();
        if (!isDestroyed() && activeInHierarchy()) world_->TellShown(this);
    }
}

void GameObject::AddUiBelow(int64_t n) {
    for (GameObject* g = this; g; g = g->transform_.parent())
        g->uiBelow_ = static_cast<uint32_t>(static_cast<int64_t>(g->uiBelow_) + n);
}

void GameObject::Attach(std::shared_ptr<Component> c) {
    c->owner_ = this;
    ForgetHitBox();
    if (c->IsUIElement()) AddUiBelow(1);
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (!isTemplate_) world_->Register(raw);
}

void GameObject::ForgetHitBox() {
    // Boxes are worked out from the top down, so one not known has none known above it.
    for (GameObject* g = this; g && g->hitKnown_; g = g->transform_.parent_) g->hitKnown_ = false;
}

bool GameObject::HitBoxNow(float& x0, float& y0, float& x1, float& y1) const {
    const Affine w = transform_.LocalToWorld();
    if (!hitKnown_ || std::memcmp(hit_.linear, w.m, sizeof w.m) != 0) {
        HitBox b;
        float bx0 = std::numeric_limits<float>::infinity(), by0 = bx0, bx1 = -bx0, by1 = -bx0;
        auto add = [&](float a0, float b0, float a1, float b1) {
            // A box that is not finite holds no point.
            if (!std::isfinite(a0) || !std::isfinite(b0) || !std::isfinite(a1) || !std::isfinite(b1)) return;
            b.any = true;
            bx0 = std::min(bx0, a0);
            by0 = std::min(by0, b0);
            bx1 = std::max(bx1, a1);
            by1 = std::max(by1, b1);
        };
        for (auto& c : components_)
            if (auto* col = dynamic_cast<const Collider2D*>(c.get())) {
                b.own = true;
                float a0, b0, a1, b1;
                col->TouchRect(a0, b0, a1, b1);  // holds the box itself
                add(a0, b0, a1, b1);
            }
        for (auto& ch : transform_.children_) {
            float a0, b0, a1, b1;
            if (ch->HitBoxNow(a0, b0, a1, b1)) add(a0, b0, a1, b1);
        }
        b.x0 = bx0;
        b.y0 = by0;
        b.x1 = bx1;
        b.y1 = by1;
        std::memcpy(b.linear, w.m, sizeof w.m);
        b.at = w.t;
        hit_ = b;
        hitKnown_ = true;
    }
    if (!hit_.any) return false;
    const float dx = w.t.x - hit_.at.x, dy = w.t.y - hit_.at.y;
    x0 = hit_.x0 + dx;
    y0 = hit_.y0 + dy;
    x1 = hit_.x1 + dx;
    y1 = hit_.y1 + dy;
    return true;
}

bool GameObject::MayHit(Vec2 p, bool& hasOwn) const {
    float x0, y0, x1, y1;
    if (!HitBoxNow(x0, y0, x1, y1)) return false;
    hasOwn = hit_.own;
    // A box moved with its object rounds otherwise than one worked out where it stands.
    const float pad = 1e-3f + 1e-5f * (std::fabs(p.x) + std::fabs(p.y) + std::fabs(x0) + std::fabs(y1));
    return p.x >= x0 - pad && p.x <= x1 + pad && p.y >= y0 - pad && p.y <= y1 + pad;
}

EnabledFlag& EnabledFlag::operator=(bool on) {
    const bool rising = on && !on_;
    on_ = on;
    if (rising && owner_->owner_) {
        World& w = owner_->owner_->world();
        w.TellEnabled(owner_, w.enableCalls_);
    }
    return *this;
}

Engine& Component::engine() const { return owner_->world().engine(); }

}  // namespace qm
