#include "shell/TakesSeat.h"

void TakesSeat::Update() {
    qm::Vec3 p = transform().localPosition();
    if (!captured_) {
        homeX_ = p.x;
        captured_ = true;
    }
    // The edge anchor keeps y at its edge every frame; x comes home here.
    p.x = homeX_;
    transform().SetLocalPosition(p);
    qm::GameObject* on = screen.get();
    qm::GameObject* at = seat.get();
    if (!on || !at || !on->activeInHierarchy() || at->activeSelf()) return;
    // Its own x keeps its caption plate on the screen.
    qm::Vec3 w = transform().position();
    w.y = at->transform().position().y;
    transform().SetPosition(w);
}
