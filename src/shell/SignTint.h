#pragma once
#include "platform/GameObject.h"
#include "platform/Text.h"

// Colours an amount by its sign, so that a loss never reads as a gain at a glance.
class SignTint : public qm::ComponentOf<SignTint> {
public:
    qm::Color gain{1, 1, 1, 1}, loss{1, 1, 1, 1};
    void Update() override;
};
