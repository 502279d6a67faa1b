#pragma once
#include "platform/GameObject.h"

// The red cross where money was refused: it fades away in a little over half a second and goes.
class WrongMark : public qm::ComponentOf<WrongMark> {
public:
    float seconds = 0.6f;
    void Start() override;
};
