#include "platform/Button.h"

#include "platform/Input.h"
#include "platform/Registry.h"
#include "platform/World.h"

namespace qm {

namespace {
bool SameShade(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
}  // namespace

void Button::OnPointerDown() {
    if (!interactable) return;
    gameObject()->world().input().SetSelected(gameObject());
    look_.held = true;
    ShowPressed(true);
}

// Called while the finger moves: pressed while it is on the button (or on what is drawn on it).
void Button::OnDrag() {
    Input& in = gameObject()->world().input();
    const bool over = Input::PointerTarget(in.RaycastUI(in.pointer())) == gameObject();
    ShowPressed(look_.held && interactable && over);
}

void Button::OnPointerUp() {
    look_.held = false;
    ShowPressed(false);
}

void Button::OnPointerClick() {
    if (!interactable) return;
    gameObject()->world().input().SetSelected(gameObject());
    if (onClick) onClick();
}

void Button::ShowPressed(bool on) {
    GameObject* g = gameObject();
    if (!g || on == look_.shown) return;
    look_.shown = on;
    if (on) {
        std::vector<UIElement*> drawn;
        g->GetComponentsInChildren(drawn, true);
        look_.shaded.clear();
        for (UIElement* e : drawn) {
            const Color rest = e->color;
            const Color pressed{rest.r * kPressedShade, rest.g * kPressedShade, rest.b * kPressedShade, rest.a};
            e->color = pressed;
            look_.shaded.push_back({e->ref<UIElement>(), rest, pressed});
        }
        return;
    }
    // A colour the game set meanwhile wins over the resting one; a fade of the alpha goes on.
    for (const Shaded& s : look_.shaded)
        if (UIElement* e = s.element.get(); e && SameShade(e->color, s.pressed))
            e->color = {s.rest.r, s.rest.g, s.rest.b, e->color.a};
    look_.shaded.clear();
}

void Button::Wire(const std::string& name) {
    operation = name;
    // A name the registry can't resolve makes the click do nothing more.
    onClick = [name, w = &gameObject()->world()] {
        if (auto op = w->registry().FindOperation(name)) op();
    };
}

}  // namespace qm
