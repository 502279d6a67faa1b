/*
 * Selects the button's object on press and on click while interactable; a click then runs onClick,
 * which Wire points at a named operation.
 */
#include "platform/Button.h"

#include "platform/Input.h"
#include "platform/Registry.h"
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

void Button::Wire(const std::string& name) {
    operation = name;
    // A name the registry can't resolve makes the click do nothing more.
    onClick = [name, w = &gameObject()->world()] {
        if (auto op = w->registry().FindOperation(name)) op();
    };
}

}  // namespace qm
