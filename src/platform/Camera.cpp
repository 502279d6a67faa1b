/*
 * Keeps the world's camera reference current; a destroyed camera clears it only while still
 * holding the slot.
 */
#include "platform/Camera.h"

#include "platform/World.h"

namespace qm {

void Camera::Awake() { gameObject()->world().camera_ = ref<Camera>(); }

void Camera::OnDestroy() {
    World& w = gameObject()->world();
    if (w.camera_.get() == this) w.camera_.reset();
}

}  // namespace qm
