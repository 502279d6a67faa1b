#pragma once
// Unicode bidirectional ordering (FriBidi underneath) for lines that mix Arabic with digits,
// Latin or Chinese. Runs keep their characters in logical order: the shaper lays an odd-level
// run out right to left itself, so only the order of the runs changes here.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct BidiRun {
    std::string text;   // UTF-8, logical order
    size_t start = 0;   // logical index of the first code point
    size_t length = 0;  // in code points
    int level = 0;      // embedding level; odd means right to left
    bool Rtl() const { return (level & 1) != 0; }
};

class Bidi {
public:
    enum class Base { Auto, Ltr, Rtl };  // Auto: first strong character, left to right if none

    struct Paragraph {
        std::vector<uint32_t> types;  // bidi class of each code point
        std::vector<int> levels;      // resolved embedding level of each code point
        int baseLevel = 0;
    };

    static Paragraph Resolve(std::u32string_view text, Base base = Base::Auto);
    // The direction of the first strong character; Auto if there is none.
    static Base FirstStrong(std::u32string_view text);
    // Visual order of the line text[begin, end) of a resolved paragraph: entry k is the logical
    // index shown k-th from the left. Trailing whitespace goes back to the paragraph level
    // first; lineLevels (optional) receives the levels after that, indexed from begin.
    static std::vector<size_t> Reorder(const Paragraph& para, size_t begin, size_t end,
                                       std::vector<int>* lineLevels = nullptr);
    // One line (a paragraph of its own) split into level runs, listed left to right.
    static std::vector<BidiRun> VisualRuns(std::string_view utf8Line, Base base = Base::Auto);
};

}  // namespace qm
