#include "shell/TakesSeat.h"

void TakesSeat::Update() {
    home_.Restore(transform());
    qm::GameObject* on = screen.get();
    qm::GameObject* at = seat.get();
    if (!on || !at || !on->activeInHierarchy() || at->activeSelf()) return;
    // Its own x keeps its caption plate on the screen.
    qm::Vec3 w = transform().position();
    w.y = at->transform().position().y;
    transform().SetPosition(w);
}
