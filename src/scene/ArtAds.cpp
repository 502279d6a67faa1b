// The simulated ads' pictures: one warm poster per made-up sponsor, and the dot the countdown ring is
// made of.
#include <string>

#include "scene/ArtDraw.h"
#include "scene/ArtParts.h"
#include "scene/Glyphs.h"
#include "scene/Palette.h"

namespace ArtKit {

using namespace ArtDraw;

namespace {

// Each sponsor's poster colours: the backdrop and its sunburst.
const uint32_t kPosterBack[Glyphs::kSponsorCount] = {0xF3C98B, 0xA9D8C8, 0xF6B7A6, 0xF7D774};
const uint32_t kPosterRays[Glyphs::kSponsorCount] = {0xE9B170, 0x86C4B0, 0xEE9C88, 0xEFC24A};

void Poster(Painter& p, int i) {
    const float s = static_cast<float>(p.width());
    const Vec2 c{s / 2, s / 2};
    p.FillRoundRect(0, 0, s, s, 56, Hex(kPosterBack[i]));
    // A sunburst behind the product, cut to the rounded frame by its own radius.
    constexpr int kRays = 12;
    for (int r = 0; r < kRays; r += 2) {
        const float a0 = static_cast<float>(r) * 360.0f / kRays, a1 = a0 + 360.0f / kRays;
        FillPie(p, c, s * 0.48f, a0, a1, Hex(kPosterRays[i]));
    }
    Glow(p, c, s * 0.34f, Alpha(Color::White(), 0.55f));
    p.Emoji(Glyphs::kSponsors[i], s * 0.2f, s * 0.18f, s * 0.6f, s * 0.6f);
    Sparkle(p, {s * 0.2f, s * 0.22f}, s * 0.05f, Color::White());
    Sparkle(p, {s * 0.8f, s * 0.3f}, s * 0.035f, Color::White());
    Sparkle(p, {s * 0.76f, s * 0.8f}, s * 0.045f, Color::White());
}

}  // namespace

void RegisterAds() {
    for (int i = 0; i < Glyphs::kSponsorCount; ++i)
        Add("ad/sponsor_" + std::to_string(i), 440, 440, [i](Painter& p) { Poster(p, i); });
    Add("ad/tick", 32, 32, [](Painter& p) { p.FillCircle(16, 16, 14, Color::White()); });
}

}  // namespace ArtKit
