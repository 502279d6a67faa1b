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

void StorageGuide::Join(const Crew& crew) {
    uses_.emplace(Uses{crew.screens.warehouse, crew.main.information, crew.save});
}

void StorageGuide::Update() {
    qm::GameObject* row = uses_->row.get();
    const bool open = row && row->activeInHierarchy();
    float x = 0, limit = 0;
    if (open) {
        x = row->transform().position().x;
        limit = static_cast<float>(row->transform().childCount() - 1) * kRoomWidth;
    }
    const bool atSign = x <= -limit + kNear;
    // The open card has the player's attention, and on a short screen it reaches the arrows' row.
    const qm::GameObject* card = uses_->card.get();
    const bool cardOpen = card && card->activeInHierarchy();
    SetShown(left, open && !cardOpen && x < -kNear);
    SetShown(right, open && !cardOpen && !atSign);
    // The line speaks of the rooms' places; at the sign there are none, and it would cover the post.
    const auto empty = [this] {
        const GameData& gd = uses_->save.gameData;
        return gd.smallObjects.empty() && gd.bigObjects.empty();
    };
    SetShown(emptyHint, open && !atSign && empty());
}
