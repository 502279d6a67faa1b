#include "platform/FigureMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm {

namespace {
constexpr double kTau = 2.0 * std::numbers::pi;

// 0 at the start of a state, 1 once settled; eases out so the change reads as a motion.
float Settle(double elapsed, double duration) {
    const double t = std::clamp(elapsed / duration, 0.0, 1.0);
    return static_cast<float>(1.0 - (1.0 - t) * (1.0 - t));
}
}  // namespace

namespace {
constexpr double kSadSettle = 0.4, kGrabSettle = 0.25;
}  // namespace

bool FigureMotion::Moving(const std::string& state, double elapsed) {
    if (state == "idle" || state == "walk" || state == "happy") return true;
    if (state == "sad") return !(elapsed >= kSadSettle);
    if (state == "grab") return !(elapsed >= kGrabSettle);
    return false;
}

FigurePose FigureMotion::Pose(const std::string& state, double elapsed, bool mirrored) {
    FigurePose p;
    if (!std::isfinite(elapsed) || elapsed < 0) elapsed = 0;
    if (state == "idle") {
        // Slow breathing.
        p.scaleY = 1.0f + 0.02f * static_cast<float>(std::sin(kTau * elapsed / 2.4));
    } else if (state == "walk") {
        // Steps bob the figure three times a second.
        p.offset.y = 0.08f * static_cast<float>(std::sin(kTau * 3.0 * elapsed));
    } else if (state == "sad") {
        const float k = Settle(elapsed, kSadSettle);
        p.offset.y = -0.1f * k;
        p.scaleY = 1.0f - 0.03f * k;
        p.shade = 1.0f - 0.2f * k;
    } else if (state == "happy") {
        // Little hops, squashing a touch on each landing.
        const double phase = std::fmod(elapsed, 0.45) / 0.45;
        const float hop = static_cast<float>(std::sin(std::numbers::pi * phase));
        p.offset.y = 0.3f * hop;
        p.scaleY = 1.0f + 0.04f * (hop - 0.5f);
        p.scaleX = 1.0f - 0.02f * (hop - 0.5f);
    } else if (state == "grab") {
        // Leans forward and holds on.
        const float k = Settle(elapsed, kGrabSettle);
        p.leanDeg = (mirrored ? -8.0f : 8.0f) * k;
        p.offset.x = (mirrored ? 0.1f : -0.1f) * k;
    }
    return p;
}

}  // namespace qm
