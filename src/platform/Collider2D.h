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
    // The least area, in world units around the box's centre whatever the scale, by which a press
    // finds the object when that is larger than the box (0: the box itself). Where such areas
    // overlap a press goes to the nearest centre; against a plain box they count as the highest
    // drawing order among them. Triggers keep to the box.
    Vec2 touchSize() const { return touchSize_; }
    void SetTouchSize(Vec2 t);
    void WorldRect(float& x0, float& y0, float& x1, float& y1) const;
    // The box grown to touchSize, in world units.
    void TouchRect(float& x0, float& y0, float& x1, float& y1) const;
    bool Contains(Vec2 worldPoint) const;
    bool TouchContains(Vec2 worldPoint) const;
    bool HasTouchArea() const { return touchSize_.x > 0 || touchSize_.y > 0; }
    bool Overlaps(const Collider2D& o) const;
    void Awake() override;
    void OnDestroy() override;

private:
    Vec2 size_{1, 1};
    Vec2 offset_{0, 0};
    Vec2 touchSize_{0, 0};
};

}  // namespace qm
