// Standing figures for the guests, the officers and the arrested, 1.7 x 2.6 world units with the
// pivot at the feet: a drawn body in the figure's clothes under an emoji head. Emoji have no back
// view, so the back of each figure is drawn too: the hair (or hat, hood, scarf) over the body.
#include <string>

#include "scene/ArtDraw.h"
#include "scene/ArtKit.h"
#include "scene/ArtParts.h"
#include "scene/Glyphs.h"
#include "scene/Palette.h"

namespace ArtKit {

using namespace ArtDraw;
using Glyphs::GuestLook;
using Glyphs::Head;

namespace {

// The canvas is the 1.7 x 2.6 unit figure at 100 pixels a unit. The standing figures use fixed
// pixels on it, with y growing downward and x = 85 as the middle line, so a new size here would
// also mean moving their numbers.
constexpr int kW = 170, kH = 260;
const Color kSkin = Hex(0xFFC83D);
const Color kShoe = Hex(0x3A2A20);
const Color kGroundShadow{0.1f, 0.06f, 0.03f, 0.3f};

// The ground shadow goes down first so that legs and shoes cover it. The legs span 56 to 81 and 89
// to 114, mirrored about x = 85. Body and Arrested both start here, so a change shows in either
// kind of figure.
void Legs(Painter& p, Color pants) {
    p.FillEllipse(85, 251, 56, 8, kGroundShadow);
    p.FillRoundRect(56, 176, 25, 72, 11, pants);
    p.FillRoundRect(89, 176, 25, 72, 11, pants);
    p.FillRoundRect(58, 176, 8, 62, 4, Alpha(Color::White(), 0.12f));
    p.FillEllipse(66, 247, 17, 8, kShoe);
    p.FillEllipse(104, 247, 17, 8, kShoe);
}

// Must run before Torso, which covers the inner edge of both sleeves: the left one ends at x = 46
// and the shirt starts at 38, so the shoulder shows no gap. Seen from behind, the hands are a
// little smaller, higher and darker.
void Arms(Painter& p, Color shirt, bool front) {
    const Color sleeve = Shade(shirt, -0.12f);
    p.FillRoundRect(22, 118, 24, 68, 12, sleeve);
    p.FillRoundRect(124, 118, 24, 68, 12, sleeve);
    if (front) {
        p.FillCircle(34, 190, 11, kSkin);
        p.FillCircle(136, 190, 11, kSkin);
    } else {
        p.FillCircle(34, 188, 10, Shade(kSkin, -0.12f));
        p.FillCircle(136, 188, 10, Shade(kSkin, -0.12f));
    }
}

// The trouser band goes first and runs from y = 172 to 196. It bridges the shirt, which ends at
// 192, and the legs, whose tops are rounded from 176; without it the background would show between
// them.
void Torso(Painter& p, Color shirt, Color pants) {
    p.FillRoundRect(52, 172, 66, 24, 8, pants);
    p.FillRoundRect(38, 110, 94, 82, 32, shirt);
    p.FillRoundRect(38, 170, 94, 22, 10, Shade(shirt, -0.1f));
    p.FillRoundRect(52, 116, 16, 52, 8, Alpha(Color::White(), 0.14f));
}

void Body(Painter& p, const GuestLook& g, bool front) {
    const Color shirt = Hex(g.shirt), pants = Hex(g.pants);
    Legs(p, pants);
    Arms(p, shirt, front);
    Torso(p, shirt, pants);
    // A vest colour of 0 means no vest, so pure black cannot be chosen for one.
    if (g.vest) {
        const Color vest = Hex(g.vest);
        p.FillRoundRect(40, 118, 90, 58, 22, vest);
        p.FillRect(40, 150, 90, 8, Hex(0xE8E8E8));
        if (front) p.FillRect(80, 118, 10, 58, Shade(vest, -0.2f));
    }
    // Drawn after the vest so that the belt, y 166 to 176, lies over the vest's lower edge. The
    // star and the dark strip down the chest belong to the front view only.
    if (g.kind == Glyphs::GuestKind::Police) {
        p.FillRoundRect(40, 166, 90, 10, 4, Hex(0x1A1A1A));
        p.FillRoundRect(78, 164, 14, 14, 3, Palette::kGold);
        if (front) {
            FillPath(p, StarPath({106, 136}, 11, 5, 5), Palette::kGold);
            p.FillRoundRect(80, 118, 10, 40, 4, Shade(Hex(g.shirt), -0.4f));
        }
    }
}

// Runs after Body, because long hair and scarves fall over the shirt. Neck and ears come first and
// the chosen head then covers most of them. A head kind without a case here would show only neck
// and ears.
void Hair(Painter& p, const GuestLook& g) {
    const Color hair = Hex(g.hair);
    // Nearly the middle of the box in which Front places the emoji: 27 + 116 / 2 = 85 and 2 + 122
    // / 2 = 63. Keep the two together, or the head jumps when a figure turns round.
    const Vec2 c{85, 62};
    p.FillRoundRect(72, 96, 26, 24, 8, Shade(kSkin, -0.1f));
    p.FillCircle(34, 70, 9, Shade(kSkin, -0.08f));
    p.FillCircle(136, 70, 9, Shade(kSkin, -0.08f));
    switch (g.head) {
        case Head::Short:
            p.FillCircle(c.x, c.y - 2, 52, hair);
            p.FillEllipse(c.x, c.y + 36, 40, 16, hair);
            break;
        // Both share the long hair, which reaches down to y = 152, well below the shoulders at
        // 110. The crown is then added on top.
        case Head::Long:
        case Head::Crown:
            p.FillRoundRect(34, 56, 102, 96, 30, Shade(hair, -0.08f));
            p.FillCircle(c.x, c.y - 2, 52, hair);
            if (g.head == Head::Crown) {
                FillPath(p, {{52, 22}, {58, -2}, {70, 14}, {85, -6}, {100, 14}, {112, -2}, {118, 22}}, Palette::kGold);
                p.FillCircle(85, 10, 5, Palette::kRed);
            }
            break;
        case Head::Bun:
            p.FillCircle(c.x, c.y - 2, 52, hair);
            p.FillCircle(c.x, 14, 20, Shade(hair, -0.1f));
            break;
        case Head::Bald:
            p.FillCircle(c.x, c.y, 50, kSkin);
            // Angles grow clockwise from the right because y points down, so 10 to 170 degrees is
            // the lower half: a fringe of hair round the back of a bare head.
            FillArc(p, c, 51, 20, 10, 170, hair);
            p.FillEllipse(c.x - 14, c.y - 26, 14, 8, Alpha(Color::White(), 0.3f));
            break;
        // From here on the hair colour paints the headgear instead. Where the wearer's own hair
        // shows, it is a fixed dark brown drawn underneath.
        case Head::Hat:
            p.FillCircle(c.x, c.y + 2, 50, Hex(0x4E342E));
            p.FillEllipse(c.x, 36, 72, 14, Shade(hair, -0.2f));
            p.FillRoundRect(46, 0, 78, 40, 18, hair);
            p.FillRect(46, 26, 78, 9, Shade(hair, -0.4f));
            break;
        case Head::Hood:
            p.FillCircle(c.x, c.y, 54, hair);
            Line(p, {c.x + 20, c.y + 10}, {c.x + 44, c.y + 50}, 9, Shade(hair, 0.15f));
            Line(p, {c.x + 20, c.y + 10}, {c.x + 30, c.y + 58}, 9, Shade(hair, 0.15f));
            break;
        case Head::Scarf:
            p.FillRoundRect(30, 60, 110, 84, 34, Shade(hair, -0.1f));
            p.FillCircle(c.x, c.y, 54, hair);
            break;
        case Head::Turban:
            p.FillCircle(c.x, c.y + 6, 48, Hex(0x3E2723));
            p.FillCircle(c.x, c.y - 8, 50, hair);
            // Three folds across the cloth, each the upper part of a circle whose centre drops 8
            // pixels a step, so their tops lie at y = 26, 34 and 42.
            for (int i = 0; i < 3; ++i)
                FillArc(p, {c.x, c.y + 10 + static_cast<float>(i) * 8}, 46, 4, 200, 340, Shade(hair, -0.15f));
            break;
        case Head::Cap:
            p.FillCircle(c.x, c.y + 2, 50, Hex(0x3E2723));
            p.FillRoundRect(38, 6, 94, 46, 22, hair);
            p.FillRoundRect(36, 40, 98, 12, 5, Shade(hair, -0.45f));
            break;
    }
}

void Front(Painter& p, const GuestLook& g) {
    Body(p, g, true);
    // The face goes last: its box ends at y = 124 and the shirt begins at 110, so the chin
    // overlaps the collar.
    p.Emoji(g.face, 27, 2, 116, 122);
}

void Back(Painter& p, const GuestLook& g) {
    Body(p, g, false);
    Hair(p, g);
}

// In prison stripes, the hands cuffed together in front.
void Arrested(Painter& p, const char* face) {
    Legs(p, Hex(0x3A3A40));
    const Color light = Hex(0xF2EEE6), dark = Hex(0x2E2E34);
    p.FillRoundRect(52, 172, 66, 24, 8, Hex(0x3A3A40));
    p.FillRoundRect(38, 110, 94, 84, 26, dark);
    // Five stripes, at y = 116, 132, 148, 164 and 180, each 8 high with a gap of 8. The last ends
    // at 188, inside the shirt's lower edge at 194.
    for (float y = 116; y < 190; y += 16) p.FillRoundRect(44, y, 82, 8, 4, light);
    // Mirrored arms centred at x = 55 and 115. An arm 70 long turned by 36 degrees reaches about
    // 21 across and 28 down from its centre, so the lower ends come to about (76, 182) and (94,
    // 182), where the hands are drawn next.
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 at{85 + side * 30, 154};
        FillTurnedRoundRect(p, at, 22, 70, 11, side * 36, dark);
        FillTurnedRoundRect(p, at, 10, 56, 5, side * 36, Alpha(light, 0.8f));
    }
    p.FillCircle(74, 184, 10, kSkin);
    p.FillCircle(96, 184, 10, kSkin);
    const Color steel = Hex(0xA9B1B8);
    p.StrokeCircle(74, 182, 12, 5, steel);
    p.StrokeCircle(96, 182, 12, 5, steel);
    p.FillRoundRect(80, 179, 10, 5, 2, Shade(steel, -0.2f));
    p.Emoji(face, 27, 2, 116, 122);
}

void FaceCard(Painter& p, const char* face) {
    Card(p, 14, 10, 272, 270, 36, Palette::kCreamDark, 10);
    p.FillRoundRect(24, 18, 252, 254, 28, Hex(0xD9D2C6));
    p.FillCircle(150, 140, 100, Alpha(Color::White(), 0.35f));
    p.Emoji(face, 60, 40, 180, 190);
    // Bars go over the face, at x = 44, 94, 144, 194 and 244. The crossbar follows the loop so
    // that it runs unbroken in front of them.
    for (int i = 0; i < 5; ++i) {
        const float x = 44.0f + static_cast<float>(i) * 50;
        p.FillRoundRect(x, 18, 14, 254, 7, Hex(0x5C6770));
        p.FillRoundRect(x + 3, 18, 4, 254, 2, Alpha(Color::White(), 0.35f));
    }
    p.FillRoundRect(24, 60, 252, 12, 4, Hex(0x5C6770));
}

}  // namespace

void RegisterFigures() {
    for (int g = 0; g < Glyphs::kGuestCount; ++g) {
        // The painter runs later than this loop, so it keeps a pointer to the table entry, which
        // has to stay in place until then. Capturing a loop variable by reference would leave it
        // dangling.
        const GuestLook* look = &Glyphs::Guest(g);
        const std::string n = "guest/" + std::to_string(g);
        Add(
            n + "_front", kW, kH, [look](Painter& p) { Front(p, *look); }, kFeet);
        Add(
            n + "_back", kW, kH, [look](Painter& p) { Back(p, *look); }, kFeet);
    }
    // Naming differs from the guests: an officer's front has no suffix, so the pair is "police/0"
    // and "police/0_back", against "guest/0_front" and "guest/0_back".
    for (int i = 0; i < Glyphs::kPoliceCount; ++i) {
        const GuestLook* look = &Glyphs::Police(i);
        Add(
            "police/" + std::to_string(i), kW, kH, [look](Painter& p) { Front(p, *look); }, kFeet);
        Add(
            "police/" + std::to_string(i) + "_back", kW, kH, [look](Painter& p) { Back(p, *look); }, kFeet);
    }
    // Faces come from the guest table, so the arrested figure and the card keep the face the guest
    // had in the shop.
    const char* robber = Glyphs::Guest(Glyphs::kRobberGuest).face;
    const char* thief = Glyphs::Guest(Glyphs::kThiefGuest).face;
    Add(
        "guest/arrested", kW, kH, [robber](Painter& p) { Arrested(p, robber); }, kFeet);
    Add(
        "guest/arrested_thief", kW, kH, [thief](Painter& p) { Arrested(p, thief); }, kFeet);
    Add("panel/face_robber", 300, 300, [robber](Painter& p) { FaceCard(p, robber); });
    Add("panel/face_thief", 300, 300, [thief](Painter& p) { FaceCard(p, thief); });
}

}  // namespace ArtKit
