#include "shell/EdgeAnchor.h"

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "shell/GameCamera.h"

namespace {
// The reference screen: 1080 x 1920, camera half-height 9.557334, the strip resting at -5.448366.
constexpr float kRefCanvasHalf = 960.0f;
constexpr float kRefStripTop = 9.557334f + 5.448366f, kRefStripBottom = -9.557334f + 5.448366f;
}  // namespace

void EdgeAnchor::Apply() {
    if (!gameObject()) return;
    qm::Vec3 p = transform().localPosition();
    if (!captured_) {
        refY_ = p.y;
        captured_ = true;
    }
    float shift = 0;
    if (onStrip) {
        qm::Camera* cam = gameObject()->world().camera();
        // It wakes with the scene, a moment before the scene hands it the camera; its first frame places it.
        if (!cam || !uses_) return;
        const float half = cam->orthographicSize, dis = uses_->camera.dis;
        shift = edge == Edge::Top ? (half - dis) - kRefStripTop : (-half - dis) - kRefStripBottom;
        // Strip content sits under a scaled canvas: the shift is in world units.
        const qm::Transform* up = transform().parentTransform();
        const float k = up ? up->lossyScale().y : 1.0f;
        if (k != 0) shift /= k;
    } else {
        const float half = gameObject()->world().input().CanvasHalfHeight();
        shift = edge == Edge::Top ? half - kRefCanvasHalf : kRefCanvasHalf - half;
    }
    p.y = refY_ + shift;
    transform().SetLocalPosition(p);
}
