#pragma once
#include <optional>

#include "cash/MoneyDrag.h"
#include "platform/GameObject.h"

// The flight of one piece of the buyer's cash into the player's reach.
class MoneyMove : public qm::ComponentOf<MoneyMove> {
public:
    // Handed to the templates by the cash once the scene is built; every piece is a copy of one,
    // so it has them too, and hands them to the drag it attaches on landing.
    void Join(const MoneyDrag::Uses& uses) { uses_.emplace(uses); }
    void Move();

private:
    std::optional<MoneyDrag::Uses> uses_;
};
