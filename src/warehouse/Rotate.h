#pragma once
// The repair bar's pointer: builds its sweep across the bar, paused until the bar is prepared, and
// hands it to WarehouseBtn.rotate.
#include "platform/GameObject.h"

class Rotate : public qm::ComponentOf<Rotate> {
public:
    float to = 298.0f;      // the bar's right end, local x
    float duration = 2.0f;  // one way
    void Awake() override;
};
