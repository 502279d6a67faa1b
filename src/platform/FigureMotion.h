#pragma once
// The small procedural motions that stand in for a figure's animation clips: how the drawn
// figure is offset, squashed, leant and shaded in each animator state.
#include <string>

#include "platform/Math.h"

namespace qm {

struct FigurePose {
    Vec2 offset;          // world units, added after scaling
    float scaleX = 1.0f;  // about the animated object's position
    float scaleY = 1.0f;
    float leanDeg = 0.0f;  // counter-clockwise, about the animated object's position
    float shade = 1.0f;    // multiplies the colour's red, green and blue
};

class FigureMotion {
public:
    // The pose `elapsed` seconds after the figure entered `state`; unknown states stand still.
    // A mirrored figure leans the other way.
    static FigurePose Pose(const std::string& state, double elapsed, bool mirrored = false);
    // Whether the pose is still changing `elapsed` seconds into `state` (some states settle, some
    // never do).
    static bool Moving(const std::string& state, double elapsed);
};

}  // namespace qm
