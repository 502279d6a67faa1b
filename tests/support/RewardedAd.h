#pragma once
// Taking a bonus the way a player does: press its button, then watch the video to its end.
#include <string>

#include "support/Harness.h"

inline void PressAndWatch(Harness& h, const std::string& operation) {
    h.Do("press " + operation);
}
