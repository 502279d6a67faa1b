#pragma once
#include "platform/GameObject.h"
#include "platform/Sprite.h"

namespace qm {

// A world sprite: drawn through the camera, above lower sorting orders.
class SpriteRenderer : public ComponentOf<SpriteRenderer> {
public:
    SpritePtr sprite;
    Color color = Color::White();
    int sortingOrder = 0;
    Vec2 size{0, 0};    // world size override; 0 = the sprite's natural world size
    Vec2 offset{0, 0};  // the picture drawn this far from the object's place (local units)
    Vec2 DrawSize() const { return (size.x > 0 && size.y > 0) ? size : (sprite ? sprite->WorldSize() : Vec2{1, 1}); }
};

}  // namespace qm
