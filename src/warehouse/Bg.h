#pragma once
#include <optional>
#include <vector>

#include "platform/GameObject.h"
#include "shell/Crew.h"

// A warehouse room: the articles placed in it.
class Bg : public qm::ComponentOf<Bg> {
public:
    // The encounter lists the rooms; the room template is handed it, and every room is a copy.
    struct Uses {
        Encounter& encounter;
    };
    void Join(const Crew& crew) { uses_.emplace(Uses{crew.encounter}); }

    std::vector<qm::Ref<qm::GameObject>> obj;
    void Awake() override;

private:
    std::optional<Uses> uses_;
};
