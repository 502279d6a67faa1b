/*
 * Works out an element's rectangle from its transform, grows it to the least touch area, and tests
 * points against the result.
 */
#include "platform/UIElement.h"

#include <algorithm>
#include <cmath>

namespace qm {

void UIElement::CanvasRect(float& x0, float& y0, float& x1, float& y1) const {
    const Transform& t = transform();
    Vec3 p = t.position();
    Vec3 s = t.lossyScale();
    // Absolute scale keeps x0 <= x1 for mirrored elements: width 100, scale -2, pivot 0.5 at x 300
    // spans 200 to 400.
    float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    x0 = p.x - w * pivot.x;
    x1 = x0 + w;
    y0 = p.y - h * pivot.y;
    y1 = y0 + h;
}

void UIElement::TouchRect(float& x0, float& y0, float& x1, float& y1) const {
    CanvasRect(x0, y0, x1, y1);
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return;  // collapsed: catches nothing
    const Vec3 s = transform().lossyScale();
    const float minW = touchSize.x * std::fabs(s.x), minH = touchSize.y * std::fabs(s.y);
    // Grows about the centre, whatever the pivot: 100..140 with a minimum of 80 becomes 80..160.
    if (x1 - x0 < minW) {
        const float c = (x0 + x1) * 0.5f;
        x0 = c - minW * 0.5f;
        x1 = c + minW * 0.5f;
    }
    if (y1 - y0 < minH) {
        const float c = (y0 + y1) * 0.5f;
        y0 = c - minH * 0.5f;
        y1 = c + minH * 0.5f;
    }
}

bool UIElement::Contains(Vec2 c) const {
    float x0, y0, x1, y1;
    TouchRect(x0, y0, x1, y1);
    // Needed because the edges below are inclusive: a collapsed rectangle would still catch points
    // lying on it.
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return false;
    return c.x >= x0 && c.x <= x1 && c.y >= y0 && c.y <= y1;
}

}  // namespace qm
