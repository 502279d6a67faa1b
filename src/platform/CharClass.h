#pragma once
// What the text layout needs to know about a code point: its writing system (to pick a font
// and a shaping script), whether it only decorates the character before it, and where a line
// may be broken.
#include <string_view>

namespace qm {

class CharClass {
public:
    enum class Script { Common, Latin, Arabic, Han, Emoji };

    static Script ScriptOf(char32_t cp);
    // Combining marks, joiners, variation selectors, emoji modifiers and tags: they are drawn
    // with the character before them and must never be split from it.
    static bool Attaches(char32_t cp);
    // Pictographs that are emoji unless a text variation selector follows.
    static bool DefaultEmoji(char32_t cp);
    // Symbols drawn as text unless U+FE0F follows.
    static bool EmojiCapable(char32_t cp);
    static bool IsSpace(char32_t cp);  // a breakable space (no-break spaces are not)
    // Characters a line may break between without a space: ideographs, kana, emoji.
    static bool BreaksFreely(char32_t cp);
    static bool NoBreakBefore(char32_t cp);  // closing punctuation, "！", "。" ...
    static bool NoBreakAfter(char32_t cp);   // opening brackets and quotes
    // A line may start at text[i] (i > 0).
    static bool CanBreakBefore(std::u32string_view text, size_t i);
    // ISO 15924 tag handed to the shaper.
    static const char* ScriptTag(Script s);
};

}  // namespace qm
