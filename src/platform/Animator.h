#pragma once
#include <string>

#include "platform/GameObject.h"

namespace qm {

// Named triggers switch the figure's state; the renderer animates the state over time.
class Animator : public ComponentOf<Animator> {
public:
    std::string state = "idle";
    std::string lastTrigger;
    double stateSince = 0;  // game time of the last state change
    int triggerCount = 0;
    void SetTrigger(const std::string& name);
};

}  // namespace qm
