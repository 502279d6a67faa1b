#pragma once
#include <optional>

#include "platform/GameObject.h"
#include "shell/Crew.h"

// A room's shelf group (named "small"): fills its 8 slots from the small stock.
class PutOnTheShelf : public qm::ComponentOf<PutOnTheShelf> {
public:
    // What a group works with. The room template's groups are handed these once the scene is built,
    // and every room is a copy of it, so its groups have them too.
    struct Uses {
        MainManager& main;
        WarehouseBtn& storage;
        DataManager& data;
        Save& save;
    };
    void Join(const Crew& crew) { uses_.emplace(Uses{crew.main, crew.storage, crew.data, crew.save}); }

    qm::Ref<qm::GameObject> article;
    int32_t index = 0;
    int32_t nameNum = 0;
    void Awake() override;
    void Put();
    void DestroyPut();

private:
    std::optional<Uses> uses_;
};
