#pragma once
// Every picture of the game, drawn from code at start-up: panels, buttons and icons, the street
// and the shop, the drawer and its money, the items, the guests and the warehouse. Sprites are
// registered by name in qm::SpriteLibrary; the renderer paints each once, at its natural size.
#include "platform/Math.h"
#include "shell/Geometry.h"

namespace ArtKit {

// Registers every sprite; later calls do nothing.
void RegisterSprites();

// An item lying on the counter or standing in the warehouse, world units (square sprites).
inline constexpr float kSmallItemSize = 1.4f;
inline constexpr float kBigItemSize = 2.4f;
float ItemSize(int index);

// A guest, officer or arrested figure: pivot at the feet, world units.
inline constexpr qm::Vec2 kFigureSize{1.7f, 2.6f};

// Where the warehouse room picture shows its places, local to the room's centre (world units):
// 8 shelf places in a row on the shelf board, 4 floor places in a row on the floor.
inline constexpr float kRoomWidth = Geometry::kRoomWidth;
inline constexpr float kRoomHeight = 19.0f;
inline constexpr float kShelfSlotY = 3.1f;
inline constexpr float kShelfSlotPitch = 1.3f;
inline constexpr float kFloorSlotY = -5.0f;
inline constexpr float kFloorSlotPitch = 2.6f;
// i from 0; the row is centred on the room.
inline constexpr float ShelfSlotX(int i) {
    return (static_cast<float>(i) - (Geometry::kShelfSlots - 1) / 2.0f) * kShelfSlotPitch;
}
inline constexpr float FloorSlotX(int i) {
    return (static_cast<float>(i) - (Geometry::kFloorSlots - 1) / 2.0f) * kFloorSlotPitch;
}

}  // namespace ArtKit
