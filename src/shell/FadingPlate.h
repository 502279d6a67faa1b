#pragma once
#include "platform/GameObject.h"
#include "platform/Text.h"

// A dark plate behind a floating message, at its place and fading with it, so that its light words
// read on any background, a light wall or a panel alike. Sits on an earlier sibling, with an image.
class FadingPlate : public qm::ComponentOf<FadingPlate> {
public:
    qm::Ref<qm::Text> source;
    float opacity = 0.85f;  // at the message's full colour
    void Update() override;
};
