/*
 * Turns a styled string into one ARGB surface and remembers the result under its text and style.
 * Render and RenderOnce look in the index first; on a miss both check the style and call Draw, but
 * only Render hands the block to Store. Draw takes lines of pieces from the layout, renders each
 * piece to its own surface, measures where its ink lies and then composites them all into one
 * block. The cache is a list in order of recent use plus a hash index of iterators into it, so the
 * two, together with stats_.bytes, must change in step.
 */
#include "platform/sdl/TextRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "platform/Utf8.h"

namespace qm {

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Throws instead of returning null, so callers use the result unchecked. Resample and Composite
// rely on the cleared pixels: whatever they skip stays fully transparent.
SurfacePtr MakeSurface(int w, int h) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    if (!s) throw std::runtime_error(std::string("TextRenderer: surface allocation failed: ") + SDL_GetError());
    for (int y = 0; y < h; ++y) std::memset(static_cast<uint8_t*>(s->pixels) + y * s->pitch, 0, size_t(w) * 4);
    return s;
}

// The pitch counts bytes and may exceed w * 4, so the offset is added before the cast to pixels.
// The surface must be 32 bits per pixel and y inside it.
uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}

// Clamped before scaling so that an out-of-range colour cannot wrap in the cast; 0.5 gives 127.5,
// which rounds to 128.
uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

bool RowHasInk(SDL_Surface* s, int y) {
    const uint32_t* row = Row(s, y);
    for (int x = 0; x < s->w; ++x)
        if (row[x] >> 24) return true;
    return false;
}

// SDL_ttf grows a surface past the font's height when a glyph reaches outside it, and shifts
// the baseline down by whatever sticks out above. Which side grew is read from the ink; if
// both did, the glyph boxes say how much went above.
int TopOverhang(SDL_Surface* s, TTF_Font* font, std::u32string_view text) {
    const int extra = s->h - TTF_FontHeight(font);
    if (extra <= 0) return 0;
    const bool top = RowHasInk(s, 0);
    const bool bottom = RowHasInk(s, s->h - 1);
    // With no ink in the first row the growth all went below, and the baseline has not moved.
    if (!top) return 0;
    if (!bottom) return extra;
    // maxy is measured up from the baseline. With a font height of 40, an ascent of 30 and a
    // surface 48 tall, extra is 8; a highest glyph of 35 puts 5 of those rows above. The clamp
    // keeps the answer within the real growth.
    int highest = 0;
    for (char32_t cp : text) {
        int minx, maxx, miny, maxy, advance;
        if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) == 0)
            highest = std::max(highest, maxy);
    }
    return std::clamp(highest - TTF_FontAscent(font), 0, extra);
}

// Area-weighted resampling in premultiplied alpha, so shrinking the emoji strike keeps its
// edges clean instead of aliasing or picking up dark fringes.
SurfacePtr Resample(SDL_Surface* src, int w, int h) {
    SurfacePtr dst = MakeSurface(w, h);
    // Each target pixel covers sx by sy source pixels. Shrinking 100 columns to 40 gives sx = 2.5,
    // so target column 1 spans 2.5 to 5 and weighs source column 2 by 0.5 and columns 3 and 4 by
    // 1. Both w and h divide here and must be at least 1.
    const double sx = static_cast<double>(src->w) / w;
    const double sy = static_cast<double>(src->h) / h;
    for (int y = 0; y < h; ++y) {
        const double y0 = y * sy, y1 = (y + 1) * sy;
        uint32_t* out = Row(dst.get(), y);
        for (int x = 0; x < w; ++x) {
            const double x0 = x * sx, x1 = (x + 1) * sx;
            double a = 0, r = 0, g = 0, b = 0, area = 0;
            for (int yy = static_cast<int>(y0); yy < std::min<double>(y1, src->h); ++yy) {
                const double wy = std::min<double>(yy + 1, y1) - std::max<double>(yy, y0);
                const uint32_t* in = Row(src, yy);
                for (int xx = static_cast<int>(x0); xx < std::min<double>(x1, src->w); ++xx) {
                    const double wgt = wy * (std::min<double>(xx + 1, x1) - std::max<double>(xx, x0));
                    const uint32_t p = in[xx];
                    const double pa = (p >> 24) / 255.0;
                    a += wgt * pa;
                    // Weighting colour by alpha keeps the hidden colour of transparent pixels out
                    // of the mean; dividing by a below turns the sum back into straight alpha.
                    r += wgt * pa * ((p >> 16) & 0xFF);
                    g += wgt * pa * ((p >> 8) & 0xFF);
                    b += wgt * pa * (p & 0xFF);
                    area += wgt;
                }
            }
            // Leaves the pixel transparent and avoids dividing by zero.
            if (area <= 0 || a <= 0) continue;
            const auto A = static_cast<uint32_t>(std::lround(std::min(1.0, a / area) * 255.0));
            auto c = [&](double v) { return static_cast<uint32_t>(std::clamp(std::lround(v / a), 0L, 255L)); };
            out[x] = (A << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
        }
    }
    return dst;
}

// Straight-alpha "over" of src onto dst at (dx, dy), with src's alpha scaled by alpha.
void Composite(SDL_Surface* dst, SDL_Surface* src, int dx, int dy, float alpha) {
    const auto mul = static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
    if (mul == 0) return;
    // Starting at -dx and -dy clips a source that begins outside the target: with dx = -3 the
    // first column read is 3, and it lands on column 0.
    for (int y = std::max(0, -dy); y < src->h && y + dy < dst->h; ++y) {
        const uint32_t* in = Row(src, y);
        uint32_t* out = Row(dst, y + dy);
        for (int x = std::max(0, -dx); x < src->w && x + dx < dst->w; ++x) {
            const uint32_t s = in[x];
            const uint32_t sa = ((s >> 24) * mul + 127) / 255;
            if (sa == 0) continue;
            uint32_t& d = out[x + dx];
            const uint32_t da = d >> 24;
            // An opaque source or an empty target needs no mixing, so the source colour is kept
            // exactly.
            if (sa == 255 || da == 0) {
                d = (sa << 24) | (s & 0xFFFFFF);
                continue;
            }
            // Everything in 0..255*255 fixed point.
            const uint32_t dw = da * (255 - sa);
            // Half-covering ink over an opaque pixel: sa = 128 and da = 255 give dw = 32385 and oa
            // = 65025, which comes back as alpha 255.
            const uint32_t oa = sa * 255 + dw;
            auto mix = [&](int shift) {
                const uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
                return ((sc * sa * 255 + dc * dw + oa / 2) / oa) << shift;
            };
            // mix reads d by reference, so all three channels have to be computed before d is
            // overwritten, as this single expression does.
            d = (((oa + 127) / 255) << 24) | mix(16) | mix(8) | mix(0);
        }
    }
}

// One rendered piece, measured after any scaling. A null surface means the piece has nothing to
// composite.
struct Drawn {
    SurfacePtr surface{nullptr, SDL_FreeSurface};
    int baseline = 0;               // from the surface's top
    int inkTop = 0, inkBottom = 0;  // rows that hold ink, [inkTop, inkBottom)
};

}  // namespace

// Members are built in the order the class declares them, so fonts_ has to stay ahead of layout_,
// which is built from it.
TextRenderer::TextRenderer(FontSet::Paths paths, Limits limits)
    : fonts_(std::move(paths)), layout_(fonts_), limits_(limits) {}

std::vector<TextLine> TextRenderer::Layout(const std::string& text, const TextStyle& style) {
    if (const char* problem = style.Problem()) throw std::invalid_argument(std::string("TextRenderer: ") + problem);
    return layout_.Lines(text, style);
}

TextBlock TextRenderer::Render(const std::string& text, const TextStyle& style) {
    if (auto it = index_.find(KeyRef{text, style}); it != index_.end()) {
        // Moving the node by splice keeps the iterator held in index_ valid.
        lru_.splice(lru_.begin(), lru_, it->second);
        ++stats_.hits;
        return it->second->second;
    }
    // Checked only on a miss, because a stored block's style has already passed. A throw here or
    // in Draw comes before the counter and Store, so a failed text leaves no trace.
    if (const char* problem = style.Problem()) throw std::invalid_argument(std::string("TextRenderer: ") + problem);
    TextBlock block = Draw(text, style);
    ++stats_.renders;
    Store(text, style, block);
    return block;
}

// A hit here does not move the entry to the front, so it does not protect the block from eviction.
TextBlock TextRenderer::RenderOnce(const std::string& text, const TextStyle& style) {
    if (auto it = index_.find(KeyRef{text, style}); it != index_.end()) {
        ++stats_.hits;
        return it->second->second;
    }
    if (const char* problem = style.Problem()) throw std::invalid_argument(std::string("TextRenderer: ") + problem);
    ++stats_.renders;
    return Draw(text, style);
}

TextBlock TextRenderer::Draw(const std::string& text, const TextStyle& style) {
    const std::vector<TextLine> lines = layout_.Lines(text, style);

    // Vertical rhythm comes from the Latin face so that every language gets the same line
    // pitch; taller faces only make the block taller where their glyphs need it.
    TTF_Font* primary = nullptr;
    // The first face that opens sets the metrics. Emoji is the last resort, and primaryScale must
    // be worked out before that fallback fills in primary.
    for (auto face : {FontSet::Face::Sans, FontSet::Face::Cjk, FontSet::Face::Arabic})
        if ((primary = fonts_.Get(face, style.pixelSize, style.bold))) break;
    const float primaryScale = primary ? 1.0f : FontSet::Scale(FontSet::Face::Emoji, style.pixelSize);
    if (!primary) primary = fonts_.Get(FontSet::Face::Emoji, style.pixelSize, false);
    if (!primary) throw std::runtime_error("TextRenderer: no font opens at " + std::to_string(style.pixelSize) + " px");
    const int ascent = static_cast<int>(std::lround(TTF_FontAscent(primary) * primaryScale));
    // SDL_ttf reports the descent as a negative number, hence the sign change.
    const int descent = static_cast<int>(std::lround(-TTF_FontDescent(primary) * primaryScale));
    const int pitch = static_cast<int>(std::lround(TTF_FontLineSkip(primary) * primaryScale * style.lineSpacing));

    int width = 0;
    for (const TextLine& line : lines) width = std::max(width, line.width);
    const int64_t nominal = int64_t{ascent} + descent + static_cast<int64_t>(lines.size() - 1) * pitch;
    if (width > kMaxBlockSide || nominal > kMaxBlockSide)
        throw std::length_error("TextRenderer: text block of " + std::to_string(width) + " x " +
                                std::to_string(nominal) + " pixels is over " + std::to_string(kMaxBlockSide));

    std::vector<std::vector<Drawn>> drawn(lines.size());
    // These bounds only move outwards, so the block never gets shorter than its nominal height.
    int top = 0;
    int bottom = static_cast<int>(nominal);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int baseline = ascent + static_cast<int>(i) * pitch;
        for (const TextPiece& piece : lines[i].pieces) {
            Drawn d;
            const bool blank = std::all_of(piece.text.begin(), piece.text.end(), [](char c) { return c == ' '; });
            TTF_Font* font = blank ? nullptr : layout_.Prepare(piece, style.pixelSize, style.bold);
            if (font) {
                // Alpha stays at 255 because the piece's own alpha is applied in Composite;
                // setting it here too would fade the text twice.
                const SDL_Color fg{Channel(piece.color.r), Channel(piece.color.g), Channel(piece.color.b), 255};
                SDL_Surface* raw = TTF_RenderUTF8_Blended(font, piece.text.c_str(), fg);
                // Row, RowHasInk and Composite read ARGB8888 pixels. The source is freed even if
                // the conversion fails, and a null result then ends in the log branch below.
                if (raw && raw->format->format != SDL_PIXELFORMAT_ARGB8888) {
                    SDL_Surface* converted = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
                    SDL_FreeSurface(raw);
                    raw = converted;
                }
                if (raw) {
                    d.surface.reset(raw);
                    // Measured before scaling, since TopOverhang compares the surface with the
                    // font's unscaled height.
                    const int overhang = TopOverhang(raw, font, Utf8::Decode(piece.text));
                    d.baseline = overhang + TTF_FontAscent(font);
                    const float scale = FontSet::Scale(piece.face, style.pixelSize);
                    if (scale != 1.0f) {
                        const auto w = static_cast<int>(std::lround(static_cast<float>(raw->w) * scale));
                        const auto h = static_cast<int>(std::lround(static_cast<float>(raw->h) * scale));
                        // d.surface already owns raw, and the assignment frees it only after
                        // Resample has finished reading.
                        d.surface = Resample(raw, std::max(1, w), std::max(1, h));
                        d.baseline = static_cast<int>(std::lround(d.baseline * scale));
                    }
                    // Only ink widens the block: the Arabic face's tall line box would otherwise
                    // push Arabic text down inside boxes that Latin text fills evenly.
                    while (d.inkTop < d.surface->h && !RowHasInk(d.surface.get(), d.inkTop)) ++d.inkTop;
                    d.inkBottom = d.surface->h;
                    while (d.inkBottom > d.inkTop && !RowHasInk(d.surface.get(), d.inkBottom - 1)) --d.inkBottom;
                    if (d.inkTop == d.inkBottom) {
                        d.surface.reset();
                    } else {
                        // With a line baseline of 30, a piece baseline of 36 and ink from row 0,
                        // top becomes -6 and the block gains six rows above.
                        top = std::min(top, baseline - d.baseline + d.inkTop);
                        bottom = std::max(bottom, baseline - d.baseline + d.inkBottom);
                    }
                } else {
                    SDL_Log("TextRenderer: could not draw \"%s\": %s", piece.text.c_str(), TTF_GetError());
                }
            }
            // Pushed even when empty, so that drawn[i][k] keeps matching pieces[k].
            drawn[i].push_back(std::move(d));
        }
    }
    const int height = bottom - top;
    // Checked again because ink may have pushed the height past the nominal one.
    if (height > kMaxBlockSide)
        throw std::length_error("TextRenderer: text block is " + std::to_string(height) + " pixels tall, over " +
                                std::to_string(kMaxBlockSide));

    TextBlock block;
    block.width = width;
    block.height = height;
    const bool anyInk = std::any_of(drawn.begin(), drawn.end(), [](const std::vector<Drawn>& line) {
        return std::any_of(line.begin(), line.end(), [](const Drawn& d) { return d.surface != nullptr; });
    });
    if (width == 0 || height <= 0 || !anyInk) return block;

    SurfacePtr out = MakeSurface(width, height);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Never negative, as width is the widest line's.
        const int free = width - lines[i].width;
        const int x0 = style.align == TextStyle::Align::Left     ? 0
                       : style.align == TextStyle::Align::Center ? free / 2
                                                                 : free;
        // Subtracting top moves the highest row to 0: with top at -6, a baseline of 30 becomes 36.
        const int baseline = ascent + static_cast<int>(i) * pitch - top;
        for (size_t k = 0; k < lines[i].pieces.size(); ++k) {
            const Drawn& d = drawn[i][k];
            if (!d.surface) continue;
            Composite(out.get(), d.surface.get(), x0 + lines[i].pieces[k].x, baseline - d.baseline,
                      lines[i].pieces[k].color.a);
        }
    }
    SDL_SetSurfaceBlendMode(out.get(), SDL_BLENDMODE_BLEND);
    block.surface = std::shared_ptr<SDL_Surface>(out.release(), SDL_FreeSurface);
    return block;
}

// Four bytes a pixel, without row padding. A block with no surface counts as 0, so only maxEntries
// limits those.
size_t TextRenderer::Bytes(const TextBlock& block) {
    return block.surface ? static_cast<size_t>(block.width) * static_cast<size_t>(block.height) * 4 : 0;
}

// The key must not be cached yet, which the failed lookup in Render ensures; a second list node
// for it would have no index entry.
void TextRenderer::Store(const std::string& text, const TextStyle& style, const TextBlock& block) {
    const size_t bytes = Bytes(block);
    // A block larger than the whole budget is not kept, rather than emptying the cache for it.
    if (bytes > limits_.maxBytes || limits_.maxEntries == 0) return;
    // Drops the least recently used entries until both limits hold. With a budget of 8 MiB and a
    // new block of 2 MiB, at most 6 MiB may remain.
    while (!lru_.empty() && (lru_.size() >= limits_.maxEntries || stats_.bytes + bytes > limits_.maxBytes)) {
        const Entry& old = lru_.back();
        stats_.bytes -= Bytes(old.second);
        // old refers into the list node, so the index entry goes before the node does.
        index_.erase(old.first);
        lru_.pop_back();
    }
    lru_.push_front({Key{text, style}, block});
    index_.emplace(lru_.front().first, lru_.begin());
    stats_.bytes += bytes;
}

TextStats TextRenderer::Stats() const {
    TextStats s = stats_;
    // Read from the list, so Store and eviction need not keep a count.
    s.entries = lru_.size();
    return s;
}

// bytes stays, because it describes what is still held and eviction depends on it.
void TextRenderer::ResetStats() {
    stats_.renders = 0;
    stats_.hits = 0;
}

// The hit and render counts survive. Surfaces that callers still hold live on through their shared
// pointers.
void TextRenderer::Clear() {
    index_.clear();
    lru_.clear();
    stats_.bytes = 0;
}

}  // namespace qm
