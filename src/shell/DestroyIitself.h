#pragma once
#include "platform/GameObject.h"

// A refused piece of money: shakes, flies back to where it came from, and goes.
class DestroyIitself : public qm::ComponentOf<DestroyIitself> {
public:
    qm::Vec3 oldPos;
    void Start() override;
};
