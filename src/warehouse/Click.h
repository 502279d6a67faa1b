#pragma once
#include "platform/GameObject.h"

enum class Specification : int32_t { Small = 0, Big = 1 };

// A warehouse article: a tap opens its item card. Presses and drags also pan the row, so the
// player can drag from anywhere in the room.
class Click : public qm::ComponentOf<Click> {
public:
    Specification specification = Specification::Small;
    int32_t index = 0;  // the item's type number
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    void ClickBtn();

private:
    // Where the press went down (world x), and whether it landed on an interface element instead.
    float pressX_ = 0;
    bool pressed_ = false;
    bool pressOverUi_ = false;
};
