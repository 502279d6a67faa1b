// The settings panel's switch knobs (on and off, in each language), its switch track and the
// language button's pictures; the sign-in calendar's cells, banknote and gift icons and marks.
#include <string>

#include "scene/ArtDraw.h"
#include "scene/ArtParts.h"
#include "scene/Glyphs.h"
#include "scene/Palette.h"
#include "shell/SwitchKnob.h"

namespace ArtKit {

using namespace ArtDraw;

namespace {

// Warm brown at 30 percent opacity, shared by the knobs, the language button, the cells and the
// ground shadow under the gift.
const Color kShadow{0.15f, 0.08f, 0.03f, 0.3f};
// Serves both as the face of a knob switched off and as the grey mixed into notes and gifts
// already taken.
const Color kOff = Hex(0xA79C92);

// The dark plate ends at h - 6 and the face at h - 12, so a 6 pixel lip shows below and the knob
// looks raised. The label's box has the face's height, not the sprite's, which keeps the lip out
// of its layout. Margins and corner radii are fixed pixels; only the extents follow the sprite's
// size.
void Knob(Painter& p, bool on, const std::string& label, int font) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    const Color c = on ? Palette::kTeal : kOff;
    p.Shadow(4, 8, w - 8, h - 10, 22, 6, kShadow);
    p.FillRoundRect(2, 2, w - 4, h - 8, 22, Shade(c, -0.25f));
    p.FillRoundRect(2, 0, w - 4, h - 12, 22, c);
    p.FillRoundRect(10, 6, w - 20, (h - 12) * 0.4f, 14, Alpha(Color::White(), 0.18f));
    p.Text(label, 4, 0, w - 8, h - 12, font, Color::White());
}

// The pale pill lies 4 pixels lower than the dark one and shows as a lit lower edge. The groove's
// radius is half its own height, h - 20, so its ends are full half circles; the sprite must be
// taller than 20 pixels.
void Track(Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.FillRoundRect(0, 4, w, h - 4, h / 2, Alpha(Color::White(), 0.6f));
    p.FillRoundRect(0, 0, w, h - 4, h / 2, Palette::kWoodDark);
    p.FillRoundRect(8, 8, w - 16, h - 20, (h - 20) / 2, Shade(Palette::kWoodDark, -0.2f));
}

// The globe is a square sized from the height and the name takes what is left. At 320 x 116 the
// globe spans x 14 to 94 and the text box 106 to 310, so a longer name needs a wider sprite or a
// smaller font.
void LanguagePicture(Painter& p, const std::string& name, int font) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.Shadow(4, 10, w - 8, h - 12, 30, 6, kShadow);
    p.FillRoundRect(0, 4, w, h - 8, 30, Palette::kTealDark);
    p.FillRoundRect(0, 0, w, h - 12, 30, Palette::kTeal);
    p.Emoji(Glyphs::kGlobe, 14, 12, h - 36, h - 36);
    p.Text(name, h - 10, 0, w - h, h - 12, font, Color::White());
}

// Reads its size from the painter, so the ordinary cells and the wide seventh one share it. The
// edge colour shows as an 8 pixel lip under the face.
void Cell(Painter& p, Color face, Color edge) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.Shadow(6, 10, w - 12, h - 14, 26, 6, kShadow);
    p.FillRoundRect(2, 4, w - 4, h - 8, 26, edge);
    p.FillRoundRect(2, 0, w - 4, h - 12, 26, face);
}

// Three fanned notes, painted from the back (i = 2) to the front (i = 0), each one nearer lying 6
// pixels further left and down. Their turns are 4, -1 and -6 degrees. When faded, the three share
// one greyed colour and the dollar sign is left out.
void Note(Painter& p, Color c, bool faded) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    for (int i = 2; i >= 0; --i) {
        const float o = static_cast<float>(i) * 6;
        FillTurnedRoundRect(p, {w / 2 + o - 6, h / 2 - o + 6}, w - 30, h - 30, 8, -6.0f + static_cast<float>(i) * 5,
                            faded ? Mix(c, kOff, 0.7f) : Shade(c, -0.1f * static_cast<float>(i)));
    }
    // The disc and the dollar sign's 40 pixel box are both centred on the front note, at (w / 2 -
    // 6, h / 2 + 6); move them together with it.
    p.FillCircle(w / 2 - 6, h / 2 + 6, h * 0.18f, Alpha(Color::White(), 0.55f));
    if (!faded) p.Text("$", w / 2 - 26, h / 2 - 14, 40, 40, 30, Shade(c, -0.45f));
}

// Both strokes share the elbow point, where the round ends of Line close the joint. All measures
// scale with r: for r = 56 the stroke is about 12 pixels thick.
void Tick(Painter& p, float cx, float cy, float r, Color c) {
    Line(p, {cx - r * 0.5f, cy}, {cx - r * 0.1f, cy + r * 0.4f}, r * 0.22f, c);
    Line(p, {cx - r * 0.1f, cy + r * 0.4f}, {cx + r * 0.55f, cy - r * 0.4f}, r * 0.22f, c);
}

// Body and ribbon are common to both states; only the lid differs. All but the ground shadow,
// corner radii and sparkles is a fraction of the sprite's size.
void Gift(Painter& p, bool open) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    const Color box = open ? Mix(Palette::kRed, kOff, 0.5f) : Palette::kRed, ribbon = Palette::kGold;
    p.FillEllipse(w / 2, h - 10, w * 0.38f, 8, kShadow);
    p.FillRoundRect(w * 0.18f, h * 0.42f, w * 0.64f, h * 0.5f, 10, box);
    p.FillRect(w * 0.46f, h * 0.42f, w * 0.08f, h * 0.5f, ribbon);
    if (open) {
        // The lid tipped back and the light of what was inside.
        FillTurnedRoundRect(p, {w * 0.3f, h * 0.26f}, w * 0.62f, h * 0.14f, 6, -28, Shade(box, 0.1f));
        // Painted after the lid and the box so that the light falls over both.
        Glow(p, {w * 0.55f, h * 0.36f}, w * 0.3f, Alpha(Palette::kGold, 0.7f));
        Sparkle(p, {w * 0.7f, h * 0.18f}, 14, Palette::kGold);
        Sparkle(p, {w * 0.48f, h * 0.12f}, 10, Palette::kGold);
    } else {
        // The closed lid is wider than the box and reaches down to 0.46 h, past the box's top at
        // 0.42 h, so no gap shows between them.
        p.FillRoundRect(w * 0.12f, h * 0.3f, w * 0.76f, h * 0.16f, 8, Shade(box, 0.12f));
        p.FillRect(w * 0.46f, h * 0.3f, w * 0.08f, h * 0.16f, ribbon);
        p.FillEllipse(w * 0.4f, h * 0.24f, w * 0.12f, h * 0.08f, ribbon);
        p.FillEllipse(w * 0.6f, h * 0.24f, w * 0.12f, h * 0.08f, ribbon);
        p.FillCircle(w * 0.5f, h * 0.27f, w * 0.05f, Shade(ribbon, -0.2f));
    }
}

}  // namespace

// The paint functions are stored and may run after this returns, so the lambdas capture their
// strings and font sizes by value.
void RegisterMeta(const qm::LocalizationPackage& texts) {
    struct Words {
        const char* code;
        int language;
        int font;
    };
    // The code goes into the sprite's name and the number selects the language in the texts table.
    // The language buttons below use the same numbers 0 to 2, so the two must stay in step.
    const Words words[] = {{"cn", 0, 40}, {"en", 1, 34}, {"ar", 2, 28}};
    for (const Words& wd : words) {
        const std::string base = std::string("set/knob_") + wd.code;
        const std::string on = texts.LookupIn("switch_on", wd.language);
        const std::string off = texts.LookupIn("switch_off", wd.language);
        const int font = wd.font;
        Add(base + "_on", SwitchKnob::kWidth, SwitchKnob::kHeight, [on, font](Painter& p) { Knob(p, true, on, font); });
        Add(base + "_off", SwitchKnob::kWidth, SwitchKnob::kHeight,
            [off, font](Painter& p) { Knob(p, false, off, font); });
    }
    Add("set/track", SwitchKnob::kTrackWidth, SwitchKnob::kTrackHeight, Track);
    for (int i = 0; i < 3; ++i) {
        // Each language's name is looked up in that language itself, so its button reads the same
        // whichever language is active.
        const std::string n = texts.LookupIn("language_name", i);
        Add("set/language_" + std::to_string(i), 320, 116, [n](Painter& p) { LanguagePicture(p, n, 40); });
    }

    Add("sign/cell", 220, 250, [](Painter& p) { Cell(p, Palette::kCream, Palette::kWoodLight); });
    Add("sign/cell_done", 220, 250, [](Painter& p) { Cell(p, Hex(0xE3E6DA), Hex(0xB9BFB0)); });
    Add("sign/cell7", 700, 220, [](Painter& p) { Cell(p, Hex(0xFFE9A8), Palette::kGold); });
    Add("sign/cell7_done", 700, 220, [](Painter& p) { Cell(p, Hex(0xEDE6D0), Hex(0xC9BE9C)); });
    // The two notes differ only in colour; no amount is painted on them.
    Add("sign/note_5000", 130, 96, [](Painter& p) { Note(p, Hex(0x6FBF73), false); });
    Add("sign/note_10000", 130, 96, [](Painter& p) { Note(p, Hex(0x5B9BD5), false); });
    Add("sign/money_done", 130, 96, [](Painter& p) { Note(p, Hex(0x6FBF73), true); });
    Add("sign/gift", 160, 150, [](Painter& p) { Gift(p, false); });
    Add("sign/gift_open", 160, 150, [](Painter& p) { Gift(p, true); });
    Add("sign/stamp", 120, 120, [](Painter& p) {
        p.FillCircle(60, 62, 54, Alpha(Palette::kGreen, 0.25f));
        p.StrokeCircle(60, 60, 52, 6, Palette::kGreen);
        Tick(p, 60, 60, 56, Palette::kGreen);
    });
    Add("sign/mystery", 90, 90, [](Painter& p) {
        p.FillCircle(45, 47, 40, Shade(Palette::kTeal, -0.3f));
        p.FillCircle(45, 44, 40, Palette::kTeal);
        p.Text("?", 5, 2, 80, 80, 56, Color::White());
    });
}

}  // namespace ArtKit
