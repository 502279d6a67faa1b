#pragma once
#include "platform/GameObject.h"

class PutOnTheFloor;

// A floor slot: names itself with its slot number and registers its selection frame.
class BigIndex : public qm::ComponentOf<BigIndex> {
public:
    qm::Ref<PutOnTheFloor> putOnTheFloor;
    void Awake() override;
};
