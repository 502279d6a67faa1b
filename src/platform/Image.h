#pragma once
#include "platform/Sprite.h"
#include "platform/UIElement.h"

namespace qm {

class Image : public ComponentOf<Image, UIElement> {
public:
    enum class Fill { None, Horizontal };
    SpritePtr sprite;
    SpritePtr overrideSprite;
    Fill fillMethod = Fill::None;
    float fillAmount = 1.0f;
    // Screen-filling layers (dim layer, curtain) cover the letterbox bands too.
    bool stretchToScreen = false;
    const SpritePtr& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    void SetNativeSize() {
        if (auto& s = activeSprite()) size = {static_cast<float>(s->width), static_cast<float>(s->height)};
    }
};

}  // namespace qm
