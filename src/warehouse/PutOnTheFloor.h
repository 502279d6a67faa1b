#pragma once
#include "platform/GameObject.h"

// A room's floor group: fills its 4 slots from the big stock.
class PutOnTheFloor : public qm::ComponentOf<PutOnTheFloor> {
public:
    qm::Ref<qm::GameObject> article;
    int32_t index = 0;
    int32_t nameNum = 0;
    void Awake() override;
    void Put();
    void DestroyPut();
};
