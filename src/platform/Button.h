#pragma once
#include <functional>
#include <string>

#include "platform/UIElement.h"

namespace qm {

// A tappable UI control. A button that is not interactable still catches the touch but does nothing.
class Button : public ComponentOf<Button> {
public:
    bool interactable = true;
    std::string operation;  // "Class.Operation" it is wired to, for scripts and the registry
    // What the player reads on it: its caption's text key or, for a control without one, its role
    // ("close", "settings"); scripts press it by this name.
    std::string label;
    std::function<void()> onClick;  // set by the scene builder
    bool WantsPointer() const override { return true; }
    void OnPointerDown() override;
    void OnPointerClick() override;
    // Wires the button to a registered operation, looked up when pressed (so wiring order does not matter).
    void Wire(const std::string& name);
};

}  // namespace qm
