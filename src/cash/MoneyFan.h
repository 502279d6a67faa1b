#pragma once
// Spreads the pieces lying in one pile on the counter or the buyer's mat into a fan, so each
// can be seen and counted. Only the pictures move: the pieces, and the boxes that take touches and
// find compartments, keep their places.
#include "platform/GameObject.h"

class MoneyFan : public qm::ComponentOf<MoneyFan> {
public:
    qm::Vec2 noteStep{0.16f, 0.12f};  // each further banknote of a pile, world units
    qm::Vec2 coinStep{0.07f, 0.0f};   // each further coin of a pile, besides the pile's own rise
    void Update() override;
};
