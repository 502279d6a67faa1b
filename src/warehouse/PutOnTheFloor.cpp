/*
 * Fills and empties one room's floor slots through SlotFill. Awake registers the group with
 * MainManager and takes its room number, which Put uses to decide how many slots to consider.
 */
#include "warehouse/PutOnTheFloor.h"

#include <algorithm>

#include "shell/ControllerKit.h"
#include "shell/Geometry.h"
#include "shell/MainManager.h"
#include "warehouse/SlotFill.h"
#include "warehouse/WarehouseBtn.h"

void PutOnTheFloor::Awake() {
    if (MainManager* mm = MainManager::Instance) {
        auto self = qm::RefTo(this);
        if (std::find(mm->release.begin(), mm->release.end(), self) == mm->release.end()) mm->release.push_back(self);
    }
    if (qm::Transform* room = transform().parentTransform()) index = room->GetSiblingIndex();
}

void PutOnTheFloor::Put() {
    WarehouseBtn* wb = WarehouseBtn::Instance;
    if (ControllerKit::Lacks({{"WarehouseBtn", wb}})) return;
    // With number1 at 2 and balance1 at 3, room 2 considers all its slots and room 3 only three.
    int considered = wb->number1 < index ? wb->balance1 : Geometry::kFloorSlots;
    SlotFill::Fill(*gameObject(), std::clamp(considered, 0, Geometry::kFloorSlots), true, article, nameNum);
}

void PutOnTheFloor::DestroyPut() { SlotFill::Clear(*gameObject()); }
