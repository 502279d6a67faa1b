#pragma once
#include "platform/GameObject.h"

// A room's shelf group (named "small"): fills its 8 slots from the small stock.
class PutOnTheShelf : public qm::ComponentOf<PutOnTheShelf> {
public:
    qm::Ref<qm::GameObject> article;
    int32_t index = 0;
    int32_t nameNum = 0;
    void Awake() override;
    void Put();
    void DestroyPut();
};
