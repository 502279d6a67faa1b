#pragma once
#include <optional>

#include "platform/GameObject.h"

class MainManager;

// Which compartment or zone a moving piece touches, with the compartment highlight.
class Drag : public qm::ComponentOf<Drag> {
public:
    // The drawer it names the compartments of, handed over by the gesture that carries the piece.
    struct Uses {
        MainManager& main;
    };

    int32_t index = 0;
    void OnTriggerEnter2D(qm::Collider2D& other) override;
    void Update() override;
    void Glow();
    // Only a piece held by a drag (Carry) names what it touches.
    bool Carried() const { return carried_; }

private:
    friend class Carry;
    std::optional<Uses> uses_;
    bool carried_ = false;
    void Enter(qm::GameObject* other);
    // Two compartments entered in the same step: the one nearer the piece's centre names it.
    uint64_t enteredFrame_ = 0;
    float enteredDistance_ = 0;
    // What the piece's centre was over last frame.
    qm::Ref<qm::GameObject> under_;
};

// One drag gesture's hold on a piece, from the press to the release, owned by whatever the gesture
// belongs to. While held, only that piece names what it touches: pieces landing, flying home or
// lying on the counter must not overwrite the name under the finger.
class Carry {
public:
    Carry() = default;
    // A copied behaviour holds nothing: its gesture is the original's.
    Carry(const Carry&) {}
    Carry& operator=(const Carry&) {
        Drop();
        return *this;
    }
    ~Carry() { Drop(); }
    void Pick(qm::GameObject* piece, MainManager& main);
    void Drop();

private:
    qm::Ref<Drag> drag_;
};
