#include "platform/UIElement.h"

#include <algorithm>

namespace qm {

void UIElement::CanvasRect(float& x0, float& y0, float& x1, float& y1) const {
    const Transform& t = transform();
    Vec3 p = t.position();
    Vec3 s = t.lossyScale();
    float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    x0 = p.x - w * pivot.x;
    x1 = x0 + w;
    y0 = p.y - h * pivot.y;
    y1 = y0 + h;
}

bool UIElement::Contains(Vec2 c) const {
    float x0, y0, x1, y1;
    CanvasRect(x0, y0, x1, y1);
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return false;
    return c.x >= x0 && c.x <= x1 && c.y >= y0 && c.y <= y1;
}

}  // namespace qm
