#include "warehouse/SmallIndex.h"

#include "shell/ControllerKit.h"
#include "shell/Geometry.h"
#include "shell/MainManager.h"
#include "warehouse/PutOnTheShelf.h"

void SmallIndex::Awake() {
    // A copied slot still points at the template's group: take the group it now sits in.
    qm::GameObject* group = transform().parent();
    putOnTheShelf = qm::RefTo(group ? group->GetComponent<PutOnTheShelf>() : nullptr);
    int32_t room = putOnTheShelf ? putOnTheShelf->index : 1;
    gameObject()->name =
        std::to_string(transform().GetSiblingIndex() + Geometry::kShelfSlots * room - (Geometry::kShelfSlots - 1));
    MainManager* mm = &uses_->main;
    qm::GameObject* frame = transform().GetChild(0);
    if (ControllerKit::Lacks({{"slot frame", frame}})) return;
    if (mm->framed.insert(frame->id()).second) mm->frame.push_back(frame->ref());
}
