#pragma once
#include "platform/GameObject.h"

// Grows the object to full size a second after the scene starts.
class Delay : public qm::ComponentOf<Delay> {
public:
    void Start() override;
};
