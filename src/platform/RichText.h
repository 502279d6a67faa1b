#pragma once
// Marked-up display text: <color=#RRGGBB> (or #RRGGBBAA) ... </color> spans, which may nest,
// and line breaks on "\r\n", "\n" or a lone "\r". Anything else that looks like a tag,
// including a malformed colour or a stray </color>, is ordinary text and shows as typed.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace qm {

struct RichRun {
    std::string text;  // UTF-8, malformed bytes already replaced by U+FFFD
    Color color;
    bool operator==(const RichRun&) const = default;
};

struct RichLine {
    std::vector<RichRun> runs;  // adjacent runs always differ in colour; no run is empty
    std::string Text() const;
    bool operator==(const RichLine&) const = default;
};

class RichText {
public:
    // Always at least one line; a text ending in a break ends with an empty line.
    static std::vector<RichLine> Parse(std::string_view text, Color base);
    // The text a player reads, without markup, lines joined by "\n".
    static std::string Plain(std::string_view text);
};

}  // namespace qm
