/*
 * Builds a paused, endless back-and-forth x tween on its object and leaves the handle in
 * WarehouseBtn.
 */
#include "warehouse/Rotate.h"

#include "platform/TweenExt.h"
#include "shell/ControllerKit.h"
#include "warehouse/WarehouseBtn.h"

void Rotate::Awake() {
    WarehouseBtn* wb = WarehouseBtn::Instance;
    if (ControllerKit::Lacks({{"WarehouseBtn", wb}})) return;
    // WarehouseBtn::Instance must be set before this Awake, since nothing here tries again.
    wb->rotate = qm::DOLocalMoveX(*gameObject(), to, duration)
                     .SetEase(qm::Ease::Linear)
                     .SetLoops(-1, qm::LoopType::Yoyo)
                     .SetAutoKill(false)
                     .Pause();
}
