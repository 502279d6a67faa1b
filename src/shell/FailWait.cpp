/*
 * Each incremental loop adds its half turn to the last, so the spin never jumps back to its
 * starting angle.
 */
#include "shell/FailWait.h"

#include "platform/TweenExt.h"

void FailWait::Start() {
    qm::Vec3 e = transform().localEulerAngles();
    qm::DOLocalRotate(*gameObject(), {e.x, e.y, e.z + 180.0f}, sheep)
        .SetEase(qm::Ease::Linear)
        .SetLoops(-1, qm::LoopType::Incremental)
        .SetUpdate(true)
        .SetAutoKill(false);
}
