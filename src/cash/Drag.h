#pragma once
#include "platform/GameObject.h"

// Which compartment or zone a moving piece touches, with the compartment highlight.
class Drag : public qm::ComponentOf<Drag> {
public:
    int32_t index = 0;
    void OnTriggerEnter2D(qm::Collider2D& other) override;
    void Update() override;
    void Glow();
    // Only the piece the pointer carries (MainManager.carried) names what it touches.
    bool Carried() const;

private:
    void Enter(qm::GameObject* other);
    // Two compartments entered in the same step: the one nearer the piece's centre names it.
    uint64_t enteredFrame_ = 0;
    float enteredDistance_ = 0;
    // What the piece's centre was over last frame.
    qm::Ref<qm::GameObject> under_;
};
