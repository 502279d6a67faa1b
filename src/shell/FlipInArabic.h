#pragma once
// Mirrors where its children stand while the language is Arabic, not how they look: a switch's
// knob at x = 60 (on) shows at the left end of its track there. Each child is flipped back so that
// its picture and its words read the right way round.
#include "platform/GameObject.h"

class FlipInArabic : public qm::ComponentOf<FlipInArabic> {
public:
    void OnEnable() override { Update(); }
    void Update() override;

private:
    bool flipped_ = false;
};
