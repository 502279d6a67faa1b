#pragma once
#include "platform/GameObject.h"

// Spins about the viewing axis, half a turn every `sheep` seconds, whatever the game's time scale.
class FailWait : public qm::ComponentOf<FailWait> {
public:
    float sheep = 1.0f;
    void Start() override;
};
