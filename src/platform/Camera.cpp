#include "platform/Camera.h"

namespace qm {

namespace {
Camera* g_main = nullptr;
}

Camera* Camera::main() { return g_main; }
void Camera::Awake() { g_main = this; }
void Camera::OnDestroy() {
    if (g_main == this) g_main = nullptr;
}

}  // namespace qm
