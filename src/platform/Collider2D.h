#pragma once
#include "platform/GameObject.h"

namespace qm {

// An axis-aligned box in the object's local units (scaled by the object's world scale).
class Collider2D : public ComponentOf<Collider2D> {
public:
    Vec2 size() const { return size_; }
    Vec2 offset() const { return offset_; }
    // Through these, so that the hit test's boxes of the object and those above it follow.
    void SetSize(Vec2 s);
    void SetOffset(Vec2 o);
    bool isTrigger = true;
    void WorldRect(float& x0, float& y0, float& x1, float& y1) const;
    bool Contains(Vec2 worldPoint) const;
    bool Overlaps(const Collider2D& o) const;
    void Awake() override;
    void OnDestroy() override;

private:
    Vec2 size_{1, 1};
    Vec2 offset_{0, 0};
};

}  // namespace qm
