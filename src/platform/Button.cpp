#include "platform/Button.h"

#include "platform/Input.h"
#include "platform/World.h"

namespace qm {

void Button::OnPointerDown() {
    if (interactable) gameObject()->world().input().SetSelected(gameObject());
}

void Button::OnPointerClick() {
    if (!interactable) return;
    gameObject()->world().input().SetSelected(gameObject());
    if (onClick) onClick();
}

}  // namespace qm
