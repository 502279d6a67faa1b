#pragma once
#include <optional>

#include "platform/GameObject.h"
#include "shell/Crew.h"

class PutOnTheFloor;

// A floor slot: names itself with its slot number and registers its selection frame.
class BigIndex : public qm::ComponentOf<BigIndex> {
public:
    qm::Ref<PutOnTheFloor> putOnTheFloor;
    // Where the slot registers its frame; a room template's slots are handed it, and copies keep it.
    struct Uses {
        MainManager& main;
    };
    void Join(const Crew& crew) { uses_.emplace(Uses{crew.main}); }
    void Awake() override;

private:
    std::optional<Uses> uses_;
};
