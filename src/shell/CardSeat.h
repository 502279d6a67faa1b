#pragma once
// Holds the item card clear of the top bar and of storage's way-back button on every screen shape.
// The card stands above or below the middle as its item asks (its own place is never changed); on
// a short screen its seat moves it toward the middle just as far as it must, so the controls around
// it keep their one place.
#include <vector>

#include "platform/GameObject.h"

class CardSeat : public qm::ComponentOf<CardSeat> {
public:
    static constexpr float kGap = 20;  // canvas pixels kept free between the card and its neighbours
    qm::Ref<qm::GameObject> card;
    // Shown elements the card must stay below, and above.
    std::vector<qm::Ref<qm::GameObject>> above, below;

    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
    void Apply();
};
