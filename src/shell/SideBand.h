#pragma once
// One of the two bands beside the portrait game in a wider window: it fills the window's height
// from the game's edge to the window's edge, and is empty when the game fills the window.
#include "platform/GameObject.h"

class SideBand : public qm::ComponentOf<SideBand> {
public:
    float side = 1;  // -1 left, +1 right
    void Start() override { Apply(); }
    void Update() override { Apply(); }
    void Apply();
};
