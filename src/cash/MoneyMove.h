#pragma once
#include "platform/GameObject.h"

// The flight of one piece of the buyer's cash into the player's reach.
class MoneyMove : public qm::ComponentOf<MoneyMove> {
public:
    void Move();
};
