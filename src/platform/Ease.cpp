/*
 * Computes tween progress with one closed formula per curve, after the ends have been answered
 * outright so that rounding cannot disturb 0 and 1.
 */
#include "platform/Ease.h"

#include <cmath>
#include <numbers>

namespace qm {

float EaseValue(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    if (t >= 1.0f) return 1.0f;
    constexpr float c1 = kBackOvershoot;
    constexpr float c3 = c1 + 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::Default:
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutQuad:
            // The halves meet at t = 0.5: 2 * 0.25 is 0.5, and below u is 1, giving 1 - 0.5.
            if (t < 0.5f) return 2.0f * t * t;
            {
                const float u = -2.0f * t + 2.0f;
                return 1.0f - u * u * 0.5f;
            }
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutSine: return -(std::cos(std::numbers::pi_v<float> * t) - 1.0f) * 0.5f;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            // At t = 0.5, u is -0.5 and the result is about 1.088, already past the end.
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

}  // namespace qm
