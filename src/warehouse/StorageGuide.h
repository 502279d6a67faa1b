#pragma once
// Tells a player in storage where to look: an arrow at each edge beyond which more rooms (or the
// sign for a new one) lie, and a line saying where bought items go while storage is empty.
#include "platform/GameObject.h"
#include "platform/Ref.h"

class StorageGuide : public qm::ComponentOf<StorageGuide> {
public:
    qm::Ref<qm::GameObject> left, right, emptyHint;
    void Update() override;
};
