#pragma once
#include "platform/GameObject.h"

// Which compartment or zone a moving piece touches, with the compartment highlight.
class Drag : public qm::ComponentOf<Drag> {
public:
    int32_t index = 0;
    void OnTriggerEnter2D(qm::Collider2D& other) override;
    void Glow();
};
