#include "warehouse/PutOnTheShelf.h"

#include <algorithm>

#include "data/Save.h"
#include "shell/Geometry.h"
#include "shell/MainManager.h"
#include "warehouse/SlotFill.h"
#include "warehouse/WarehouseBtn.h"

void PutOnTheShelf::Awake() {
    auto& groups = uses_->main.put;
    auto self = qm::RefTo(this);
    if (std::find(groups.begin(), groups.end(), self) == groups.end()) groups.push_back(self);
    // The room's place in the row; its slots are numbered from it.
    if (qm::Transform* room = transform().parentTransform()) index = room->GetSiblingIndex();
}

void PutOnTheShelf::Put() {
    const WarehouseBtn* wb = &uses_->storage;
    // A room past the full ones holds only the remainder.
    int considered = wb->number < index ? wb->balance : Geometry::kShelfSlots;
    SlotFill::Fill(*gameObject(), std::clamp(considered, 0, Geometry::kShelfSlots), false, article, nameNum,
                   uses_->data, uses_->save.gameData);
}

void PutOnTheShelf::DestroyPut() { SlotFill::Clear(*gameObject()); }
