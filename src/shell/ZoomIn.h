#pragma once
#include "platform/GameObject.h"

// Pulses between its scale and `size`, forever.
class ZoomIn : public qm::ComponentOf<ZoomIn> {
public:
    float size = 1.1f;
    void Start() override;
};
