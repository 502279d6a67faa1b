// The warehouse: one room (plank wall, two shelf boards of four places, a floor with four marked
// places), the slot markers, the selection frame and the expansion sign.
#include <string>

#include "scene/ArtDraw.h"
#include "scene/ArtKit.h"
#include "scene/ArtParts.h"
#include "scene/Glyphs.h"
#include "scene/Palette.h"

namespace ArtKit {

using namespace ArtDraw;

namespace {

constexpr float kPpu = 100.0f;
constexpr float kRoomW = kRoomWidth * kPpu, kRoomH = kRoomHeight * kPpu;
// Room-local world units to the picture's pixels (origin at the top left, y down).
constexpr float PxX(float x) { return kRoomW * 0.5f + x * kPpu; }
constexpr float PxY(float y) { return kRoomH * 0.5f - y * kPpu; }

const Color kTape = Hex(0xF2C14E, 0.8f);

// A shelf board whose top is at board (pixels), with its shadow on the wall and its brackets.
void Board(Painter& p, float board) {
    const float w = kRoomW;
    p.VerticalGradient(20, board + 34, w - 40, 60, Alpha(Palette::kWoodDark, 0.35f), Alpha(Palette::kWoodDark, 0));
    p.FillRect(14, board, w - 28, 34, Palette::kWoodLight);
    p.FillRect(14, board, w - 28, 6, Shade(Palette::kWoodLight, 0.25f));
    p.FillRect(14, board + 26, w - 28, 8, Palette::kWood);
    for (float bx : {90.0f, w * 0.5f, w - 90.0f}) {
        FillPath(p, {{bx - 12, board + 34}, {bx + 12, board + 34}, {bx + 12, board + 110}, {bx - 12, board + 58}},
                 Palette::kWoodDark);
    }
}

void Room(Painter& p) {
    const float w = kRoomW, h = kRoomH;
    const float floorTop = PxY(kFloorLineY);
    // Plank wall under a ceiling beam with two lamps.
    Planks(p, 0, 0, w, floorTop, 90, Hex(0xD9BB90), true);
    p.FillRect(0, 0, w, 60, Palette::kWoodDark);
    p.FillRect(0, 60, w, 10, Shade(Palette::kWoodDark, -0.3f));
    const float lamps[2] = {w * 0.25f, w * 0.75f};
    for (float lx : lamps) Glow(p, {lx, 190}, 200, Hex(0xFFE9B0));
    // A high board of spare boxes, out of reach of the slots, clear of the lamps.
    const float high = PxY(6.6f);
    const float boxes[4] = {60, 420, 560, 900};
    for (int i = 0; i < 4; ++i) {
        const float bs = 110.0f + 30 * Hash01(static_cast<uint32_t>(i) + 80);
        p.Emoji(Glyphs::kBox, boxes[i] + 10 * Hash01(static_cast<uint32_t>(i) + 70), high - bs, bs, bs);
    }
    p.FillRect(20, high, w - 40, 26, Palette::kWoodLight);
    p.FillRect(20, high + 20, w - 40, 8, Palette::kWood);
    for (float lx : lamps) {
        p.FillRect(lx - 2, 70, 4, 90, Palette::kInk);
        FillPath(p, {{lx - 50, 200}, {lx - 22, 150}, {lx + 22, 150}, {lx + 50, 200}}, Palette::kTealDark);
        p.FillEllipse(lx, 204, 20, 10, Hex(0xFFF2C0));
    }
    // The shelf boards, each under its row of places, where the articles' shadows fall.
    for (int i = 0; i < Geometry::kShelfSlots; i += kShelfColumns) Board(p, PxY(ShelfSlotY(i) - kShelfItemSize * 0.4f));
    // Floor boards, the skirting, and tape marking the floor places.
    p.VerticalGradient(0, floorTop - 40, w, 40, Alpha(Color{0, 0, 0, 1}, 0), Alpha(Color{0, 0, 0, 1}, 0.15f));
    Planks(p, 0, floorTop, w, h - floorTop, 70, Hex(0xB98A5E), false);
    p.FillRect(0, floorTop, w, 30, Palette::kWoodDark);
    p.VerticalGradient(0, floorTop + 30, w, 50, Alpha(Color{0, 0, 0, 1}, 0.25f), Alpha(Color{0, 0, 0, 1}, 0));
    for (int i = 0; i < Geometry::kFloorSlots; ++i) {
        const float cx = PxX(FloorSlotX(i)), cy = PxY(kFloorSlotY);
        const float half = 112, arm = 40, t = 8;
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                const float x = cx + sx * half, y = cy + sy * half;
                p.FillRect(sx < 0 ? x : x - arm, sy < 0 ? y : y - t, arm, t, kTape);
                p.FillRect(sx < 0 ? x : x - t, sy < 0 ? y : y - arm, t, arm, kTape);
            }
    }
    p.VerticalGradient(0, h - 160, w, 160, Alpha(Color{0, 0, 0, 1}, 0), Alpha(Color{0, 0, 0, 1}, 0.2f));
}

// A shelf place: a light niche on the wall that ends where the board begins (the article's shadow
// line, 0.4 of its size below the place's centre).
void ShelfSlot(Painter& p) {
    const float s = static_cast<float>(p.width()), bottom = s * 0.5f + kShelfItemSize * 0.4f * kPpu;
    p.FillRoundRect(10, 10, s - 20, bottom - 10, 18, Alpha(Palette::kCream, 0.16f));
    p.StrokeRoundRect(10, 10, s - 20, bottom - 10, 18, 4, Alpha(Palette::kCream, 0.45f));
}

// A wooden pallet for a big item to stand on, on its taped place.
void FloorSlot(Painter& p) {
    p.FillRoundRect(8, 8, 224, 224, 20, Alpha(Palette::kCream, 0.1f));
    p.FillEllipse(120, 226, 104, 10, Alpha(Color{0, 0, 0, 1}, 0.25f));
    const Color wood = Hex(0xD6B07A);
    for (float bx : {22.0f, 106.0f, 190.0f}) p.FillRoundRect(bx, 196, 28, 28, 4, Shade(wood, -0.3f));
    p.FillRoundRect(12, 182, 216, 16, 4, Shade(wood, -0.15f));
    p.FillRoundRect(12, 166, 216, 18, 4, wood);
    for (float x = 40; x < 228; x += 54) p.FillRect(x, 166, 3, 18, Shade(wood, -0.3f));
}

void Frame(Painter& p) {
    const float s = static_cast<float>(p.width());
    for (int i = 0; i < 5; ++i) {
        const float o = static_cast<float>(i) * 3;
        p.StrokeRoundRect(o, o, s - 2 * o, s - 2 * o, 28 - o * 0.5f, 3,
                          Alpha(Palette::kGold, 0.1f + 0.08f * static_cast<float>(i)));
    }
    p.StrokeRoundRect(14, 14, s - 28, s - 28, 20, 8, Palette::kGold);
    p.StrokeRoundRect(17, 17, s - 34, s - 34, 17, 3, Alpha(Color::White(), 0.6f));
}

void Sign(Painter& p) {
    p.FillEllipse(120, 292, 60, 8, Alpha(Color{0, 0, 0, 1}, 0.3f));
    p.FillRoundRect(108, 140, 24, 152, 8, Palette::kWoodDark);
    p.FillRoundRect(112, 140, 8, 150, 4, Palette::kWood);
    Card(p, 12, 12, 216, 150, 24, Palette::kWoodDark, 10);
    p.FillRoundRect(20, 20, 200, 134, 18, Palette::kWood);
    p.FillRoundRect(32, 32, 176, 110, 14, Palette::kCream);
    p.Emoji(Glyphs::kHouse, 110, 44, 86, 86);
    p.FillCircle(70, 87, 34, Palette::kTeal);
    p.FillRoundRect(50, 81, 40, 12, 6, Color::White());
    p.FillRoundRect(64, 67, 12, 40, 6, Color::White());
    p.FillCircle(30, 30, 5, Palette::kGold);
    p.FillCircle(210, 30, 5, Palette::kGold);
}

}  // namespace

void RegisterWarehouse() {
    Add("wh/room", static_cast<int>(kRoomW), static_cast<int>(kRoomH), Room);
    Add("wh/shelf_slot", 200, 200, ShelfSlot);
    Add("wh/floor_slot", 240, 240, FloorSlot);
    Add("wh/frame", 120, 120, Frame, kCentre, Slices::All(40));
    Add("wh/sign", 240, 300, Sign);
}

}  // namespace ArtKit
