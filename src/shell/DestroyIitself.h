#pragma once
#include <optional>

#include "platform/GameObject.h"

class MainManager;

// A refused piece of money: shakes, flies back to where it came from, and goes.
class DestroyIitself : public qm::ComponentOf<DestroyIitself> {
public:
    // Whose glow it puts out once home; the piece that refuses it hands it over.
    struct Uses {
        MainManager& main;
    };
    void Join(MainManager& main) { uses_.emplace(Uses{main}); }

    qm::Vec3 oldPos;
    void Start() override;

private:
    std::optional<Uses> uses_;
};
