#include "warehouse/PutOnTheShelf.h"

#include <algorithm>

#include "shell/ControllerKit.h"
#include "shell/Geometry.h"
#include "shell/MainManager.h"
#include "warehouse/SlotFill.h"
#include "warehouse/WarehouseBtn.h"

void PutOnTheShelf::Awake() {
    if (MainManager* mm = MainManager::Instance) {
        auto self = qm::RefTo(this);
        if (std::find(mm->put.begin(), mm->put.end(), self) == mm->put.end()) mm->put.push_back(self);
    }
    // The room's place in the row; its slots are numbered from it.
    if (qm::Transform* room = transform().parentTransform()) index = room->GetSiblingIndex();
}

void PutOnTheShelf::Put() {
    WarehouseBtn* wb = WarehouseBtn::Instance;
    if (ControllerKit::Lacks({{"WarehouseBtn", wb}})) return;
    // A room past the full ones holds only the remainder.
    int considered = wb->number < index ? wb->balance : Geometry::kShelfSlots;
    SlotFill::Fill(*gameObject(), std::clamp(considered, 0, Geometry::kShelfSlots), false, article, nameNum);
}

void PutOnTheShelf::DestroyPut() { SlotFill::Clear(*gameObject()); }
