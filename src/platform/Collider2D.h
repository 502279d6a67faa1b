#pragma once
#include "platform/GameObject.h"

namespace qm {

// An axis-aligned box in the object's local units (scaled by the object's world scale).
class Collider2D : public ComponentOf<Collider2D> {
public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};
    bool isTrigger = true;
    void WorldRect(float& x0, float& y0, float& x1, float& y1) const;
    bool Contains(Vec2 worldPoint) const;
    bool Overlaps(const Collider2D& o) const;
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace qm
