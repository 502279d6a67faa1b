#include "warehouse/StorageGuide.h"

#include "data/Save.h"
#include "shell/ControllerKit.h"
#include "shell/Geometry.h"
#include "shell/MainManager.h"
#include "shell/Screens.h"

namespace {
using Geometry::kRoomWidth;
constexpr float kNear = 0.5f;  // a row this close to a stop counts as resting there

using ControllerKit::SetShown;
}  // namespace

void StorageGuide::Update() {
    Screens* hb = Screens::Instance;
    qm::GameObject* row = hb ? hb->warehouse.get() : nullptr;
    const bool open = row && row->activeInHierarchy();
    float x = 0, limit = 0;
    if (open) {
        x = row->transform().position().x;
        limit = static_cast<float>(row->transform().childCount() - 1) * kRoomWidth;
    }
    const bool atSign = x <= -limit + kNear;
    // The open card has the player's attention, and on a short screen it reaches the arrows' row.
    MainManager* mm = MainManager::Instance;
    const qm::GameObject* card = mm ? mm->information.get() : nullptr;
    const bool cardOpen = card && card->activeInHierarchy();
    SetShown(left, open && !cardOpen && x < -kNear);
    SetShown(right, open && !cardOpen && !atSign);
    // The line speaks of the rooms' places; at the sign there are none, and it would cover the post.
    const GameData* gd = Save::Instance ? &Save::Instance->gameData : nullptr;
    SetShown(emptyHint, open && !atSign && gd && gd->smallObjects.empty() && gd->bigObjects.empty());
}
