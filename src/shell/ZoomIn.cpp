/*
 * Starts an endless linear scale tween, half a second each way.
 */
#include "shell/ZoomIn.h"

#include "platform/TweenExt.h"

void ZoomIn::Start() {
    qm::DOScale(*gameObject(), qm::Vec3{size, size, size}, 0.5f)
        .SetEase(qm::Ease::Linear)
        .SetLoops(-1, qm::LoopType::Yoyo);
}
