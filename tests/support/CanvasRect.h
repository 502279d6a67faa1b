#pragma once
// A rectangle in canvas pixels, as the layout tests compare touch areas, pictures and the screen.
#include <sstream>
#include <string>

#include "platform/Math.h"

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

inline std::string Str(const Rect& r) {
    std::ostringstream s;
    s << "[" << r.x0 << ".." << r.x1 << " x " << r.y0 << ".." << r.y1 << "]";
    return s.str();
}

}  // namespace CanvasRects
