/*
 * Makes a trigger's name the current state; repeating it counts again and restarts stateSince.
 */
#include "platform/Animator.h"

#include "platform/World.h"

namespace qm {

void Animator::SetTrigger(const std::string& name) {
    lastTrigger = name;
    state = name;
    ++triggerCount;
    if (gameObject()) stateSince = gameObject()->world().time().time;
}

}  // namespace qm
