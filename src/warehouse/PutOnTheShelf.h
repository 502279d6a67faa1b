#pragma once
#include <optional>

#include "platform/GameObject.h"
#include "shell/Crew.h"
#include "warehouse/SlotFill.h"

// A room's shelf group (named "small"): fills its 8 slots from the small stock.
class PutOnTheShelf : public qm::ComponentOf<PutOnTheShelf> {
public:
    using Uses = SlotFill::Group;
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
