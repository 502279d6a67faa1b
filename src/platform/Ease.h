#pragma once
// Easing curves for tweens.

namespace qm {

// Default is what a tween gets when nobody picks a curve; it behaves as OutQuad.
enum class Ease { Default, Linear, OutBack, InBack, OutQuad, InQuad, InOutQuad, OutCubic, InOutSine };

// The back curves overshoot by this much (about 10% past the end).
inline constexpr float kBackOvershoot = 1.70158f;

// Eased progress for t in [0, 1]; t outside is clamped, NaN counts as 0.
// Every curve maps 0 to 0 and 1 to 1 exactly.
float EaseValue(Ease ease, float t);

}  // namespace qm
