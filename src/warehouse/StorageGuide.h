#pragma once
// Tells a player in storage where to look: an arrow at each edge beyond which more rooms (or the
// sign for a new one) lie, and a line saying where bought items go while storage is empty.
#include <optional>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "shell/Crew.h"

class StorageGuide : public qm::ComponentOf<StorageGuide> {
public:
    qm::Ref<qm::GameObject> left, right, emptyHint;
    // Looked at every frame: the row of rooms and the item card are held as references that read
    // empty, should they go before the guide does.
    struct Uses {
        qm::Ref<qm::GameObject> row, card;
        Save& save;
    };
    void Join(const Crew& crew);
    void Update() override;

private:
    std::optional<Uses> uses_;
};
