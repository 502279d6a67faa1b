/*
 * Names a floor slot from its room and sibling position, then lists its frame for selection.
 */
#include "warehouse/BigIndex.h"

#include "shell/ControllerKit.h"
#include "shell/Geometry.h"
#include "shell/MainManager.h"
#include "warehouse/PutOnTheFloor.h"

void BigIndex::Awake() {
    qm::GameObject* group = transform().parent();
    putOnTheFloor = qm::RefTo(group ? group->GetComponent<PutOnTheFloor>() : nullptr);
    int32_t room = putOnTheFloor ? putOnTheFloor->index : 1;
    // Numbers run on across rooms from 1: with n slots a room, room 2 starts at 2n - (n - 1) = n +
    // 1.
    gameObject()->name =
        std::to_string(transform().GetSiblingIndex() + Geometry::kFloorSlots * room - (Geometry::kFloorSlots - 1));
    MainManager* mm = &uses_->main;
    qm::GameObject* frame = transform().GetChild(0);
    if (ControllerKit::Lacks({{"slot frame", frame}})) return;
    if (mm->framed.insert(frame->id()).second) mm->bigFrame.push_back(frame->ref());
}
