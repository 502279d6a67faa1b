/*
 * Keeps a box in local units and works out its world rectangle afresh on each call, so movement
 * needs no update here. The touch rectangle grows from that one, and the point and overlap tests
 * read them. Setters drop the hit boxes cached by the object and its ancestors.
 */
#include "platform/Collider2D.h"

#include <cmath>

#include "platform/Physics2D.h"
#include "platform/World.h"

namespace qm {

void Collider2D::Awake() { gameObject()->world().physics().Add(this); }
void Collider2D::OnDestroy() { gameObject()->world().physics().Remove(this); }

void Collider2D::SetSize(Vec2 s) {
    size_ = s;
    if (GameObject* g = gameObject()) g->ForgetHitBox();
}

void Collider2D::SetOffset(Vec2 o) {
    offset_ = o;
    if (GameObject* g = gameObject()) g->ForgetHitBox();
}

void Collider2D::SetTouchSize(Vec2 t) {
    touchSize_ = t;
    if (GameObject* g = gameObject()) g->ForgetHitBox();
}

void Collider2D::WorldRect(float& x0, float& y0, float& x1, float& y1) const {
    const Transform& t = transform();
    Vec3 s = t.lossyScale();
    Vec3 c = t.LocalToWorld().Apply({offset_.x, offset_.y, 0});
    // Only the centre follows rotation; the sides stay axis-aligned. The absolute scale keeps x0
    // <= x1 on a mirrored object: width 2 at scale -1.5 gives 3.
    float w = size_.x * std::fabs(s.x), h = size_.y * std::fabs(s.y);
    x0 = c.x - w / 2;
    x1 = c.x + w / 2;
    y0 = c.y - h / 2;
    y1 = c.y + h / 2;
}

void Collider2D::TouchRect(float& x0, float& y0, float& x1, float& y1) const {
    WorldRect(x0, y0, x1, y1);
    const float w = touchSize_.x, h = touchSize_.y;
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // Each axis grows on its own: a 1x3 box with touch size 2x2 becomes 2x3.
    if (w > x1 - x0) {
        x0 = cx - w / 2;
        x1 = cx + w / 2;
    }
    if (h > y1 - y0) {
        y0 = cy - h / 2;
        y1 = cy + h / 2;
    }
}

bool Collider2D::TouchContains(Vec2 p) const {
    float x0, y0, x1, y1;
    TouchRect(x0, y0, x1, y1);
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return false;
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

bool Collider2D::Contains(Vec2 p) const {
    float x0, y0, x1, y1;
    WorldRect(x0, y0, x1, y1);
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return false;  // shrunk to nothing: nothing to hit
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

bool Collider2D::Overlaps(const Collider2D& o) const {
    float ax0, ay0, ax1, ay1, bx0, by0, bx1, by1;
    WorldRect(ax0, ay0, ax1, ay1);
    o.WorldRect(bx0, by0, bx1, by1);
    // Strict comparisons, so boxes spanning 0 to 1 and 1 to 2 don't overlap, though Contains
    // accepts edge points.
    return ax0 < bx1 && bx0 < ax1 && ay0 < by1 && by0 < ay1;
}

}  // namespace qm
