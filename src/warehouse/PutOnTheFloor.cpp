/*
 * Enrols a room's floor group once in the manager's list, then fills or empties its slots on
 * request.
 */
#include "warehouse/PutOnTheFloor.h"

#include <algorithm>

#include "data/Save.h"
#include "shell/Geometry.h"
#include "shell/MainManager.h"
#include "warehouse/SlotFill.h"
#include "warehouse/WarehouseBtn.h"

void PutOnTheFloor::Awake() {
    auto& groups = uses_->main.release;
    auto self = qm::RefTo(this);
    if (std::find(groups.begin(), groups.end(), self) == groups.end()) groups.push_back(self);
    if (qm::Transform* room = transform().parentTransform()) index = room->GetSiblingIndex();
}

void PutOnTheFloor::Put() {
    const WarehouseBtn* wb = &uses_->storage;
    // Six big articles give number1 1 and balance1 2: room 1 gets all four slots, room 2 gets two.
    int considered = wb->number1 < index ? wb->balance1 : Geometry::kFloorSlots;
    SlotFill::Fill(*gameObject(), std::clamp(considered, 0, Geometry::kFloorSlots), true, article, nameNum, uses_->data,
                   uses_->save.gameData);
}

void PutOnTheFloor::DestroyPut() { SlotFill::Clear(*gameObject()); }
