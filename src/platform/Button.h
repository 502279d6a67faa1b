#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/UIElement.h"

namespace qm {

// A tappable UI control. A button that is not interactable still catches the touch but does nothing.
// While a finger holds it, it shows itself pressed: its picture and everything drawn on it a shade
// darker. It looks as before once the finger lifts or slides off it, and pressed again if the finger
// slides back. Only colour changes, so a button that breathes or slides keeps doing so.
class Button : public ComponentOf<Button> {
public:
    static constexpr float kPressedShade = 0.72f;  // of red, green and blue

    bool interactable = true;
    std::string operation;  // "Class.Operation" it is wired to, for scripts and the registry
    // What the player reads on it: its caption's text key or, for a control without one, its role
    // ("close", "settings"); scripts press it by this name.
    std::string label;
    std::function<void()> onClick;  // set by the scene builder
    bool WantsPointer() const override { return true; }
    void OnPointerDown() override;
    void OnDrag() override;
    void OnPointerUp() override;
    void OnPointerClick() override;
    // Wires the button to a registered operation, looked up when pressed (so wiring order does not matter).
    void Wire(const std::string& name);
    bool pressed() const { return look_.shown; }

private:
    struct Shaded {
        Ref<UIElement> element;
        Color rest, pressed;
    };
    // What the pressed look changed, to be put back; a copy of a button starts at rest.
    struct PressedLook {
        bool held = false, shown = false;
        std::vector<Shaded> shaded;
        PressedLook() = default;
        PressedLook(const PressedLook&) {}
        PressedLook& operator=(const PressedLook&) { return *this; }
    };
    void ShowPressed(bool on);
    PressedLook look_;
};

}  // namespace qm
