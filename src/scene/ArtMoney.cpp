// Banknotes and coins: one colour per denomination with its value printed; coins are round and
// sized by value. Each comes as a single piece and as the pile shown in its drawer compartment.
#include <algorithm>
#include <iterator>
#include <string>

#include "scene/ArtDraw.h"
#include "scene/ArtParts.h"
#include "scene/MoneyLook.h"
#include "scene/Palette.h"

namespace ArtKit {

using namespace ArtDraw;

namespace {

// Colours by denomination index (values, faces and sizes come from MoneyLook).
constexpr uint32_t kNoteColour[] = {0x3C9A5F, 0x8E6CC4, 0xE39A3B, 0x4A8FD1, 0xC8736A};

struct CoinKind {
    int diameter;  // pixels at 100 per world unit
    uint32_t face, rim;
};
struct CoinColours {
    uint32_t face, rim;
};
// Gold, large bright silver, small blue silver, dark nickel and copper: no two alike in colour or size.
constexpr CoinColours kCoinColour[] = {
    {0xF4BE3A, 0xB98519}, {0xEEF1F5, 0x9AA3B0}, {0xA8C6E6, 0x5D7FA6}, {0x8F9490, 0x5A5F5B}, {0xD9885A, 0x9A5530},
};
static_assert(std::size(kNoteColour) == Denominations::kBanknotes &&
              std::size(kCoinColour) == Denominations::kCount - Denominations::kBanknotes);

CoinKind CoinOf(int i) {
    const CoinColours& c = kCoinColour[i - Denominations::kBanknotes];
    return {MoneyLook::Of(i).width, c.face, c.rim};
}

const Color kPaperShadow{0.1f, 0.06f, 0.02f, 0.3f};

// One note, upright, filling the box; the medallion carries the value.
void Note(Painter& p, float x, float y, float w, float h, Color c, const std::string& label) {
    const float r = std::min(w, h) * 0.1f;
    p.FillRoundRect(x, y, w, h, r, Shade(c, -0.25f));
    p.FillRoundRect(x, y, w, h - 3, r, c);
    const float in = std::min(w, h) * 0.09f;
    p.StrokeRoundRect(x + in, y + in, w - 2 * in, h - 3 - 2 * in, r * 0.6f, 3, Shade(c, 0.35f));
    const float cx = x + w * 0.5f, cy = y + (h - 3) * 0.5f;
    const float m = std::min(w, h);
    // Rosettes toward the ends, the medallion in the middle.
    const bool wide = w >= h;
    for (float s : {-1.0f, 1.0f}) {
        const float rx = wide ? cx + s * w * 0.33f : cx, ry = wide ? cy : cy + s * h * 0.33f;
        p.FillCircle(rx, ry, m * 0.13f, Shade(c, 0.2f));
        p.StrokeCircle(rx, ry, m * 0.13f, 3, Shade(c, 0.45f));
    }
    if (wide) {
        // A note lying flat carries its value as a text of its own, on a band along its top edge: the
        // part a fan of notes leaves in view.
        p.FillRoundRect(cx - MoneyLook::kNoteBand.x / 2, y + 1, MoneyLook::kNoteBand.x, MoneyLook::kNoteBand.y,
                        MoneyLook::kNoteBand.y / 2, Shade(c, 0.6f));
        p.FillEllipse(cx, cy + m * 0.22f, w * 0.16f, m * 0.16f, Shade(c, 0.3f));
    } else {
        p.FillEllipse(cx, cy, m * 0.4f, m * 0.4f, Shade(c, 0.6f));
    }
    if (!label.empty())
        p.Text(label, cx - m * 0.45f, cy - m * 0.3f, m * 0.9f, m * 0.6f,
               static_cast<int>(m * (label.size() > 3 ? 0.28f : 0.34f)), Shade(c, -0.55f));
}

void NoteStack(Painter& p, Color c, const std::string& label) {
    const Vec2 mid{75, 113};
    const float nw = 112, nh = 196;
    const float turns[] = {-7, 5, -3};
    for (int i = 0; i < 3; ++i) {
        const Vec2 at{mid.x + static_cast<float>(i - 1) * 3, mid.y + 6 - static_cast<float>(i) * 2};
        FillTurnedRoundRect(p, {at.x + 2, at.y + 4}, nw, nh, 11, turns[i], kPaperShadow);
        FillTurnedRoundRect(p, at, nw, nh, 11, turns[i], Shade(c, -0.2f + 0.06f * static_cast<float>(i)));
        FillTurnedRoundRect(p, at, nw - 16, nh - 16, 7, turns[i], Alpha(Shade(c, 0.25f), 0.6f));
    }
    p.Shadow(mid.x - nw * 0.5f, mid.y - nh * 0.5f + 3, nw, nh, 11, 4, kPaperShadow);
    Note(p, mid.x - nw * 0.5f, mid.y - nh * 0.5f - 6, nw, nh, c, label);
}

void Coin(Painter& p, float cx, float cy, float r, const CoinKind& k) {
    const Color face = Hex(k.face), rim = Hex(k.rim);
    p.FillCircle(cx + 1, cy + 3, r, Alpha(Color{0, 0, 0, 1}, 0.25f));
    p.FillCircle(cx, cy, r, rim);
    p.FillCircle(cx, cy - 1, r - 4, face);
    p.StrokeCircle(cx, cy - 1, r * 0.78f, 3, Shade(face, -0.18f));
    p.FillEllipse(cx - r * 0.42f, cy - r * 0.5f, r * 0.2f, r * 0.11f, Alpha(Color::White(), 0.65f));
}

// Coins seen edge-on in three short stacks, the top one face up.
void CoinPile(Painter& p, const CoinKind& k) {
    const Color face = Hex(k.face), rim = Hex(k.rim);
    const float rx = 16.0f + static_cast<float>(k.diameter) * 0.14f, ry = rx * 0.38f;
    const float xs[3] = {65 - rx * 1.25f, 65 + rx * 1.25f, 65};
    const float bases[3] = {108, 108, 122};
    const int counts[3] = {4, 3, 5};
    for (int s = 0; s < 3; ++s) {
        const float x = xs[s];
        p.FillEllipse(x + 2, bases[s] + 4, rx, ry, Alpha(Color{0, 0, 0, 1}, 0.3f));
        for (int i = 0; i < counts[s]; ++i) {
            const float y = bases[s] - static_cast<float>(i) * 9;
            p.FillEllipse(x, y, rx, ry, Shade(rim, -0.1f));
            p.FillRect(x - rx, y - 5, rx * 2, 5, rim);
            p.FillEllipse(x, y - 5, rx, ry, i + 1 == counts[s] ? face : Shade(face, -0.12f));
        }
        const float top = bases[s] - static_cast<float>(counts[s] - 1) * 9 - 5;
        p.FillEllipse(x, top, rx * 0.7f, ry * 0.62f, Shade(face, -0.15f));
        p.FillEllipse(x, top - 1, rx * 0.64f, ry * 0.52f, face);
        p.FillEllipse(x - rx * 0.35f, top - ry * 0.3f, rx * 0.18f, ry * 0.2f, Alpha(Color::White(), 0.6f));
    }
}

}  // namespace

// What an empty compartment shows: a faint dashed outline of the piece it holds.
void EmptyNote(Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    const Color c = Alpha(Palette::kCream, 0.4f);
    p.FillRoundRect(6, 6, w - 12, h - 12, 12, Alpha(Palette::kCream, 0.08f));
    p.StrokeRoundRect(6, 6, w - 12, h - 12, 12, 5, c);
    p.StrokeCircle(w * 0.5f, h * 0.5f, std::min(w, h) * 0.28f, 4, Alpha(Palette::kCream, 0.25f));
}

void EmptyCoin(Painter& p, float r) {
    const float c = static_cast<float>(p.width()) * 0.5f;
    for (float dx : {-r * 0.75f, r * 0.75f})
        p.StrokeCircle(c + dx, c + r * 0.35f, r * 0.8f, 4, Alpha(Palette::kCream, 0.22f));
    p.FillCircle(c, c - r * 0.2f, r, Alpha(Palette::kCream, 0.08f));
    p.StrokeCircle(c, c - r * 0.2f, r, 5, Alpha(Palette::kCream, 0.4f));
}

void RegisterMoney() {
    using Denominations::kBanknotes;
    using Denominations::kCount;
    for (int i = 0; i < kBanknotes; ++i) Add("drawer/empty_" + Denominations::Key(i), 95, 150, EmptyNote);
    for (int i = kBanknotes; i < kCount; ++i) {
        const float r = 18.0f + static_cast<float>(CoinOf(i).diameter) * 0.28f;
        Add("drawer/empty_" + Denominations::Key(i), 130, 130, [r](Painter& p) { EmptyCoin(p, r); });
    }
    for (int i = 0; i < kBanknotes; ++i) {
        const std::string label = MoneyLook::Of(i).face;
        const Color c = Hex(kNoteColour[i]);
        const int w = MoneyLook::Of(i).width, h = MoneyLook::Of(i).height;
        Add(MoneyLook::PieceSprite(i), w, h, [c](Painter& p) {
            p.Shadow(4, 7, 152, 70, 8, 4, kPaperShadow);
            Note(p, 4, 3, 152, 72, c, "");
        });
        Add(MoneyLook::PieceSprite(i) + "_stack", 150, 230, [c, label](Painter& p) { NoteStack(p, c, label); });
    }
    for (int i = kBanknotes; i < kCount; ++i) {
        const CoinKind k = CoinOf(i);
        Add(MoneyLook::PieceSprite(i), k.diameter, k.diameter, [k](Painter& p) {
            const float d = static_cast<float>(k.diameter);
            Coin(p, d * 0.5f, d * 0.5f - 1, d * 0.5f - 3, k);
        });
        Add(MoneyLook::PieceSprite(i) + "_pile", 130, 130, [k](Painter& p) { CoinPile(p, k); });
    }
}

}  // namespace ArtKit
