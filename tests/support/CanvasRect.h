#pragma once
// A rectangle in canvas pixels, as the layout tests compare touch areas, pictures and the screen.
#include <algorithm>
#include <sstream>
#include <string>

#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/UIElement.h"

namespace CanvasRects {

inline constexpr float kSlack = 0.5f;  // canvas pixels of rounding

struct Rect {
    float x0, y0, x1, y1;
    bool Overlaps(const Rect& o) const {
        return x0 < o.x1 - kSlack && o.x0 < x1 - kSlack && y0 < o.y1 - kSlack && o.y0 < y1 - kSlack;
    }
    bool Inside(const Rect& o) const {
        return x0 >= o.x0 - kSlack && x1 <= o.x1 + kSlack && y0 >= o.y0 - kSlack && y1 <= o.y1 + kSlack;
    }
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
    qm::Vec2 centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};

// A box in world units (or already in canvas pixels) as it lands on the canvas.
inline Rect ToCanvas(qm::Input& in, float x0, float y0, float x1, float y1, bool world = true) {
    if (!world) return {x0, y0, x1, y1};
    const qm::Vec2 a = in.ScreenToCanvas(in.WorldToScreen({x0, y0, 0}));
    const qm::Vec2 b = in.ScreenToCanvas(in.WorldToScreen({x1, y1, 0}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// An element's picture, or its touch area, on the canvas, for world and canvas elements alike.
inline Rect OfElement(qm::Input& in, const qm::UIElement& e, bool touch) {
    float x0, y0, x1, y1;
    if (touch)
        e.TouchRect(x0, y0, x1, y1);
    else
        e.CanvasRect(x0, y0, x1, y1);
    return ToCanvas(in, x0, y0, x1, y1, e.worldSpace);
}

// The whole screen, in canvas pixels.
inline Rect Screen(qm::Input& in) {
    const float half = in.CanvasHalfHeight();
    return {-qm::Input::kCanvasW / 2, -half, qm::Input::kCanvasW / 2, half};
}

inline std::string Str(const Rect& r) {
    std::ostringstream s;
    s << "[" << r.x0 << ".." << r.x1 << " x " << r.y0 << ".." << r.y1 << "]";
    return s.str();
}

}  // namespace CanvasRects
