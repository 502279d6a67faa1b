#pragma once
#include "platform/GameObject.h"
#include "platform/Text.h"

// A dark copy of another text, drawn just below and behind it and fading with it, so that a
// white floating message stays readable over a light background. Sits on an earlier sibling.
class TextShadow : public qm::ComponentOf<TextShadow> {
public:
    qm::Ref<qm::Text> source;
    qm::Vec2 offset{4, -5};
    float strength = 0.55f;
    void Update() override;
};
