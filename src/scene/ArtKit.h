#pragma once
// Every picture of the game, drawn from code at start-up: panels, buttons and icons, the street
// and the shop, the drawer and its money, the items, the guests and the warehouse. Sprites are
// registered by name in qm::SpriteLibrary; the renderer paints each once, at its natural size.
#include "platform/LocalizationPackage.h"
#include "platform/Math.h"
#include "shell/Geometry.h"

namespace ArtKit {

// Registers every sprite; later calls do nothing. The words painted into the pictures made one per
// language (the switches' on and off, the language button) come from the texts table.
void RegisterSprites(const qm::LocalizationPackage& texts);

// An item lying on the counter or standing in the warehouse, world units (square sprites).
inline constexpr float kSmallItemSize = 1.4f;
inline constexpr float kBigItemSize = 2.4f;
float ItemSize(int index);

// A guest, officer or arrested figure: pivot at the feet, world units.
inline constexpr qm::Vec2 kFigureSize{1.7f, 2.6f};

// Where the warehouse room picture shows its places, local to the room's centre (world units): two
// shelf boards of 4 places each above a floor of 4 places, all in the same four columns, so that
// every article is a thumb's width from the next.
inline constexpr float kRoomWidth = Geometry::kRoomWidth;
inline constexpr float kRoomHeight = 19.0f;
inline constexpr int kShelfRows = 2;
inline constexpr int kShelfColumns = Geometry::kShelfSlots / kShelfRows;
static_assert(kShelfColumns * kShelfRows == Geometry::kShelfSlots);
inline constexpr float kColumnPitch = 2.6f;
// The upper board's places; the lower board's stand one pitch below them.
inline constexpr float kShelfTopY = 4.2f;
inline constexpr float kShelfRowPitch = 2.5f;
inline constexpr float kFloorSlotY = -3.85f;
// Where the wall meets the floor.
inline constexpr float kFloorLineY = -1.3f;
// An article in the warehouse: picture and touch area, world units (square).
inline constexpr float kShelfItemSize = 1.8f;
inline constexpr float kShelfTouch = 1.9f;
inline constexpr float kFloorItemSize = kBigItemSize;
inline constexpr float kFloorTouch = 2.4f;
float WarehouseItemSize(int index);

// Columns from 0, centred on the room.
inline constexpr float ColumnX(int column, int columns) {
    return (static_cast<float>(column) - static_cast<float>(columns - 1) / 2.0f) * kColumnPitch;
}
// Shelf places i from 0 in reading order: the upper board left to right, then the lower one.
inline constexpr float ShelfSlotX(int i) { return ColumnX(i % kShelfColumns, kShelfColumns); }
inline constexpr float ShelfSlotY(int i) { return kShelfTopY - static_cast<float>(i / kShelfColumns) * kShelfRowPitch; }
inline constexpr float FloorSlotX(int i) { return ColumnX(i, Geometry::kFloorSlots); }

}  // namespace ArtKit
