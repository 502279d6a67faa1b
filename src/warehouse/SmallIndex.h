#pragma once
#include "platform/GameObject.h"

class PutOnTheShelf;

// A shelf slot: names itself with its slot number and registers its selection frame.
class SmallIndex : public qm::ComponentOf<SmallIndex> {
public:
    qm::Ref<PutOnTheShelf> putOnTheShelf;
    void Awake() override;
};
