/*
 * Builds one endless back-and-forth slide along local x and parks it, paused, in the storage's
 * handle for later playing.
 */
#include "warehouse/Rotate.h"

#include "platform/TweenExt.h"
#include "warehouse/WarehouseBtn.h"

void Rotate::Awake() {
    uses_->storage.rotate = qm::DOLocalMoveX(*gameObject(), to, duration)
                                .SetEase(qm::Ease::Linear)
                                .SetLoops(-1, qm::LoopType::Yoyo)
                                .SetAutoKill(false)
                                .Pause();
}
