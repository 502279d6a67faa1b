// The home screen: the sky, the houses across the street, the shop front, the pavement and road,
// and the decorations the player buys for the shop front.
#include <cmath>
#include <string>

#include "scene/ArtDraw.h"
#include "scene/ArtParts.h"
#include "scene/Glyphs.h"
#include "scene/Palette.h"

namespace ArtKit {

using namespace ArtDraw;

namespace {

const Color kSkyTop = Hex(0x86CDEB);
const Color kSkyLow = Hex(0xFCE6C8);
// The awning, the bench, the flower box and the potted plant share this shadow, so a change here
// alters all four.
const Color kShadow{0.2f, 0.12f, 0.06f, 0.28f};

// The puffs are multiples of s, so a cloud keeps its shape at any size. The bluish ellipse goes
// down first and 4 pixels lower, so it shows as shade along the underside of the white ones.
void Cloud(Painter& p, float x, float y, float s) {
    const Color c = Alpha(Color::White(), 0.92f);
    p.FillEllipse(x, y + 4, s * 1.1f, s * 0.42f, Alpha(Hex(0xDDEAF2), 0.8f));
    p.FillEllipse(x, y, s * 1.1f, s * 0.4f, c);
    p.FillCircle(x - s * 0.4f, y - s * 0.2f, s * 0.42f, c);
    p.FillCircle(x + s * 0.2f, y - s * 0.35f, s * 0.52f, c);
    p.FillCircle(x + s * 0.7f, y - s * 0.1f, s * 0.34f, c);
}

void Sky(Painter& p) {
    // The gradient ends at y 1000 in kSkyLow and the flat fill carries on in the same colour, so
    // the join does not show. Together they cover the 1600 rows registered for this picture.
    p.VerticalGradient(0, 0, 1120, 1000, kSkyTop, kSkyLow);
    p.FillRect(0, 1000, 1120, 600, kSkyLow);
    Glow(p, {900, 330}, 170, Hex(0xFFF3B0));
    p.FillCircle(900, 330, 62, Hex(0xFFE27A));
    Cloud(p, 220, 340, 110);
    Cloud(p, 640, 290, 80);
    Cloud(p, 980, 520, 70);
    Cloud(p, 380, 560, 60);
}

// Houses across the street, hazed toward the sky so they sit behind the shop.
void Houses(Painter& p) {
    // Here top is the roof's peak, not the wall's. Neighbours overlap by 20 pixels (the first ends
    // at 210, the second starts at 190) and the row runs from -20 to 1150, past both edges, so no
    // gap opens between the walls.
    struct House {
        float x, w, top;
        uint32_t wall, roof;
    };
    const House row[] = {
        {-20, 230, 120, 0xE8B4A0, 0xA7524A}, {190, 200, 40, 0xB9D3C5, 0x5E7F78},  {370, 260, 150, 0xF1D9A7, 0x9C6B44},
        {610, 210, 70, 0xC9C1E0, 0x6C5F95},  {800, 180, 130, 0xF2C6B4, 0xB55E4A}, {960, 190, 30, 0xBFD8E6, 0x5B7896},
    };
    const Color haze = Hex(0xE9D9C6);
    for (const House& h : row) {
        const Color wall = Mix(Hex(h.wall), haze, 0.25f), roof = Mix(Hex(h.roof), haze, 0.25f);
        // The height is worked out so that the wall ends at 500, the foot of the picture: with top
        // at 120 it covers 180 to 500. The roof then laps 6 pixels over it.
        p.FillRect(h.x, h.top + 60, h.w, 500 - h.top - 60, wall);
        FillPath(p, {{h.x - 14, h.top + 66}, {h.x + h.w * 0.5f, h.top}, {h.x + h.w + 14, h.top + 66}}, roof);
        p.FillRect(h.x + h.w * 0.68f, h.top + 6, 22, 50, Shade(roof, -0.15f));
        const Color glass = Mix(Hex(0x9CC7DA), haze, 0.2f);
        // A window frame ends 60 pixels below wy, so stopping before 440 keeps it inside the
        // picture. The column test leaves room at the wall's end: for the first house, panes start
        // at 6, 76 and 146, and 216 fails.
        for (float wy = h.top + 100; wy < 440; wy += 95)
            for (float wx = h.x + 26; wx + 44 < h.x + h.w - 10; wx += 70) {
                p.FillRoundRect(wx - 4, wy - 4, 52, 64, 6, Shade(wall, -0.18f));
                p.FillRoundRect(wx, wy, 44, 56, 4, glass);
                p.FillRect(wx + 20, wy, 4, 56, Shade(wall, -0.18f));
            }
    }
    // Drawn after all the houses so that the haze thickens over walls and windows alike toward the
    // ground.
    p.VerticalGradient(0, 380, 1120, 120, Alpha(haze, 0), Alpha(haze, 0.6f));
}

// The box passed in is the glass. The frame reaches 8 pixels beyond it on each side, so callers
// must leave that margin.
void Window(Painter& p, float x, float y, float w, float h) {
    p.FillRoundRect(x - 8, y - 8, w + 16, h + 16, 10, Palette::kWoodDark);
    p.VerticalGradient(x, y, w, h, Hex(0xCDEBF4), Hex(0x8FC3D8));
    FillPath(p, {{x + w * 0.15f, y + h}, {x + w * 0.45f, y}, {x + w * 0.6f, y}, {x + w * 0.3f, y + h}},
             Alpha(Color::White(), 0.3f));
}

void ShopFront(Painter& p) {
    const Color wall = Hex(0xEBCDA6), wallDark = Hex(0xD5AE82);
    // Facade with a raised middle that carries the sign.
    p.FillRect(40, 150, 880, 750, wall);
    // Its lower half lies on the wall in the same colour, which hides the bottom corners; just the
    // top shows as the raised part. The dark band and the sign are drawn later, across the join.
    p.FillRoundRect(200, 40, 560, 200, 40, wall);
    p.FillRect(40, 130, 880, 34, wallDark);
    p.FillRect(40, 150, 36, 750, wallDark);
    p.FillRect(884, 150, 36, 750, wallDark);
    for (float y = 200; y < 290; y += 40) {
        p.FillRect(76, y, 120, 4, Alpha(wallDark, 0.6f));
        p.FillRect(764, y, 120, 4, Alpha(wallDark, 0.6f));
    }
    // The sign board.
    Card(p, 250, 64, 460, 156, 26, Palette::kWoodDark, 10);
    p.FillRoundRect(262, 74, 436, 134, 20, Palette::kWood);
    p.FillRoundRect(278, 88, 404, 106, 16, Palette::kCream);
    PaintEmblem(p, 430, 92, 100);
    // The two groups mirror each other about x 480, the middle of the facade: 330 pairs with 630,
    // 360 with 600 and 390 with 570.
    for (int i = 0; i < 3; ++i) {
        Sparkle(p, {330.0f + static_cast<float>(i) * 30, 141}, 10, Palette::kTeal);
        Sparkle(p, {570.0f + static_cast<float>(i) * 30, 141}, 10, Palette::kTeal);
    }
    // Upper windows with flower boxes.
    for (float wx : {96.0f, 754.0f}) {
        Window(p, wx, 180, 110, 100);
        p.FillRoundRect(wx - 14, 282, 138, 26, 8, Palette::kWood);
        for (int i = 0; i < 4; ++i) p.Emoji(Glyphs::kTulip, wx - 4 + static_cast<float>(i) * 30, 250, 34, 34);
    }
    // Awning over the window and the door.
    p.Shadow(70, 330, 820, 80, 20, 16, kShadow);
    const float aw = 820, ax = 70;
    for (int i = 0; i < 10; ++i) {
        const Color c = (i % 2) ? Palette::kCream : Palette::kTeal;
        const float sx = ax + aw / 10 * static_cast<float>(i);
        // The extra half pixel laps each stripe over the next, so no hairline of wall shows
        // between them. Each of the ten stripes is 82 wide.
        p.FillRect(sx, 316, aw / 10 + 0.5f, 80, c);
        // Centred on the stripe's foot, so the lower half of the circle forms the scallop,
        // reaching 41 pixels down to y 437.
        p.FillCircle(sx + aw / 20, 396, aw / 20, c);
    }
    p.FillRoundRect(60, 304, 840, 22, 10, Palette::kTealDark);
    // The shop window with shelves of goods.
    const float wx = 96, wy = 470, ww = 470, wh = 320;
    p.FillRoundRect(wx - 18, wy - 18, ww + 36, wh + 36, 14, Palette::kWoodDark);
    p.VerticalGradient(wx, wy, ww, wh, Hex(0xF6E6C6), Hex(0xE2C497));
    const auto& goods = Glyphs::WindowDisplay();
    for (int shelf = 0; shelf < 2; ++shelf) {
        const float by = wy + 140 + static_cast<float>(shelf) * 150;
        for (int i = 0; i < 4; ++i) {
            const size_t k = static_cast<size_t>(shelf * 4 + i);
            // The size check lets the display list hold fewer than eight goods, leaving the last
            // places empty; entries past the eighth are not drawn. Goods go in before their board,
            // left to right and upper shelf first.
            if (k < goods.size()) p.Emoji(goods[k], wx + 24 + static_cast<float>(i) * 112, by - 100, 92, 92);
        }
        p.FillRect(wx, by, ww, 14, Palette::kWood);
        p.FillRect(wx, by + 14, ww, 5, Palette::kWoodDark);
    }
    // The two slanted glints follow the goods, so that the glass seems to lie in front of them.
    FillPath(p, {{wx + 40, wy + wh}, {wx + 210, wy}, {wx + 270, wy}, {wx + 100, wy + wh}},
             Alpha(Color::White(), 0.22f));
    FillPath(p, {{wx + 300, wy + wh}, {wx + 420, wy}, {wx + 445, wy}, {wx + 325, wy + wh}},
             Alpha(Color::White(), 0.18f));
    // Stone plinth along the foot.
    p.FillRect(40, 830, 880, 70, Hex(0xB9A58D));
    p.FillRect(40, 830, 880, 8, Hex(0x9C8870));
    // Joints fall at 40, 150 and so on up to 810; 920 fails the test because it is the facade's
    // right edge.
    for (float sx = 40; sx < 920; sx += 110) p.FillRect(sx, 838, 4, 62, Hex(0x9C8870));
    // The door, its window and handle, and a hanging tag.
    p.FillRoundRect(618, 436, 236, 464, 18, Palette::kWoodDark);
    p.FillRoundRect(634, 452, 204, 448, 12, Palette::kWood);
    Window(p, 668, 486, 136, 150);
    p.FillRoundRect(664, 676, 144, 90, 8, Shade(Palette::kWood, -0.12f));
    p.FillRoundRect(664, 786, 144, 90, 8, Shade(Palette::kWood, -0.12f));
    p.FillCircle(816, 700, 10, Palette::kGold);
    // Both cords rise to one point at (736, 462). The tag is drawn next and hides their lower
    // ends.
    Line(p, {712, 486}, {736, 462}, 4, Palette::kInk);
    Line(p, {760, 486}, {736, 462}, 4, Palette::kInk);
    p.FillRoundRect(694, 480, 84, 44, 10, Palette::kTeal);
    Sparkle(p, {736, 502}, 12, Palette::kCream);
    // Wall lamps beside the door.
    for (float lx : {594.0f, 878.0f}) {
        Glow(p, {lx, 470}, 50, Hex(0xFFE7A0));
        p.FillRoundRect(lx - 12, 446, 24, 40, 8, Palette::kGold);
        p.FillRect(lx - 16, 440, 32, 8, Palette::kInk);
    }
}

// Measures come from the picture's own size, but the strip widths are fixed pixels. The second row
// of slabs starts 70 in, half of the 140 pitch, so the upright joints are staggered.
void Pavement(Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.FillRect(0, 0, w, h, Hex(0xCDBCA6));
    const Color joint = Hex(0xB3A18A);
    p.FillRect(0, h * 0.5f - 2, w, 4, joint);
    for (int row = 0; row < 2; ++row)
        for (float x = (row ? 70.0f : 0.0f); x < w; x += 140)
            p.FillRect(x, h * 0.5f * static_cast<float>(row), 4, h * 0.5f, joint);
    // Each speck hashes two keys of its own, 3i and 3i + 1, so its place depends on its index
    // alone. The factor 0.85 keeps centres above the kerb: at a height of 160 they end by 136 and
    // the kerb starts at 138.
    for (int i = 0; i < 40; ++i)
        p.FillCircle(Hash01(static_cast<uint32_t>(i) * 3) * w, Hash01(static_cast<uint32_t>(i) * 3 + 1) * h * 0.85f, 3,
                     Alpha(joint, 0.5f));
    p.VerticalGradient(0, 0, w, 18, Alpha(Hex(0x5A4030), 0.3f), Alpha(Hex(0x5A4030), 0));
    p.FillRect(0, h - 22, w, 22, Hex(0xE4D8C6));
    p.FillRect(0, h - 6, w, 6, Hex(0x9C8F7E));
}

void Road(Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.VerticalGradient(0, 0, w, h, Hex(0x6A6770), Hex(0x58555E));
    for (int i = 0; i < 120; ++i)
        p.FillCircle(Hash01(static_cast<uint32_t>(i) * 5 + 11) * w, Hash01(static_cast<uint32_t>(i) * 5 + 12) * h, 2.5f,
                     Alpha(Hex(0x7E7B84), 0.7f));
    p.VerticalGradient(0, 0, w, 26, Alpha(Color{0, 0, 0, 1}, 0.3f), Alpha(Color{0, 0, 0, 1}, 0));
    // Dashes are 120 long with gaps of 80. At a width of 1120 the last starts at 1020 and runs off
    // the right edge.
    for (float x = 20; x < w; x += 200) p.FillRoundRect(x, h * 0.5f - 7, 120, 14, 7, Hex(0xF3E3B5));
    p.FillRect(0, h - 10, w, 10, Hex(0x4A4850));
}

void Bench(Painter& p) {
    const Color iron = Hex(0x3E3A3A);
    p.FillEllipse(80, 102, 74, 7, kShadow);
    p.FillRoundRect(20, 60, 10, 44, 4, iron);
    p.FillRoundRect(130, 60, 10, 44, 4, iron);
    // The slats start at y 10, 27 and 44, which leaves 4 pixels between them, and each is a little
    // darker than the one above.
    for (int i = 0; i < 3; ++i) {
        const float y = 10.0f + static_cast<float>(i) * 17;
        p.FillRoundRect(10, y, 140, 13, 5, Shade(Palette::kWoodLight, -0.05f * static_cast<float>(i)));
        p.FillRect(14, y + 10, 132, 3, Alpha(Palette::kWoodDark, 0.5f));
    }
    p.FillRoundRect(4, 58, 152, 16, 6, Palette::kWood);
    p.FillRect(8, 70, 144, 4, Palette::kWoodDark);
    p.FillRoundRect(22, 8, 8, 56, 3, iron);
    p.FillRoundRect(130, 8, 8, 56, 3, iron);
}

void Balloons(Painter& p) {
    struct Balloon {
        float x, y, r;
        uint32_t rgb;
    };
    const Balloon bs[] = {{34, 40, 26, 0xE0544A}, {76, 34, 28, 0x1A9E99}, {56, 70, 24, 0xF2C14E}};
    // The strings have a loop of their own so that they all lie behind the balloons. With a single
    // loop, a later string could cross an earlier balloon.
    for (const Balloon& b : bs) Line(p, {b.x, b.y + b.r}, {55, 134}, 3, Hex(0x8C7A6A));
    for (const Balloon& b : bs) {
        const Color c = Hex(b.rgb);
        p.FillEllipse(b.x, b.y, b.r * 0.88f, b.r, c);
        FillPath(p, {{b.x - 5, b.y + b.r + 5}, {b.x, b.y + b.r - 3}, {b.x + 5, b.y + b.r + 5}}, Shade(c, -0.2f));
        p.FillEllipse(b.x - b.r * 0.32f, b.y - b.r * 0.38f, b.r * 0.2f, b.r * 0.3f, Alpha(Color::White(), 0.55f));
    }
}

void Flowers(Painter& p) {
    p.FillEllipse(65, 124, 56, 6, kShadow);
    for (int i = 0; i < 3; ++i)
        p.Emoji(i == 1 ? Glyphs::kBouquet : Glyphs::kTulip, 8.0f + static_cast<float>(i) * 38, 10, 48, 70);
    // The box follows the flowers and starts at y 70, while they reach down to 80, so their stems
    // seem to stand inside it.
    p.FillRoundRect(10, 74, 110, 48, 10, Palette::kWoodDark);
    p.FillRoundRect(14, 70, 102, 46, 8, Palette::kWood);
    p.FillRect(14, 88, 102, 4, Palette::kWoodDark);
}

}  // namespace

// The sizes here belong to the drawing code: only the pavement and the road read the picture's
// size, and the others use fixed coordinates. Resizing one of those means reworking its numbers as
// well.
void RegisterStreet() {
    Add("art/sky", 1120, 1600, Sky);
    Add("art/houses", 1120, 500, Houses);
    Add("art/shopfront", 960, 900, ShopFront);
    Add("art/pavement", 1120, 160, Pavement);
    Add("art/road", 1120, 340, Road);

    Add("deco/plant", 130, 130, [](Painter& p) {
        p.FillEllipse(65, 122, 44, 7, kShadow);
        p.Emoji(Glyphs::kPottedPlant, 8, 4, 114, 120);
    });
    Add("deco/lantern", 90, 90, [](Painter& p) {
        // The glow goes first, behind the lantern. The cord starts at the top edge of the picture
        // and runs 4 pixels into the lantern's box, so that it seems to hang from above.
        Glow(p, {45, 52}, 44, Hex(0xFFD27A));
        p.FillRect(43, 0, 4, 14, Palette::kInk);
        p.Emoji(Glyphs::kLantern, 12, 10, 66, 78);
    });
    Add("deco/flowers", 130, 130, Flowers);
    Add("deco/bench", 160, 110, Bench);
    Add("deco/balloons", 110, 140, Balloons);
    Add("deco/star", 100, 100, [](Painter& p) {
        Glow(p, {50, 50}, 50, Palette::kGold);
        p.Emoji(Glyphs::kGlowingStar, 10, 10, 80, 80);
    });
}

}  // namespace ArtKit
