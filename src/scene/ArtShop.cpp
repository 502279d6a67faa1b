// The counter strip: the shop's back wall with its shelves and window, the counter board, the open
// cash drawer with its compartments, and the felt tray where a buyer's cash lands.
#include <algorithm>
#include <string>

#include "scene/ArtDraw.h"
#include "scene/ArtParts.h"
#include "scene/Glyphs.h"
#include "scene/Palette.h"

namespace ArtKit {

using namespace ArtDraw;

namespace {

// Internal to this file, like the shadow of the same name in ArtMeta.cpp, which is a little
// fainter; changing one leaves the other alone.
const Color kShadow{0.15f, 0.08f, 0.03f, 0.35f};

// Painted from back to front, with the wainscot covering the lower part of the paper. The width
// gives exactly 20 stripes of 56 pixels.
void BackWall(Painter& p) {
    const float w = 1120, h = 1500;
    // Striped paper above a panelled wainscot (the sprite's foot is the counter line).
    for (int i = 0; i * 56 < static_cast<int>(w); ++i)
        p.FillRect(static_cast<float>(i) * 56, 0, 56, h, (i % 2) ? Hex(0xF4E2C4) : Hex(0xF8EAD0));
    // Even rows put a dot in the middle of each stripe and odd rows shift by half a stripe onto
    // the seams. The last rows run below the rail at y = 1170 and are hidden by the wainscot,
    // which therefore has to be painted later.
    for (int row = 0; row < 26; ++row)
        for (int i = 0; i < 20; ++i)
            p.FillCircle(28.0f + static_cast<float>(i) * 56 + ((row % 2) ? 28.0f : 0.0f),
                         40.0f + static_cast<float>(row) * 56, 4, Alpha(Palette::kWoodLight, 0.25f));
    p.FillRect(0, 0, w, 36, Palette::kWood);
    p.FillRect(0, 36, w, 8, Palette::kWoodDark);
    // Top of the wainscot, measured up from the sprite's foot so that the panelling keeps its
    // height of 330 if the wall grows.
    const float rail = h - 330;
    p.VerticalGradient(0, rail - 40, w, 40, Alpha(Palette::kWoodDark, 0), Alpha(Palette::kWoodDark, 0.18f));
    p.FillRect(0, rail, w, h - rail, Palette::kWood);
    // Seven panels of 128 at a pitch of 160 starting at 16: the last one ends at 1104, leaving the
    // same 16 pixels on the right.
    for (int i = 0; i < 7; ++i) {
        const float x = 16.0f + static_cast<float>(i) * 160;
        p.FillRoundRect(x, rail + 50, 128, h - rail - 80, 10, Shade(Palette::kWood, -0.15f));
        p.FillRoundRect(x + 8, rail + 58, 112, h - rail - 96, 8, Shade(Palette::kWood, 0.06f));
    }
    // Runs 10 pixels past both sides so that its rounded ends, of radius 8, fall outside the
    // picture and the rail looks continuous.
    p.FillRoundRect(-10, rail - 10, w + 20, 30, 8, Palette::kWoodLight);
    p.FillRect(0, rail + 16, w, 6, Palette::kWoodDark);
}

// Cabinet back first, then each row's shade, goods and board, and the frame last. Each row is (600
// - 48) / 3 = 184 high, which puts the tops of the boards at 186, 370 and 554.
void ShopShelves(Painter& p) {
    const float w = 1040, h = 600;
    p.Shadow(10, 16, w - 20, h - 20, 16, 12, kShadow);
    p.FillRoundRect(0, 0, w, h, 16, Palette::kWoodDark);
    p.FillRect(24, 24, w - 48, h - 48, Shade(Palette::kWood, -0.3f));
    const auto& clutter = Glyphs::ShelfClutter();
    constexpr int kPerRow = 6;
    const float rowH = (h - 48) / 3.0f;
    for (int row = 0; row < 3; ++row) {
        const float board = 24 + rowH * static_cast<float>(row + 1) - 22;
        // Starts right under the board above, or under the frame in the first row, as the shade
        // that board casts.
        p.VerticalGradient(24, board - rowH + 22, w - 48, 40, Alpha(Color{0, 0, 0, 1}, 0.25f),
                           Alpha(Color{0, 0, 0, 1}, 0));
        for (int i = 0; i < kPerRow; ++i) {
            const size_t k = static_cast<size_t>(row * kPerRow + i);
            // Leaves only this row's loop: with fewer than 18 pictures the remaining places stay
            // empty but the boards are still painted. Pictures past the eighteenth are not shown.
            if (k >= clutter.size()) break;
            // Sizes run from 112 to 130 and the sideways shift from 0 to 10. With a pitch of 158,
            // two neighbours keep at least 18 pixels between them. The offsets 40 and 90 keep the
            // numbers hashed for size and for place apart.
            const float size = 112.0f + 18.0f * Hash01(static_cast<uint32_t>(k) + 40);
            const float x = 56.0f + static_cast<float>(i) * 158 + 10.0f * Hash01(static_cast<uint32_t>(k) + 90);
            // Centred on the board's top edge; the board painted afterwards hides the lower half.
            p.FillEllipse(x + size * 0.5f, board, size * 0.4f, 7, Alpha(Color{0, 0, 0, 1}, 0.25f));
            p.Emoji(clutter[k], x, board - size, size, size);
        }
        p.FillRect(12, board, w - 24, 22, Palette::kWoodLight);
        p.FillRect(12, board + 16, w - 24, 6, Palette::kWood);
    }
    // The posts come after the boards to cover their ends, which run 12 pixels into each post.
    p.FillRect(0, 0, 24, h, Palette::kWoodDark);
    p.FillRect(w - 24, 0, 24, h, Palette::kWoodDark);
    p.FillRoundRect(-4, 0, w + 8, 26, 8, Palette::kWood);
}

// The view is painted first, then the bars, the glare and the curtains over it. The glass is 300 x
// 228 with its top left at (30, 24), and everything in the view is placed relative to it.
void ShopWindow(Painter& p) {
    const float w = 360, h = 300;
    p.Shadow(10, 16, w - 20, h - 24, 12, 10, kShadow);
    p.FillRoundRect(10, 6, w - 20, h - 30, 12, Palette::kWoodDark);
    const float gx = 30, gy = 24, gw = w - 60, gh = h - 72;
    p.VerticalGradient(gx, gy, gw, gh, Hex(0x8FCFEA), Hex(0xE6F3F0));
    // Tree tops standing on the bottom of the glass.
    FillPie(p, {gx + gw * 0.25f, gy + gh}, 70, 180, 360, Hex(0x7DBE6A));
    // From 180 to 360 degrees a sector passes through straight up, because angles grow clockwise
    // from the right. Centred on the bottom of the glass, it gives a dome standing there.
    FillPie(p, {gx + gw * 0.5f, gy + gh}, 52, 180, 360, Hex(0x6AAE5C));
    p.FillEllipse(gx + gw * 0.72f, gy + gh * 0.3f, 40, 14, Alpha(Color::White(), 0.85f));
    p.FillRect(gx + gw * 0.5f - 5, gy, 10, gh, Palette::kWoodDark);
    p.FillRect(gx, gy + gh * 0.5f - 5, gw, 10, Palette::kWoodDark);
    // A slanted band of glare, 30 pixels wide at top and bottom, laid over the bars as well as the
    // view.
    FillPath(p, {{gx + 20, gy + gh}, {gx + 90, gy}, {gx + 120, gy}, {gx + 50, gy + gh}}, Alpha(Color::White(), 0.25f));
    // Curtains tied back at either side.
    for (int side = 0; side < 2; ++side) {
        const float x0 = side ? w - 70 : 0;
        const Color c = Palette::kTeal;
        p.FillRoundRect(x0, 0, 70, h - 60, 24, c);
        // The lighter fold lies on the edge toward the glass: x 40 to 70 on the left curtain and
        // 290 to 320 on the right one.
        p.FillRoundRect(x0 + (side ? 0 : 40), 10, 30, h - 80, 15, Shade(c, 0.15f));
        p.FillRoundRect(x0 + 4, h * 0.55f, 62, 16, 8, Palette::kGold);
    }
    p.FillRoundRect(0, h - 46, w, 30, 8, Palette::kWoodLight);
    p.FillRect(6, h - 22, w - 12, 6, Palette::kWood);
}

// The top surface takes the upper 150 pixels and the front edge the other 70; the strips below
// repeat these numbers, so move them together.
void Counter(Painter& p) {
    const float w = 1120, h = 220;
    // Top surface where goods and money lie, then the front edge.
    Planks(p, 0, 0, w, 150, 50, Palette::kWoodLight, false);
    p.FillRect(0, 0, w, 10, Shade(Palette::kWoodLight, 0.25f));
    p.VerticalGradient(0, 110, w, 40, Alpha(Palette::kWoodDark, 0), Alpha(Palette::kWoodDark, 0.2f));
    p.FillRect(0, 150, w, 70, Palette::kWood);
    p.FillRect(0, 150, w, 12, Shade(Palette::kWoodLight, 0.1f));
    p.FillRect(0, 162, w, 5, Palette::kWoodDark);
    // The pitch of 160 is a panel of 120 and a gap of 40, which gives seven panels.
    for (float x = 40; x < w; x += 160) p.FillRoundRect(x, 176, 120, 30, 8, Shade(Palette::kWood, -0.12f));
    p.FillRect(0, h - 8, w, 8, Palette::kWoodDark);
}

// The recess ends at h - 110, exactly where the drawer front begins. The floor sits 6 pixels
// inside it, leaving a darker rim all round.
void Drawer(Painter& p) {
    const float w = 1120, h = 1300;
    p.FillRect(0, 0, w, h, Palette::kWoodDark);
    const Color floor = Shade(Palette::kWoodDark, -0.28f);
    p.FillRoundRect(28, 20, w - 56, h - 130, 24, Shade(Palette::kWoodDark, -0.45f));
    p.FillRoundRect(34, 26, w - 68, h - 142, 20, floor);
    // Scratches in the floor. Starting the hash at 300, 400 and 500 gives height, place and length
    // numbers of their own, and the pattern is the same on every run.
    for (int i = 0; i < 24; ++i) {
        const float y = 60.0f + Hash01(static_cast<uint32_t>(i) + 300) * (h - 220);
        const float x = 60.0f + Hash01(static_cast<uint32_t>(i) + 400) * (w - 400);
        p.FillRoundRect(x, y, 120 + 200 * Hash01(static_cast<uint32_t>(i) + 500), 4, 2,
                        Alpha(Shade(floor, 0.12f), 0.6f));
    }
    // The counter's shadow falls over the top of the tray.
    p.VerticalGradient(0, 0, w, 90, Alpha(Color{0, 0, 0, 1}, 0.45f), Alpha(Color{0, 0, 0, 1}, 0));
    // The drawer front with its handle.
    p.FillRect(0, h - 110, w, 110, Palette::kWood);
    p.FillRect(0, h - 110, w, 10, Palette::kWoodLight);
    // Plate and grip share a top edge, but the grip is 8 pixels shorter and 6 narrower on each
    // side, so the dark plate shows as its underside.
    p.FillRoundRect(w * 0.5f - 110, h - 70, 220, 34, 17, Hex(0x8C6A2E));
    p.FillRoundRect(w * 0.5f - 104, h - 70, 208, 26, 13, Palette::kGold);
}

// Wooden rim, felt, specks and stitching in that order, all placed from the sprite's size.
void CashBand(Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.Shadow(6, 10, w - 12, h - 14, 30, 8, kShadow);
    p.FillRoundRect(4, 2, w - 8, h - 10, 30, Palette::kWood);
    const Color felt = Hex(0x2F7A5C);
    p.FillRoundRect(20, 16, w - 40, h - 40, 20, felt);
    // Odd numbers give x and even ones give y, so the two never share a hash. The ranges keep the
    // specks, of radius 2, inside the felt.
    for (int i = 0; i < 90; ++i)
        p.FillCircle(30 + Hash01(static_cast<uint32_t>(i) * 2 + 7) * (w - 60),
                     24 + Hash01(static_cast<uint32_t>(i) * 2 + 8) * (h - 56), 2, Alpha(Shade(felt, 0.15f), 0.6f));
    const Color stitch = Alpha(Palette::kCream, 0.55f);
    // Stitches of 14 with gaps of 12. The loops stop short of the corners, so the rows do not
    // cross the columns at the sides.
    for (float x = 48; x < w - 48; x += 26) {
        p.FillRoundRect(x, 30, 14, 4, 2, stitch);
        p.FillRoundRect(x, h - 48, 14, 4, 2, stitch);
    }
    for (float y = 50; y < h - 56; y += 26) {
        p.FillRoundRect(34, y, 4, 14, 2, stitch);
        p.FillRoundRect(w - 38, y, 4, 14, 2, stitch);
    }
    // Comes last so that the rim's shade darkens the upper stitches along with the felt.
    p.VerticalGradient(20, 16, w - 40, 30, Alpha(Color{0, 0, 0, 1}, 0.3f), Alpha(Color{0, 0, 0, 1}, 0));
}

// Stretched by its slices of 40 pixels: the corners of the well end 26 pixels in (10 of margin and
// 16 of radius), so they keep their shape. A larger radius or margin must stay within the slices.
void Slot(Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.FillRoundRect(0, 0, w, h, 22, Palette::kWood);
    p.FillRoundRect(0, 0, w, h - 6, 22, Shade(Palette::kWoodLight, -0.05f));
    const Color well = Shade(Palette::kWoodDark, -0.4f);
    p.FillRoundRect(10, 10, w - 20, h - 22, 16, well);
    p.VerticalGradient(10, 10, w - 20, 34, Alpha(Color{0, 0, 0, 1}, 0.45f), Alpha(Color{0, 0, 0, 1}, 0));
    p.FillRoundRect(18, h - 26, w - 36, 4, 2, Alpha(Shade(well, 0.3f), 0.8f));
}

// Dashes along the straight sides, solid quarter rings in the corners (so slicing keeps them whole).
void DashedOutline(Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    // The corners take in + r = 30 pixels, inside the slices of 36 given at registration. Raise
    // the slices if either value grows.
    const float t = 6, r = 26, in = 4;
    const Color c = Alpha(Palette::kCream, 0.85f);
    const float l = in + r, rr = w - in - r, top = in + r, bot = h - in - r;
    // Clockwise from the right with y down, 180 to 270 is the top left quarter; the others follow
    // around the frame.
    FillArc(p, {l, top}, r, t, 180, 270, c);
    FillArc(p, {rr, top}, r, t, 270, 360, c);
    FillArc(p, {rr, bot}, r, t, 0, 90, c);
    FillArc(p, {l, bot}, r, t, 90, 180, c);
    const float dash = 14, gap = 10;
    // Stops while at least half a gap remains before the corner. At 176 wide the dashes start at
    // 40, 64, 88 and 112, all between the slices, so stretching affects the dashes and not the
    // rings.
    for (float x = l + gap; x + dash <= rr - gap * 0.5f; x += dash + gap) {
        p.FillRoundRect(x, in, dash, t, t * 0.5f, c);
        p.FillRoundRect(x, h - in - t, dash, t, t * 0.5f, c);
    }
    for (float y = top + gap; y + dash <= bot - gap * 0.5f; y += dash + gap) {
        p.FillRoundRect(in, y, t, dash, t * 0.5f, c);
        p.FillRoundRect(w - in - t, y, t, dash, t * 0.5f, c);
    }
    // A faint plus in the middle: put money here.
    p.FillRoundRect(w * 0.5f - 18, h * 0.5f - 3, 36, 6, 3, Alpha(Palette::kCream, 0.35f));
    p.FillRoundRect(w * 0.5f - 3, h * 0.5f - 18, 6, 36, 3, Alpha(Palette::kCream, 0.35f));
}

// White, so the scene can tint it gold.
void GlowFrame(Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    // Eight outlines, each 3 pixels further in, with opacity climbing from 0.06 to 0.41, so the
    // glow fades outward from the solid ring painted next.
    for (int i = 0; i < 8; ++i) {
        const float o = static_cast<float>(i) * 3;
        p.StrokeRoundRect(o, o, w - 2 * o, h - 2 * o, 34 - o * 0.5f, 3,
                          Alpha(Color::White(), 0.06f + 0.05f * static_cast<float>(i)));
    }
    p.StrokeRoundRect(22, 22, w - 44, h - 44, 22, 7, Color::White());
    p.StrokeRoundRect(29, 29, w - 58, h - 58, 16, 8, Alpha(Color::White(), 0.25f));
}

// Bunting across the top of the shop: a cord with little triangle flags.
void Garland(Painter& p) {
    const float w = static_cast<float>(p.width());
    const Color cord = Palette::kWoodDark;
    const Color flags[4] = {Palette::kTeal, Palette::kGold, Palette::kRed, Palette::kCream};
    constexpr int kFlags = 9;
    // A parabola, 16 at both ends and 56 in the middle. Flags and cord both take their heights
    // from it, which keeps the flags attached.
    auto sag = [w](float x) {
        const float t = x / w - 0.5f;
        return 16 + 40 * (1 - 4 * t * t);
    };
    // Each flag fills a ninth of the width less 8 pixels on either side. The middle one hangs
    // lowest, its shadow reaching about y = 118 of the sprite's 130; a deeper sag or longer flags
    // need a taller sprite.
    for (int i = 0; i < kFlags; ++i) {
        const float x0 = w * static_cast<float>(i) / kFlags + 8, x1 = w * static_cast<float>(i + 1) / kFlags - 8;
        const float y0 = sag(x0), y1 = sag(x1), xm = (x0 + x1) * 0.5f;
        FillPath(p, {{x0, y0 + 2}, {x1, y1 + 2}, {xm + 2, (y0 + y1) * 0.5f + 62}}, Alpha(Color{0, 0, 0, 1}, 0.2f));
        FillPath(p, {{x0, y0}, {x1, y1}, {xm, (y0 + y1) * 0.5f + 58}}, flags[i % 4]);
    }
    // The curve is drawn as 24 straight pieces whose round ends hide the joins, after the flags so
    // that the cord covers their top edges.
    for (int i = 0; i < 24; ++i) {
        const float x0 = w * static_cast<float>(i) / 24, x1 = w * static_cast<float>(i + 1) / 24;
        Line(p, {x0, sag(x0)}, {x1, sag(x1)}, 4, cord);
    }
}

// The glow goes first, behind everything. The cord ends at 90, 2 pixels below the top of the
// shade, so no gap opens, and the bulb is painted last to show under the rim at 136.
void HangingLamp(Painter& p) {
    Glow(p, {60, 128}, 60, Hex(0xFFE7A0));
    p.FillRect(58, 0, 4, 90, Palette::kInk);
    FillPath(p, {{14, 136}, {38, 88}, {82, 88}, {106, 136}}, Palette::kTealDark);
    FillPath(p, {{22, 130}, {42, 94}, {60, 94}, {50, 130}}, Alpha(Color::White(), 0.15f));
    p.FillEllipse(60, 140, 22, 12, Hex(0xFFF2C0));
}

}  // namespace

// The wall, shelves, window, counter and drawer repeat their size as constants in their paint
// functions, so a size changed here must be changed there too. The lamp is likewise placed in
// fixed pixels.
void RegisterShop() {
    Add("art/backwall", 1120, 1500, BackWall);
    Add("art/shop_shelves", 1040, 600, ShopShelves);
    Add("art/shop_window", 360, 300, ShopWindow);
    Add("art/counter", 1120, 220, Counter);
    Add("art/drawer", 1120, 1300, Drawer);
    Add("art/cash_band", 1070, 230, CashBand);
    // The pivot is the default one, spelled out only because the slices come after it.
    Add("drawer/slot", 195, 320, Slot, kCentre, Slices::All(40));
    Add("drawer/outline", 176, 288, DashedOutline, kCentre, Slices::All(36));
    Add("drawer/glow", 215, 340, GlowFrame, kCentre, Slices::All(56));

    // The shop's own decorations, bought one by one.
    Add("deco/shop_painting", 170, 140, [](Painter& p) {
        p.Shadow(10, 14, 150, 120, 8, 8, kShadow);
        p.Emoji(Glyphs::kPicture, 6, 4, 158, 130);
    });
    Add("deco/shop_cat", 120, 120, [](Painter& p) {
        // The shadow is painted first and reaches 5 pixels below the picture's box, so it shows
        // under the cat.
        p.FillEllipse(60, 112, 44, 7, kShadow);
        p.Emoji(Glyphs::kCat, 4, 4, 112, 110);
    });
    Add("deco/shop_plant", 120, 140, [](Painter& p) {
        p.FillEllipse(60, 132, 40, 7, kShadow);
        p.Emoji(Glyphs::kPottedPlant, 4, 2, 112, 132);
    });
    Add("deco/shop_garland", 600, 130, Garland);
    Add("deco/shop_lamp", 120, 180, HangingLamp);
}

}  // namespace ArtKit
