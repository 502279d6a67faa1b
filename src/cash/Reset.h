#pragma once
#include <optional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "shell/Crew.h"

// A piece handed out onto the counter: a tap takes it back into its compartment.
class Reset : public qm::ComponentOf<Reset> {
public:
    // Handed over by the compartment that makes the piece.
    struct Uses {
        MainManager& main;
        DataManager& data;
    };
    void Join(const Uses& uses) { uses_.emplace(uses); }

    qm::Vec3 oldPos;
    std::string moneyName;
    int32_t index = 0;
    // Its place in its value's column on the counter (PieceLayout::CounterSlot).
    int slot = 0;
    void OnMouseDown() override;

    // Set by the hand-over: from then on the piece counts as paid out.
    void MarkHandedOut() { handedOut_ = true; }
    bool HandedOut() const { return handedOut_; }
    // Handed out and lying still on the counter (not on its way back).
    bool Lying() const { return handedOut_ && !away_; }
    // On its way back into the drawer after a tap.
    bool Away() const { return handedOut_ && away_; }
    // The hand-over was called off: the piece goes back into its compartment at once (the count now,
    // the flight after) and nothing about the payment changes.
    void CallOff();

private:
    std::optional<Uses> uses_;
    void Arrive();
    bool handedOut_ = false;
    bool away_ = false;
    qm::TweenHandle move_;
};
