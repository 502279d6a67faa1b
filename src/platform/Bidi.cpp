/*
 * Turns text into display order with FriBidi, working on code points. Resolve gives each code
 * point a bidi class and an embedding level, Reorder uses these to order one line of that
 * paragraph, and VisualRuns chains both for a single UTF-8 line and groups the result into runs.
 * FriBidi's failure results and unusable lengths or ranges become exceptions.
 */
#include "platform/Bidi.h"

#include <fribidi.h>

#include <limits>
#include <stdexcept>

#include "platform/Utf8.h"

namespace qm {

// Resolve, FirstStrong and Reorder pass their buffers to FriBidi by reinterpret_cast instead of
// copying, which needs equal element sizes.
static_assert(sizeof(FriBidiCharType) == sizeof(uint32_t));
static_assert(sizeof(FriBidiChar) == sizeof(char32_t));

Bidi::Paragraph Bidi::Resolve(std::u32string_view text, Base base) {
    Paragraph p;
    p.baseLevel = base == Base::Rtl ? 1 : 0;
    // Empty text keeps the requested base level, with Auto counting as left to right.
    if (text.empty()) return p;
    if (text.size() > static_cast<size_t>(std::numeric_limits<FriBidiStrIndex>::max()))
        throw std::length_error("Bidi::Resolve: paragraph too long");
    const auto len = static_cast<FriBidiStrIndex>(text.size());
    const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data());

    p.types.resize(text.size());
    fribidi_get_bidi_types(chars, len, reinterpret_cast<FriBidiCharType*>(p.types.data()));
    std::vector<FriBidiBracketType> brackets(text.size());
    // Needs the bidi types filled in just above.
    fribidi_get_bracket_types(chars, len, reinterpret_cast<FriBidiCharType*>(p.types.data()), brackets.data());

    // Goes in as the requested direction and comes back as the resolved one, from which baseLevel
    // is then taken.
    FriBidiParType dir = base == Base::Ltr ? FRIBIDI_PAR_LTR : base == Base::Rtl ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_ON;
    std::vector<FriBidiLevel> levels(text.size());
    if (fribidi_get_par_embedding_levels_ex(reinterpret_cast<FriBidiCharType*>(p.types.data()), brackets.data(), len,
                                            &dir, levels.data()) == 0)
        throw std::runtime_error("Bidi::Resolve: FriBidi could not resolve the paragraph");
    p.baseLevel = FRIBIDI_IS_RTL(dir) ? 1 : 0;
    p.levels.assign(levels.begin(), levels.end());
    return p;
}

Bidi::Base Bidi::FirstStrong(std::u32string_view text) {
    if (text.empty()) return Base::Auto;
    if (text.size() > static_cast<size_t>(std::numeric_limits<FriBidiStrIndex>::max()))
        throw std::length_error("Bidi::FirstStrong: text too long");
    std::vector<FriBidiCharType> types(text.size());
    fribidi_get_bidi_types(reinterpret_cast<const FriBidiChar*>(text.data()), static_cast<FriBidiStrIndex>(text.size()),
                           types.data());
    const FriBidiParType dir = fribidi_get_par_direction(types.data(), static_cast<FriBidiStrIndex>(text.size()));
    return dir == FRIBIDI_PAR_RTL ? Base::Rtl : dir == FRIBIDI_PAR_LTR ? Base::Ltr : Base::Auto;
}

std::vector<size_t> Bidi::Reorder(const Paragraph& para, size_t begin, size_t end, std::vector<int>* lineLevels) {
    if (end > para.levels.size() || begin > end) throw std::out_of_range("Bidi::Reorder: line outside the paragraph");
    std::vector<size_t> order;
    if (lineLevels) lineLevels->clear();
    if (begin == end) return order;

    // FriBidi resets the levels of trailing whitespace in place, so it gets a copy; the paragraph
    // stays intact for its other lines.
    std::vector<FriBidiLevel> levels(para.levels.begin(), para.levels.end());
    std::vector<FriBidiStrIndex> map(levels.size());
    // Starts as the identity over the whole paragraph, since FriBidi permutes just the line's part
    // of it. For levels 0 1 1 the map 0 1 2 becomes 0 2 1.
    for (size_t i = 0; i < map.size(); ++i) map[i] = static_cast<FriBidiStrIndex>(i);
    // No flags: marks stay after their base, which is what the shaper expects.
    if (fribidi_reorder_line(0, reinterpret_cast<const FriBidiCharType*>(para.types.data()),
                             static_cast<FriBidiStrIndex>(end - begin), static_cast<FriBidiStrIndex>(begin),
                             para.baseLevel ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR, levels.data(), nullptr,
                             map.data()) == 0)
        throw std::runtime_error("Bidi::Reorder: FriBidi could not reorder the line");
    order.reserve(end - begin);
    for (size_t i = begin; i < end; ++i) order.push_back(static_cast<size_t>(map[i]));
    if (lineLevels)
        for (size_t i = begin; i < end; ++i) lineLevels->push_back(levels[i]);
    return order;
}

std::vector<BidiRun> Bidi::VisualRuns(std::string_view utf8Line, Base base) {
    const std::u32string text = Utf8::Decode(utf8Line);
    const Paragraph para = Resolve(text, base);
    std::vector<int> levels;
    // The line spans the whole paragraph, so levels can be indexed by logical position.
    const std::vector<size_t> order = Reorder(para, 0, text.size(), &levels);

    std::vector<BidiRun> runs;
    size_t lo = 0, hi = 0;  // logical range [lo, hi] of the run being built
    auto close = [&](int level) {
        runs.push_back({Utf8::Encode(std::u32string_view(text).substr(lo, hi - lo + 1)), lo, hi - lo + 1, level});
    };
    for (size_t k = 0; k < order.size(); ++k) {
        const size_t i = order[k];
        if (k > 0) {
            const size_t prev = order[k - 1];
            const int level = levels[prev];
            const bool rtl = (level & 1) != 0;
            // Inside a right-to-left run the logical index falls by one per step, otherwise it
            // rises by one. With levels 0 0 1 1 1 the order is 0 1 4 3 2, giving a run at start 0
            // of length 2 and one at start 2 of length 3.
            const bool continues = levels[i] == level && (rtl ? i + 1 == prev : prev + 1 == i);
            if (continues) {
                lo = std::min(lo, i);
                hi = std::max(hi, i);
                continue;
            }
            close(level);
        }
        lo = hi = i;
    }
    // The loop closes a run only when the next begins, so the last one is closed here.
    if (!order.empty()) close(levels[order.back()]);
    return runs;
}

}  // namespace qm
