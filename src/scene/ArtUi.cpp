// Interface shapes: the tintable plates, the loading screen, the shop emblem, speech bubbles,
// the day strip cells, the repair bar and the settings switches.
#include <cmath>
#include <string>

#include "scene/ArtDraw.h"
#include "scene/ArtParts.h"
#include "scene/Glyphs.h"
#include "scene/Palette.h"

namespace ArtKit {

using namespace ArtDraw;

namespace {

// Light grey under white: the lip at the foot of a tintable plate, shaded like the rest once tinted.
constexpr Color kLip{0.80f, 0.80f, 0.80f, 1};
constexpr Color kInk = Palette::kInk;
const Color kBubbleEdge = Hex(0x5A4030);
const Color kBubbleFill = Hex(0xFFFDF6);

// These plates stay white and grey because their colour comes from the tint. Where a plate has
// slices, the border must be at least as wide as its rounded corner, or stretching would distort
// the curve.
void TintableShapes() {
    Add("ui/white", 8, 8, [](Painter& p) { p.Clear(Color::White()); });

    Add(
        "ui/round", 96, 96,
        [](Painter& p) {
            // The white plate stops at 90 of 96, so the lip shows as 6 pixels along the foot. The
            // corner radius of 28 fits inside the slice of 32.
            p.FillRoundRect(0, 0, 96, 96, 28, kLip);
            p.FillRoundRect(0, 0, 96, 90, 28, Color::White());
        },
        kCentre, Slices::All(32));

    Add("ui/circle", 128, 128, [](Painter& p) {
        p.FillCircle(64, 64, 64, kLip);
        // Slightly grey so that the white discs above it can show. They shrink from radius 56 to
        // 36 and pile up: in the middle, six layers at 0.35 leave 0.65 to the sixth, about 8%, of
        // this grey.
        p.FillCircle(64, 61, 61, Hex(0xF2F2F2));
        // A soft shade toward the rim, lightest at the top left.
        for (int i = 0; i < 6; ++i)
            p.FillCircle(62, 58, 56.0f - static_cast<float>(i) * 4, Alpha(Color::White(), 0.35f));
    });

    Add(
        "ui/panel", 160, 160,
        [](Painter& p) {
            // The plate sits 8 pixels in from the sides to give the shadow room, so a panel looks
            // smaller than its bounds. The slice of 56 takes in that margin and the corner of 34,
            // 42 in all.
            p.Shadow(8, 14, 144, 140, 34, 8, Color{0.15f, 0.08f, 0.03f, 0.35f});
            p.FillRoundRect(8, 6, 144, 144, 34, Hex(0xE2E2E2));
            p.FillRoundRect(15, 13, 130, 130, 27, Color::White());
        },
        kCentre, Slices::All(56));

    Add(
        "ui/bar", 64, 56,
        [](Painter& p) {
            // The slice of 26 matches this corner radius and leaves only 4 of the 56 rows to
            // stretch.
            p.FillRoundRect(0, 0, 64, 56, 26, Hex(0xDADADA));
            p.FillRoundRect(0, 0, 64, 49, 24, Color::White());
        },
        kCentre, Slices::All(26));
}

void LoadingBackground(Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.VerticalGradient(0, 0, w, h, Hex(0xFBEBD2), Hex(0xF0C99C));
    // A quiet lattice of diamonds, like wrapping paper.
    const Color mark = Hex(0x8C5A36, 0.07f);
    // The extra 120 in both tests carries the lattice to the far edges. At 1080 by 1920 that gives
    // 10 columns and 17 rows, the last row centred on the bottom edge. Odd rows shift by 60, half
    // a step, to make the diamonds alternate.
    for (int row = 0; row * 120 < static_cast<int>(h) + 120; ++row)
        for (int col = 0; col * 120 < static_cast<int>(w) + 120; ++col) {
            const float cx = static_cast<float>(col) * 120 + ((row % 2) ? 60.0f : 0.0f);
            const float cy = static_cast<float>(row) * 120;
            FillPath(p, {{cx, cy - 16}, {cx + 11, cy}, {cx, cy + 16}, {cx - 11, cy}}, mark);
        }
    // Soft light spots and a warm floor glow.
    p.FillCircle(w * 0.18f, h * 0.16f, 260, Alpha(Color::White(), 0.18f));
    p.FillCircle(w * 0.86f, h * 0.42f, 200, Alpha(Color::White(), 0.14f));
    // The glow starts fully transparent at 0.78 of the height, so it has no visible upper edge.
    p.VerticalGradient(0, h * 0.78f, w, h * 0.22f, Hex(0xD9A06A, 0), Hex(0xC98A55, 0.45f));
}

// A scalloped awning of alternating stripes across [x, x + w).
void Awning(Painter& p, float x, float y, float w, float h, int stripes, Color a, Color b) {
    const float sw = w / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i) {
        const Color c = (i % 2) ? b : a;
        const float sx = x + sw * static_cast<float>(i);
        p.FillRect(sx, y, sw + 0.5f, h, c);
        p.FillCircle(sx + sw * 0.5f, y + h, sw * 0.5f, c);
    }
    p.FillRect(x, y, w, h * 0.18f, Shade(a, -0.25f));
}

// Most measures are fractions of the width, so the badge scales, but the small offsets and corner
// radii are fixed pixels tuned to the registered 520.
void ShopLogo(Painter& p) {
    const float s = static_cast<float>(p.width());
    const float c = s * 0.5f;
    p.Shadow(s * 0.06f, s * 0.08f, s * 0.88f, s * 0.88f, s * 0.44f, 14, Color{0.2f, 0.1f, 0.05f, 0.35f});
    // Centred 4 pixels lower than the rings above it, which makes the rim thicker at the foot: at
    // 520 wide it shows about 6 pixels at the top and 14 at the bottom.
    p.FillCircle(c, c - 6, s * 0.44f, Palette::kWoodDark);
    p.FillCircle(c, c - 10, s * 0.42f, Palette::kWood);
    p.FillCircle(c, c - 10, s * 0.37f, Palette::kCream);
    p.StrokeCircle(c, c - 10, s * 0.345f, 5, Palette::kCreamDark);
    // A little shop: awning over a window and a door.
    const float bx = c - s * 0.22f, bw = s * 0.44f, top = c - s * 0.14f;
    p.FillRoundRect(bx, top + s * 0.08f, bw, s * 0.2f, 10, Palette::kWoodLight);
    p.FillRoundRect(bx + bw * 0.08f, top + s * 0.12f, bw * 0.46f, s * 0.11f, 8, Hex(0xBFE3EC));
    p.FillRoundRect(bx + bw * 0.62f, top + s * 0.11f, bw * 0.26f, s * 0.17f, 8, Palette::kWoodDark);
    // Comes after the wall to cover its top edge. At 520 wide the wall starts near y 229 and the
    // scallops reach about 236, so no gap shows between them.
    Awning(p, bx - 10, top - s * 0.02f, bw + 20, s * 0.08f, 7, Palette::kTeal, Palette::kCream);
    // The quill and the tag over the top.
    p.Emoji(Glyphs::kQuill, c + s * 0.02f, c - s * 0.37f, s * 0.26f, s * 0.26f);
    p.Emoji(Glyphs::kTag, c - s * 0.28f, c - s * 0.33f, s * 0.18f, s * 0.18f);
    // A ribbon across the foot of the badge.
    const float ry = c + s * 0.2f;
    // The notched tails are drawn before the band, which covers their inner ends: they start at
    // 0.28 of the width from the middle and the band reaches 0.31. They also hang slightly below
    // it, so they look folded behind.
    FillPath(p,
             {{c - s * 0.4f, ry},
              {c - s * 0.33f, ry + s * 0.05f},
              {c - s * 0.4f, ry + s * 0.1f},
              {c - s * 0.28f, ry + s * 0.1f},
              {c - s * 0.28f, ry}},
             Palette::kTealDark);
    FillPath(p,
             {{c + s * 0.4f, ry},
              {c + s * 0.33f, ry + s * 0.05f},
              {c + s * 0.4f, ry + s * 0.1f},
              {c + s * 0.28f, ry + s * 0.1f},
              {c + s * 0.28f, ry}},
             Palette::kTealDark);
    p.FillRoundRect(c - s * 0.31f, ry - s * 0.015f, s * 0.62f, s * 0.1f, 10, Palette::kTeal);
    for (int i = -2; i <= 2; ++i)
        Sparkle(p, {c + static_cast<float>(i) * s * 0.1f, ry + s * 0.035f}, s * 0.022f, Palette::kCream);
}

void CurtainEmblem(Painter& p) {
    const float s = static_cast<float>(p.width()), c = s * 0.5f;
    Glow(p, {c, c}, s * 0.5f, Alpha(Palette::kGold, 0.8f));
    p.FillCircle(c, c, s * 0.4f, Palette::kTealDark);
    p.FillCircle(c, c, s * 0.37f, Palette::kTeal);
    p.FillCircle(c, c, s * 0.31f, Palette::kCream);
    // Sixteen dots at steps of 22.5 degrees close the circle. Their radius of 0.34 is midway
    // between 0.31 and 0.37, the edges of the teal ring.
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 22.5f * 3.14159265f / 180.0f;
        p.FillCircle(c + std::cos(a) * s * 0.34f, c + std::sin(a) * s * 0.34f, s * 0.012f, Palette::kCream);
    }
    PaintEmblem(p, c - s * 0.24f, c - s * 0.24f, s * 0.48f);
}

// One drawing serves both bubbles, mirrored by tailLeft. The wide border of 200 changes sides with
// the tail, whose root ends 190 pixels from that edge, so a longer text stretches the plain part
// of the bubble and leaves the tail's shape alone.
void SpeechBubble(const std::string& name, bool tailLeft) {
    Add(
        name, 520, 300,
        [tailLeft](Painter& p) {
            // Mirrors a point across the width of 520: the tail's tip at 30 moves to 490. The body
            // has its own offset bx, because a rectangle is placed by its left edge: 520 - 40 -
            // 468 gives 12.
            auto X = [tailLeft](float x) { return tailLeft ? x : 520.0f - x; };
            const float bx = tailLeft ? 40.0f : 12.0f;
            p.Shadow(bx, 16, 468, 228, 44, 8, Color{0.2f, 0.12f, 0.05f, 0.28f});
            p.FillRoundRect(bx, 8, 468, 228, 44, kBubbleEdge);
            FillPath(p, {{X(110), 200}, {X(190), 200}, {X(30), 292}}, kBubbleEdge);
            p.FillRoundRect(bx + 5, 13, 458, 218, 39, kBubbleFill);
            // This must come last of the four shapes. It starts inside the body, at y 196, and so
            // wipes out the outline across the tail's root, joining tail and body in one fill.
            FillPath(p, {{X(118), 196}, {X(180), 196}, {X(44), 280}}, kBubbleFill);
            // A highlight along the top edge.
            p.FillRoundRect(bx + 40, 24, 180, 12, 6, Alpha(Color::White(), 0.9f));
        },
        kCentre, tailLeft ? Slices{200, 110, 64, 64} : Slices{64, 110, 200, 64});
}

void DayCells() {
    Add("day/earlier", 80, 80, [](Painter& p) {
        p.FillRoundRect(6, 8, 68, 68, 20, Shade(Palette::kGreen, -0.3f));
        p.FillRoundRect(6, 4, 68, 68, 20, Palette::kGreen);
        // The two strokes share the point (35, 51), which makes them one tick.
        Line(p, {23, 39}, {35, 51}, 9, Color::White());
        Line(p, {35, 51}, {57, 27}, 9, Color::White());
    });
    Add("day/current", 80, 80, [](Painter& p) {
        Glow(p, {40, 40}, 40, Palette::kGold);
        p.FillCircle(40, 40, 31, Palette::kGold);
        p.StrokeCircle(40, 40, 31, 5, Color::White());
        // The guest at the counter now.
        p.FillCircle(40, 33, 9, Palette::kWoodDark);
        p.FillRoundRect(27, 44, 26, 14, 7, Palette::kWoodDark);
    });
    // Only translucent cream, so the strip behind shows through and a day still to come looks
    // empty beside the solid cells.
    Add("day/later", 80, 80, [](Painter& p) {
        p.FillRoundRect(10, 10, 60, 60, 18, Alpha(Palette::kCream, 0.22f));
        p.StrokeRoundRect(10, 10, 60, 60, 18, 4, Alpha(Palette::kCream, 0.5f));
    });
}

void RepairPieces() {
    struct Seg {
        const char* name;
        uint32_t rgb;
    };
    for (const Seg& s :
         {Seg{"Turntable-red", 0xE0544A}, Seg{"Turntable-yellow", 0xF2C14E}, Seg{"Turntable-green", 0x4DB04F}}) {
        const Color c = Hex(s.rgb);
        // The colour is captured by value because c ends with each turn of the loop. The names
        // carry no "repair/" prefix, unlike the wheel and the pointer.
        Add(s.name, 585, 72, [c](Painter& p) {
            p.FillRoundRect(0, 0, 585, 72, 30, Shade(c, -0.25f));
            p.FillRoundRect(0, 0, 585, 64, 30, c);
            p.FillRoundRect(24, 10, 537, 14, 7, Alpha(Color::White(), 0.3f));
        });
    }

    Add("repair/wheel", 600, 600, [](Painter& p) {
        // Set 4 pixels above the picture's middle to leave room for the shadow, which falls lower
        // than the rim.
        const Vec2 c{300, 296};
        p.Shadow(24, 34, 552, 552, 276, 14, Color{0.2f, 0.1f, 0.05f, 0.35f});
        p.FillCircle(c.x, c.y, 280, Palette::kWoodDark);
        p.FillCircle(c.x, c.y, 266, Palette::kWood);
        const Color segs[3] = {Hex(0xE0544A), Hex(0xF2C14E), Hex(0x4DB04F)};
        // Twelve slices of 30 degrees start at -90, the top of the wheel. The colours repeat red,
        // yellow, green, so each one appears four times.
        for (int i = 0; i < 12; ++i)
            FillPie(p, c, 240, -90.0f + 30.0f * static_cast<float>(i), -60.0f + 30.0f * static_cast<float>(i),
                    segs[i % 3]);
        // The spokes use the same start and step as the slices, so each lies on a joint between
        // two colours and hides it. Change both loops together.
        for (int i = 0; i < 12; ++i) {
            const float a = (-90.0f + 30.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
            Line(p, c, {c.x + std::cos(a) * 240, c.y + std::sin(a) * 240}, 5, Palette::kCream);
        }
        p.StrokeCircle(c.x, c.y, 240, 8, Palette::kCream);
        // The studs sit at radius 254 on the wooden rim, between the cream ring at 240 and the
        // edge of the wood at 266.
        for (int i = 0; i < 24; ++i) {
            const float a = static_cast<float>(i) * 15.0f * 3.14159265f / 180.0f;
            p.FillCircle(c.x + std::cos(a) * 254, c.y + std::sin(a) * 254, 5, Palette::kGold);
        }
        // The hub covers the centre, where all twelve spokes cross, so it has to follow them.
        p.FillCircle(c.x, c.y, 70, Palette::kCream);
        p.StrokeCircle(c.x, c.y, 70, 8, Palette::kWoodDark);
        p.Emoji(Glyphs::kWrench, c.x - 42, c.y - 42, 84, 84);
    });

    Add("repair/pointer", 80, 300, [](Painter& p) {
        p.Shadow(30, 40, 24, 240, 10, 5, Color{0, 0, 0, 0.3f});
        p.FillRoundRect(32, 40, 16, 220, 8, kInk);
        // The black head overlaps the shaft by 10 pixels, and the smaller red one inside it leaves
        // a black outline. The tip at (40, 298) points down the middle of the picture.
        FillPath(p, {{22, 250}, {58, 250}, {40, 298}}, kInk);
        FillPath(p, {{28, 254}, {52, 254}, {40, 288}}, Palette::kRed);
        p.FillCircle(40, 36, 32, Palette::kWoodDark);
        p.FillCircle(40, 34, 26, Palette::kRed);
        p.FillCircle(33, 27, 8, Alpha(Color::White(), 0.6f));
    });
}

// The settings switches slide a knob that says on or off in the language in use.
void Switches(const qm::LocalizationPackage& texts) {
    struct Words {
        const char* lang;
        int language;
    };
    for (const Words& w : {Words{"cn", 0}, Words{"en", 1}, Words{"ar", 2}}) {
        const std::string on = texts.LookupIn("switch_on", w.language);
        const std::string off = texts.LookupIn("switch_off", w.language);
        // The lambda keeps its own copy of the word, so the text is fixed at registration and a
        // later change in the package does not reach this picture.
        Add(std::string("switch/") + w.lang + "_on", 120, 120, [on](Painter& p) {
            p.FillCircle(60, 64, 56, Shade(Palette::kTeal, -0.35f));
            p.FillCircle(60, 60, 54, Palette::kTeal);
            p.StrokeCircle(60, 60, 54, 5, Color::White());
            // size() counts bytes, not letters: "on" gives 2 and is set at 38, while two
            // characters of three bytes each give 6 and drop to 24.
            p.Text(on, 8, 30, 104, 60, on.size() > 4 ? 24 : 38, Color::White());
        });
        Add(std::string("switch/") + w.lang + "_off", 120, 120, [off](Painter& p) {
            p.FillCircle(60, 64, 56, Hex(0x7D7268));
            p.FillCircle(60, 60, 54, Hex(0xB3A89C));
            p.StrokeCircle(60, 60, 54, 5, Color::White());
            p.Text(off, 8, 30, 104, 60, off.size() > 4 ? 24 : 34, Color::White());
        });
    }
    // The border of 58 takes in the rounded ends of radius 55, so the track can be made longer
    // without flattening them.
    Add(
        "switch/track", 260, 120,
        [](Painter& p) {
            p.FillRoundRect(0, 6, 260, 110, 55, Palette::kWoodDark);
            p.FillRoundRect(6, 14, 248, 96, 48, Shade(Palette::kWoodDark, -0.25f));
        },
        kCentre, Slices::All(58));

    struct Lang {
        const char* name;
        int language;
    };
    for (const Lang& l : {Lang{"lang/cn", 0}, Lang{"lang/en", 1}, Lang{"lang/ar", 2}}) {
        // The same key is looked up once for each language, so each button shows the name held in
        // that language's own texts.
        const std::string label = texts.LookupIn("language_name", l.language);
        Add(l.name, 240, 100, [label](Painter& p) {
            p.FillRoundRect(0, 6, 240, 94, 40, Shade(Palette::kTeal, -0.35f));
            p.FillRoundRect(0, 0, 240, 92, 40, Palette::kTeal);
            p.Emoji(Glyphs::kGlobe, 14, 18, 56, 56);
            p.Text(label, 70, 6, 160, 80, 36, Color::White());
        });
    }
}

}  // namespace

// Stays outside the unnamed namespace because the shop front draws it too, at size 100, while the
// curtain uses almost half its own width. The dark shape is the gold one moved by 4 both ways,
// which gives the tag its thickness.
void PaintEmblem(Painter& p, float x, float y, float size) {
    Box b(x, y, size);
    b.Poly(p, {{18, 34}, {46, 8}, {90, 8}, {90, 52}, {62, 80}}, Shade(Palette::kGold, -0.3f));
    b.Poly(p, {{14, 30}, {42, 4}, {86, 4}, {86, 48}, {58, 76}}, Palette::kGold);
    b.Circle(p, 72, 18, 6, Palette::kCream);
    p.Emoji(Glyphs::kQuill, x + size * 0.02f, y + size * 0.16f, size * 0.82f, size * 0.82f);
}

// Bursts played when something good happens: rays and sparkles, then a popper with confetti.
void Effects() {
    Add("fx/burst", 300, 300, [](Painter& p) {
        const Vec2 c{150, 150};
        // Each ray is a thin triangle with its base 8 degrees to either side at radius 18 and its
        // tip at 146, just inside the half width of 150. The factor 0.0174533 turns degrees into
        // radians, and strong and faint rays alternate.
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) * 30.0f;
            FillPath(p,
                     {{c.x + 18 * std::cos((a - 8) * 0.0174533f), c.y + 18 * std::sin((a - 8) * 0.0174533f)},
                      {c.x + 146 * std::cos(a * 0.0174533f), c.y + 146 * std::sin(a * 0.0174533f)},
                      {c.x + 18 * std::cos((a + 8) * 0.0174533f), c.y + 18 * std::sin((a + 8) * 0.0174533f)}},
                     Alpha(Palette::kGold, (i % 2) ? 0.45f : 0.75f));
        }
        // Laid over the rays so that their blunt inner ends melt into the light.
        Glow(p, c, 90, Hex(0xFFF2C0));
        Sparkle(p, c, 46, Color::White());
        Sparkle(p, {70, 80}, 20, Color::White());
        Sparkle(p, {236, 214}, 16, Palette::kGold);
    });
    Add("fx/confetti", 300, 300, [](Painter& p) {
        const Color colours[5] = {Palette::kTeal, Palette::kGold, Palette::kRed, Palette::kGreen, Hex(0x8E6CC4)};
        for (int i = 0; i < 40; ++i) {
            // Each piece uses three keys in a row, for x, y and turn, and the step of 3 keeps
            // pieces from sharing any. The scatter therefore depends on the index alone, and the
            // five colours get eight pieces each.
            const uint32_t k = static_cast<uint32_t>(i) * 3 + 500;
            const Vec2 at{20 + 260 * Hash01(k), 20 + 200 * Hash01(k + 1)};
            FillTurnedRoundRect(p, at, 14, 7, 2, 360 * Hash01(k + 2), colours[i % 5]);
        }
        p.Emoji(Glyphs::kPartyPopper, 80, 130, 150, 150);
    });
}

// The wall beside the game in a wide window: dark wainscot planks, a lit trim toward the game and
// a row of brass studs, so the game reads as a shop window set into the wall.
void SideBand(Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    Planks(p, 0, 0, w, h, 60, Shade(Palette::kWoodDark, -0.25f), true);
    p.VerticalGradient(0, 0, w, h * 0.5f, Alpha(Color{0, 0, 0, 1}, 0.25f), Alpha(Color{0, 0, 0, 1}, 0));
    p.FillRect(0, 0, 18, h, Palette::kWood);
    p.FillRect(0, 0, 6, h, Palette::kWoodLight);
    p.FillRect(18, 0, 6, h, Alpha(Color{0, 0, 0, 1}, 0.35f));
    // The studs run down the middle of the 18 pixel trim. At a height of 960 there are eight, from
    // y 40 to 880.
    for (float y = 40; y < h; y += 120) p.FillCircle(9, y, 4, Palette::kGold);
}

void RegisterUi(const qm::LocalizationPackage& texts) {
    TintableShapes();
    Add("ui/side_band", 240, 960, SideBand);
    Add("ui/loading_bg", 1080, 1920, LoadingBackground);
    Add("art/shop_logo", 520, 520, ShopLogo);
    Add("art/curtain_emblem", 520, 520, CurtainEmblem);
    Add("art/scroll", 120, 120, [](Painter& p) {
        p.FillEllipse(60, 108, 40, 8, Color{0.2f, 0.1f, 0.05f, 0.25f});
        p.Emoji(Glyphs::kScroll, 6, 4, 108, 104);
    });
    // The name is the side opposite the tail: "bubble/right" has its tail at the left, and
    // "bubble/left" at the right.
    SpeechBubble("bubble/right", true);
    SpeechBubble("bubble/left", false);
    DayCells();
    RepairPieces();
    // The only step that reads texts, so the package must hold its words before this function is
    // called.
    Switches(texts);
    Effects();
}

}  // namespace ArtKit
