#pragma once
#include "platform/GameObject.h"

namespace qm {

// Anything on the UI canvas: a rectangle in canvas pixels around its transform position.
class UIElement : public Component {
public:
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    bool raycastTarget = true;  // catches touches, blocking what is behind it
    // The least size of the area that catches touches, centred on the picture (same units as size).
    Vec2 touchSize{0, 0};
    Color color = Color::White();
    // On the counter and in the warehouse, UI lives in the world and moves with it: then position and
    // size (after the parents' scale) are world units, it draws in the world pass by sortingOrder and
    // is hit-tested in world space.
    bool worldSpace = false;
    int sortingOrder = 0;
    // Corners in canvas space (world space for worldSpace elements) after the parents' scale, ignoring rotation.
    void CanvasRect(float& x0, float& y0, float& x1, float& y1) const;
    // The area that catches touches: the picture, grown to touchSize where it is smaller.
    void TouchRect(float& x0, float& y0, float& x1, float& y1) const;
    bool Contains(Vec2 point) const;
    bool IsUIElement() const final { return true; }
};

}  // namespace qm
