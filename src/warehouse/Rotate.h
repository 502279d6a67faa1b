#pragma once
// The repair bar's pointer: builds its sweep across the bar, paused until the bar is prepared, and
// hands it to WarehouseBtn.rotate.
#include <optional>

#include "platform/GameObject.h"
#include "shell/Crew.h"

class Rotate : public qm::ComponentOf<Rotate> {
public:
    float to = 298.0f;      // the bar's right end, local x
    float duration = 2.0f;  // one way
    // The pointer wakes when the repair panel first opens, after the scene handed it the storage.
    struct Uses {
        WarehouseBtn& storage;
    };
    void Join(const Crew& crew) { uses_.emplace(Uses{crew.storage}); }
    void Awake() override;

private:
    std::optional<Uses> uses_;
};
