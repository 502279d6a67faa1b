#include "warehouse/StorageGuide.h"

#include "data/Save.h"
#include "shell/ControllerKit.h"
#include "shell/Geometry.h"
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
    SetShown(left, open && x < -kNear);
    SetShown(right, open && !atSign);
    // The line speaks of the rooms' places; at the sign there are none, and it would cover the post.
    const GameData* gd = Save::Instance ? &Save::Instance->gameData : nullptr;
    SetShown(emptyHint, open && !atSign && gd && gd->smallObjects.empty() && gd->bigObjects.empty());
}
