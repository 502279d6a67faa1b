#pragma once
#include "platform/GameObject.h"

enum class Specification : int32_t { Small = 0, Big = 1 };

// A warehouse article: a tap opens its item card.
class Click : public qm::ComponentOf<Click> {
public:
    Specification specification = Specification::Small;
    int32_t index = 0;  // the item's type number
    void OnMouseUp() override;
    void ClickBtn();
};
