/*
 * Classifies code points by fixed ranges, to choose a script and to find line breaks. ScriptOf
 * sorts a code point into one of five groups, with Latin as the fallback. CanBreakBefore combines
 * the space, attachment and punctuation tests into one answer for a position, and there the order
 * of the tests decides which rule wins. The results depend on the arguments alone, so calls need
 * no setup and share no state.
 */
#include "platform/CharClass.h"

namespace qm {

namespace {

constexpr bool In(char32_t cp, char32_t lo, char32_t hi) { return cp >= lo && cp <= hi; }

bool IsArabic(char32_t cp) {
    return In(cp, 0x0600, 0x06FF) || In(cp, 0x0750, 0x077F) || In(cp, 0x0870, 0x08FF) || In(cp, 0xFB50, 0xFDFF) ||
           In(cp, 0xFE70, 0xFEFF);
}

// Wider than ideographs: CJK punctuation, kana, Bopomofo, Hangul syllables and fullwidth forms
// count as well. BreaksFreely has its own list, without the Hangul syllables at U+AC00, so a range
// added here does not change line breaking.
bool IsHan(char32_t cp) {
    return In(cp, 0x2E80, 0x2FDF) || In(cp, 0x3000, 0x303F) || In(cp, 0x3040, 0x30FF) || In(cp, 0x3100, 0x312F) ||
           In(cp, 0x31A0, 0x31FF) || In(cp, 0x3200, 0x32FF) || In(cp, 0x3400, 0x4DBF) || In(cp, 0x4E00, 0x9FFF) ||
           In(cp, 0xAC00, 0xD7AF) || In(cp, 0xF900, 0xFAFF) || In(cp, 0xFE30, 0xFE4F) || In(cp, 0xFF00, 0xFFEF) ||
           In(cp, 0x20000, 0x3FFFF);
}

bool IsAsciiLetter(char32_t cp) { return In(cp, 'A', 'Z') || In(cp, 'a', 'z'); }

}  // namespace

bool CharClass::DefaultEmoji(char32_t cp) {
    // Regional indicators through the newest pictograph blocks; the enclosed alphanumerics
    // before them (U+1F100..1F1E5) are ordinary symbols.
    return In(cp, 0x1F000, 0x1F0FF) || In(cp, 0x1F1E6, 0x1FAFF);
}

// ScriptOf does not consult this: U+2764 comes out as Common there, and looking for a following
// U+FE0F is up to the caller.
bool CharClass::EmojiCapable(char32_t cp) {
    return In(cp, 0x2600, 0x27BF) || In(cp, 0x2B00, 0x2BFF) || In(cp, 0x2300, 0x23FF) || cp == 0x00A9 || cp == 0x00AE ||
           cp == 0x203C || cp == 0x2049 || cp == 0x2122 || cp == 0x2139 || In(cp, 0x2194, 0x21AA) ||
           In(cp, 0x2934, 0x2935) || In(cp, 0x25AA, 0x25FE);
}

// ScriptOf knows nothing of attachment: it calls U+0301 Latin and U+200D Common whatever precedes
// them. Code that wants a mark to share its base's font has to ask here too.
bool CharClass::Attaches(char32_t cp) {
    return In(cp, 0x0300, 0x036F) || In(cp, 0x1AB0, 0x1AFF) || In(cp, 0x1DC0, 0x1DFF) || In(cp, 0x20D0, 0x20FF) ||
           In(cp, 0xFE20, 0xFE2F) || In(cp, 0xFE00, 0xFE0F) || cp == 0x200C || cp == 0x200D ||
           In(cp, 0x1F3FB, 0x1F3FF) || In(cp, 0xE0020, 0xE007F) || In(cp, 0xE0100, 0xE01EF) || In(cp, 0x064B, 0x065F) ||
           cp == 0x0670;
}

CharClass::Script CharClass::ScriptOf(char32_t cp) {
    if (cp < 0x80) return IsAsciiLetter(cp) ? Script::Latin : Script::Common;
    if (IsArabic(cp)) {
        // Arabic-Indic digits and Arabic punctuation are still best drawn by the Arabic face.
        return Script::Arabic;
    }
    if (IsHan(cp)) {
        // Fullwidth digits and Latin letters are CJK typography too.
        return Script::Han;
    }
    if (DefaultEmoji(cp)) return Script::Emoji;
    if (In(cp, 0x00A0, 0x00BF) || cp == 0x00D7 || cp == 0x00F7 || In(cp, 0x2000, 0x2BFF) || In(cp, 0xFE00, 0xFE0F) ||
        In(cp, 0x1F100, 0x1F1E5) || In(cp, 0xE0000, 0xE01EF))
        return Script::Common;
    // Whatever no range has claimed ends up here, so a Cyrillic letter such as U+0416 is also
    // Latin.
    return Script::Latin;
}

// The gap at U+2007 is deliberate: figure space is a no-break space, as are U+00A0 and U+202F,
// which are absent too.
bool CharClass::IsSpace(char32_t cp) {
    return cp == 0x20 || cp == 0x09 || cp == 0x1680 || In(cp, 0x2000, 0x2006) || In(cp, 0x2008, 0x200A) ||
           cp == 0x205F || cp == 0x3000;
}

// Punctuation such as U+3002 is included, which is harmless because CanBreakBefore applies the
// NoBreak tests first. U+3000 is left out, being handled as a space.
bool CharClass::BreaksFreely(char32_t cp) {
    return In(cp, 0x2E80, 0x2FDF) || In(cp, 0x3040, 0x30FF) || In(cp, 0x3100, 0x312F) || In(cp, 0x31A0, 0x31FF) ||
           In(cp, 0x3200, 0x32FF) || In(cp, 0x3400, 0x4DBF) || In(cp, 0x4E00, 0x9FFF) || In(cp, 0xF900, 0xFAFF) ||
           In(cp, 0x20000, 0x3FFFF) || In(cp, 0xFF01, 0xFF60) || In(cp, 0x3001, 0x303F) || DefaultEmoji(cp);
}

bool CharClass::NoBreakBefore(char32_t cp) {
    switch (cp) {
        case '!':
        case '%':
        case ')':
        case ',':
        case '.':
        case ':':
        case ';':
        case '?':
        case ']':
        case '}':
        case 0x00BB:
        case 0x2019:
        case 0x201D:
        case 0x2026:
        case 0x203A:
        case 0x3001:
        case 0x3002:
        case 0x3009:
        case 0x300B:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x3015:
        case 0x3017:
        case 0x3019:
        case 0x301B:
        case 0x301E:
        case 0x301F:
        // The prolonged sound mark and the middle dot are not closing punctuation, but they too
        // stay with the kana before them.
        case 0x30FC:
        case 0x30FB:
        case 0xFF01:
        case 0xFF09:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF1F:
        case 0xFF3D:
        case 0xFF5D:
        case 0xFF05:
        // Arabic comma, semicolon, question mark and full stop.
        case 0x060C:
        case 0x061B:
        case 0x061F:
        case 0x06D4: return true;
        default: return false;
    }
}

bool CharClass::NoBreakAfter(char32_t cp) {
    switch (cp) {
        case '(':
        case '[':
        case '{':
        case 0x00AB:
        case 0x2018:
        case 0x201C:
        case 0x2039:
        case '$':
        case 0x3008:
        case 0x300A:
        case 0x300C:
        case 0x300E:
        case 0x3010:
        case 0x3014:
        case 0x3016:
        case 0x3018:
        case 0x301A:
        case 0x301D:
        case 0xFF08:
        case 0xFF3B:
        case 0xFF5B:
        case 0xFF04: return true;
        default: return false;
    }
}

bool CharClass::CanBreakBefore(std::u32string_view text, size_t i) {
    if (i == 0 || i >= text.size()) return false;
    const char32_t prev = text[i - 1];
    const char32_t cur = text[i];
    // Refusing a break before a space keeps a run of spaces whole: in "a", two spaces, "b", the
    // only break is at i = 3, before the "b".
    if (Attaches(cur) || IsSpace(cur)) return false;
    // A space run ends here: the spaces stay at the end of the previous line.
    if (IsSpace(prev)) return true;
    // A joiner binds the next character into its sequence; without this test, BreaksFreely would
    // let a joined emoji be split.
    if (prev == 0x200D) return false;
    // Tested after spaces, so a space still allows a break before a closing mark, and ahead of the
    // permission below, so an ideograph never parts from the full stop that follows it.
    if (NoBreakBefore(cur) || NoBreakAfter(prev)) return false;
    // One free side is enough: U+4E2D followed by "a" may be split, "ab" may not.
    return BreaksFreely(prev) || BreaksFreely(cur);
}

const char* CharClass::ScriptTag(Script s) {
    switch (s) {
        case Script::Arabic: return "Arab";
        case Script::Han: return "Hani";
        case Script::Latin: return "Latn";
        // Both fall through to Zyyy, the ISO 15924 code for common script.
        case Script::Emoji:
        case Script::Common: break;
    }
    return "Zyyy";
}

}  // namespace qm
