#pragma once
// Moves a bottom control to the top of the far side while a panel would cover it, and back once it
// would not. On short screens the item card, held at its fixed height, reaches storage's Back button.
#include "platform/GameObject.h"
#include "shell/HomeX.h"

class StepAside : public qm::ComponentOf<StepAside> {
public:
    qm::Ref<qm::GameObject> panel;

    // Added after the edge anchor, so it runs once the anchor has placed the control this frame.
    void Update() override;

private:
    HomeX home_;
};
