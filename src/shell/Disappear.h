#pragma once
#include "platform/GameObject.h"

// Fades its sprite out in a second, then removes the object.
class Disappear : public qm::ComponentOf<Disappear> {
public:
    void Start() override;
};
