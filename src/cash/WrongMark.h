#pragma once
#include "platform/GameObject.h"

// Put where money was refused (the red cross, the note beside it): it holds a moment, fades away
// with everything drawn under it, and goes.
class WrongMark : public qm::ComponentOf<WrongMark> {
public:
    float seconds = 0.6f;
    void Start() override;
};
