#pragma once
#include "platform/GameObject.h"

// Which compartment or zone a moving piece touches, with the compartment highlight.
class Drag : public qm::ComponentOf<Drag> {
public:
    int32_t index = 0;
    void OnTriggerEnter2D(qm::Collider2D& other) override;
    void Update() override;
    void Glow();

    // The piece the pointer is carrying. Only it names what it touches: pieces landing, flying home
    // or lying on the counter must not overwrite the name under the player's finger.
    static qm::Ref<qm::GameObject> carried;

private:
    void Enter(qm::GameObject* other);
    // Two compartments entered in the same step: the one nearer the piece's centre names it.
    uint64_t enteredFrame_ = 0;
    float enteredDistance_ = 0;
    // What the piece's centre was over last frame.
    qm::Ref<qm::GameObject> under_;
};
