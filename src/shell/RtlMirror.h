#pragma once
// Lays a panel or card out right to left while Arabic is the language: every element's place is
// mirrored about the panel's middle, left-aligned texts become right-aligned (labels end up right
// of their values) and arrows turn round. Pictures themselves are not flipped.
#include "platform/GameObject.h"

class RtlMirror : public qm::ComponentOf<RtlMirror> {
public:
    void Start() override { Follow(); }
    void OnEnable() override { Follow(); }
    void Update() override { Follow(); }
    bool mirrored() const { return mirrored_; }
    static bool RightToLeft();
    // Mirrors or restores the layout to match the language. The scene calls it once when built,
    // so a panel that opens later is laid out before its owner places anything on it.
    void Follow();

private:
    void Flip(qm::GameObject* g, bool top);
    bool mirrored_ = false;
};
