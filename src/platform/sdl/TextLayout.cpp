/*
 * Turns marked-up text into lines of pieces in visual order. Lines parses the markup into
 * paragraphs, settles one base direction for the block, then gives each code point a font face and
 * a script and resolves the bidirectional levels. After that it breaks greedily, asking Width how
 * far a line may run, and Pieces builds the final line. Width goes through Pieces too, so a line
 * is judged by the same shaped pieces it is returned with. size_, bold_ and measured_ belong to
 * the running Lines call, which sets them before anything is measured.
 */
#include "platform/sdl/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/Bidi.h"
#include "platform/RichText.h"
#include "platform/Utf8.h"

namespace qm {

// cps, color, face and script run in parallel, one element per code point, and bidi refers to the
// same indices, so cps must not change once the others are filled.
struct TextLayout::Paragraph {
    std::u32string cps;
    std::vector<uint16_t> color;  // index into palette
    std::vector<FontSet::Face> face;
    std::vector<CharClass::Script> script;  // neutrals take the script of the text around them
    std::vector<Color> palette;
    Bidi::Paragraph bidi;
};

namespace {

bool Hidden(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

uint16_t PaletteIndex(std::vector<Color>& palette, Color c) {
    for (size_t i = 0; i < palette.size(); ++i)
        if (palette[i] == c) return static_cast<uint16_t>(i);
    palette.push_back(c);
    return static_cast<uint16_t>(palette.size() - 1);
}

// A line may end before text[i] even without a break opportunity only if that does not cut
// a character from its marks or an emoji sequence.
bool ClusterBoundary(std::u32string_view text, size_t i) {
    // i must be at least 1, since text[i - 1] is read. 0x200D is the zero width joiner that ties
    // emoji together.
    return i >= text.size() || (!CharClass::Attaches(text[i]) && text[i - 1] != 0x200D);
}

bool Isolate(char32_t c) { return c >= 0x2066 && c <= 0x2069; }

bool Digit(char32_t c) { return c >= '0' && c <= '9'; }

bool RightToLeftLetter(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// Among right-to-left words an amount such as "$5", "+20%" or "$27.85" is read as one left-to-right
// unit; without isolating it the sign would go to the digits' other side. Returns the ranges
// [begin, end) of such amounts.
std::vector<std::pair<size_t, size_t>> Amounts(const std::u32string& cps, bool rightToLeft) {
    std::vector<std::pair<size_t, size_t>> out;
    // With nothing right-to-left around, the signs stay in place by themselves and the text is
    // left as it is.
    if (!rightToLeft && std::none_of(cps.begin(), cps.end(), RightToLeftLetter)) return out;
    for (size_t i = 0; i < cps.size();) {
        size_t b = i, j = i;
        if (cps[j] == '+' || cps[j] == '-') ++j;
        const bool dollar = j < cps.size() && cps[j] == '$';
        if (dollar) ++j;
        const size_t digits = j;
        // A point or comma counts only between digits, so in "$27.85." the last point stays
        // outside.
        while (j < cps.size() && (Digit(cps[j]) || ((cps[j] == '.' || cps[j] == ',') && j > digits &&
                                                    j + 1 < cps.size() && Digit(cps[j + 1]))))
            ++j;
        // No digits here: go on just one character after the start, so that "+-5%" still finds
        // "-5%".
        if (j == digits) {
            i = b + 1;
            continue;
        }
        const bool percent = j < cps.size() && cps[j] == '%';
        if (percent) ++j;
        // A bare number is passed over as a whole. "$27.85" starting at index 3 is stored as {3,
        // 9}.
        if (dollar || percent) out.push_back({b, j});
        i = j;
    }
    return out;
}

}  // namespace

TTF_Font* TextLayout::Prepare(const TextPiece& piece, int pixelSize, bool bold) {
    TTF_Font* font = fonts_.Get(piece.face, pixelSize, bold);
    if (!font) return nullptr;
    // Direction and script are settings of the TTF_Font that stay until changed, so they are set
    // again for each piece.
    TTF_SetFontDirection(font, piece.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, CharClass::ScriptTag(piece.script));
    return font;
}

void TextLayout::Measure(TextPiece& piece) {
    // Breaking measures the same text again and again, so sizes are kept by face, direction,
    // script and text. Size and weight are missing from the key because Lines empties the map when
    // it sets them.
    std::string key;
    key.reserve(piece.text.size() + 4);
    key.push_back(static_cast<char>('0' + static_cast<int>(piece.face)));
    key.push_back(piece.rtl ? 'r' : 'l');
    key.push_back(static_cast<char>('0' + static_cast<int>(piece.script)));
    key += piece.text;
    if (auto it = measured_.find(key); it != measured_.end()) {
        piece.width = it->second.x;
        piece.height = it->second.y;
        return;
    }
    int w = 0, h = 0;
    if (TTF_Font* font = Prepare(piece, size_, bold_)) {
        if (TTF_SizeUTF8(font, piece.text.c_str(), &w, &h) != 0) w = h = 0;
    }
    const float scale = FontSet::Scale(piece.face, size_);
    piece.width = static_cast<int>(std::lround(static_cast<float>(w) * scale));
    piece.height = static_cast<int>(std::lround(static_cast<float>(h) * scale));
    measured_.emplace(std::move(key), SDL_Point{piece.width, piece.height});
}

std::vector<TextPiece> TextLayout::Pieces(const Paragraph& para, size_t begin, size_t end, int& width) {
    width = 0;
    std::vector<TextPiece> pieces;
    if (begin >= end) return pieces;
    std::vector<int> levels;
    const std::vector<size_t> order = Bidi::Reorder(para.bidi, begin, end, &levels);
    auto level = [&](size_t i) { return levels[i - begin]; };

    // lo and hi bound the current run by logical index, while the loop walks in visual order.
    size_t lo = order[0], hi = order[0];
    auto close = [&]() {
        TextPiece p;
        std::u32string run(std::u32string_view(para.cps).substr(lo, hi - lo + 1));
        std::erase_if(run, Isolate);  // they order the runs; there is nothing of them to draw
        if (run.empty()) return;
        p.text = Utf8::Encode(run);
        p.face = para.face[lo];
        p.rtl = (level(lo) & 1) != 0;
        p.color = para.palette[para.color[lo]];
        p.script = p.face == FontSet::Face::Emoji ? CharClass::Script::Emoji : CharClass::Script::Common;
        for (size_t i = lo; i <= hi && p.script == CharClass::Script::Common; ++i)
            p.script = CharClass::ScriptOf(para.cps[i]);
        Measure(p);
        p.x = width;
        // Added in 64 bits and capped, since overflow of an int is undefined and a wrapped width
        // would look as if it fitted.
        width = static_cast<int>(std::min<int64_t>(int64_t{width} + p.width, std::numeric_limits<int>::max()));
        pieces.push_back(std::move(p));
    };
    for (size_t k = 1; k < order.size(); ++k) {
        const size_t i = order[k];
        const size_t prev = order[k - 1];
        const bool rtl = (level(prev) & 1) != 0;
        // A run must be contiguous in logical order too: at an odd level the visual order 5, 4, 3
        // is one run with lo = 3 and hi = 5, while a jump or a change of level, face, script or
        // colour starts a new piece.
        const bool continues = level(i) == level(prev) && para.face[i] == para.face[prev] &&
                               para.script[i] == para.script[prev] && para.color[i] == para.color[prev] &&
                               (rtl ? i + 1 == prev : prev + 1 == i);
        if (continues) {
            lo = std::min(lo, i);
            hi = std::max(hi, i);
            continue;
        }
        close();
        lo = hi = i;
    }
    close();
    return pieces;
}

// Trailing spaces do not count, so a word still fits when only the space after it would stick out.
int TextLayout::Width(const Paragraph& para, size_t begin, size_t end) {
    while (end > begin && CharClass::IsSpace(para.cps[end - 1])) --end;
    int width = 0;
    Pieces(para, begin, end, width);
    return width;
}

std::vector<TextLine> TextLayout::Lines(std::string_view text, const TextStyle& style) {
    size_ = style.pixelSize;
    bold_ = style.bold;
    measured_.clear();
    std::vector<TextLine> out;

    std::vector<Paragraph> paras;
    for (const RichLine& rich : RichText::Parse(text, style.color)) {
        Paragraph& para = paras.emplace_back();
        for (const RichRun& run : rich.runs) {
            const uint16_t color = PaletteIndex(para.palette, run.color);
            for (char32_t cp : Utf8::Decode(run.text)) {
                // Must come before Hidden, which would drop the tab as a control character.
                if (cp == '\t') cp = ' ';
                if (Hidden(cp)) continue;
                para.cps.push_back(cp);
                para.color.push_back(color);
            }
        }
    }
    // The whole block reads in the direction of its first strong letter, so a line of digits
    // under an Arabic line ("200!") is ordered as Arabic too.
    Bidi::Base base = Bidi::Base::Auto;
    for (const Paragraph& para : paras)
        if ((base = Bidi::FirstStrong(para.cps)) != Bidi::Base::Auto) break;
    const bool rightToLeft = base == Bidi::Base::Rtl;

    for (Paragraph& para : paras) {
        if (const auto amounts = Amounts(para.cps, rightToLeft); !amounts.empty()) {
            std::u32string cps;
            std::vector<uint16_t> color;
            size_t next = 0;
            for (size_t i = 0; i < para.cps.size(); ++i) {
                const bool opens = next < amounts.size() && amounts[next].first == i;
                // The marks are real elements of cps, so color grows along with it: "$5" turns
                // into four entries. face and script are sized afterwards.
                if (opens) cps.push_back(0x2066), color.push_back(para.color[i]);  // left-to-right isolate
                cps.push_back(para.cps[i]);
                color.push_back(para.color[i]);
                if (next < amounts.size() && amounts[next].second == i + 1) {
                    cps.push_back(0x2069), color.push_back(para.color[i]);  // pop directional isolate
                    ++next;
                }
            }
            para.cps = std::move(cps);
            para.color = std::move(color);
        }
        const size_t n = para.cps.size();
        para.face.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const char32_t cp = para.cps[i];
            // A mark takes the face of the character before it, so that one font shapes both.
            if (i > 0 && (CharClass::Attaches(cp) || Isolate(cp))) {
                para.face[i] = para.face[i - 1];
                continue;
            }
            const char32_t next = i + 1 < n ? para.cps[i + 1] : 0;
            para.face[i] =
                fonts_.Pick(cp, i > 0 ? std::optional(para.face[i - 1]) : std::nullopt, next == 0xFE0F, next == 0xFE0E);
        }
        para.script.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const auto own = CharClass::ScriptOf(para.cps[i]);
            const bool neutral = own == CharClass::Script::Common || CharClass::Attaches(para.cps[i]);
            para.script[i] = !neutral ? own : i > 0 ? para.script[i - 1] : CharClass::Script::Common;
        }
        for (size_t i = n; i-- > 1;)  // leading neutrals take the first strong script
            if (para.script[i - 1] == CharClass::Script::Common) para.script[i - 1] = para.script[i];
        para.bidi = Bidi::Resolve(para.cps, rightToLeft ? Bidi::Base::Rtl : Bidi::Base::Auto);

        size_t begin = 0;
        // Runs at least once, so an empty paragraph still gives an empty line.
        do {
            size_t end = n;
            if (style.wrapWidth > 0 && Width(para, begin, n) > style.wrapWidth) {
                end = 0;
                // With a wrap width of 100 and breaks at 6, 11 and 15 that measure 60, 95 and 130,
                // end becomes 11.
                for (size_t p = begin + 1; p < n; ++p) {
                    if (!CharClass::CanBreakBefore(para.cps, p)) continue;
                    if (Width(para, begin, p) > style.wrapWidth) break;
                    end = p;
                }
                // Real breaks lie after begin, so 0 can only mean that none fitted.
                if (end == 0) {
                    // A single word wider than the box: cut it where it stops fitting.
                    size_t p = begin + 1;
                    while (p < n && !ClusterBoundary(para.cps, p)) ++p;
                    // The first cluster is taken even if it is too wide; otherwise begin would
                    // stand still and the outer loop would not end.
                    end = p;
                    for (++p; p <= n; ++p) {
                        if (!ClusterBoundary(para.cps, p)) continue;
                        if (Width(para, begin, p) > style.wrapWidth) break;
                        end = p;
                    }
                }
            }
            // The spaces are left out of the line, yet begin moves on to end, so they do not open
            // the next one either.
            size_t visibleEnd = end;
            while (visibleEnd > begin && CharClass::IsSpace(para.cps[visibleEnd - 1])) --visibleEnd;
            TextLine line;
            line.pieces = Pieces(para, begin, visibleEnd, line.width);
            out.push_back(std::move(line));
            begin = end;
        } while (begin < n);
    }
    return out;
}

}  // namespace qm
