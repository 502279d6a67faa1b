/*
 * Splits marked-up text into lines of coloured runs. Parse scans once, remembering where the
 * pending plain stretch began, and hands that stretch to Builder before a tag or line break
 * changes Builder's state. Builder paints text with the top of a colour stack, so tags nest.
 * Anything that isn't a complete, known tag stays in the text, and Plain reuses the same parse to
 * drop the markup.
 */
#include "platform/RichText.h"

#include "platform/Utf8.h"

namespace qm {

namespace {

constexpr std::string_view kOpen = "<color=#";
constexpr std::string_view kClose = "</color>";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads "<color=#RRGGBB>" or "<color=#RRGGBBAA>" at text[i]; returns the tag's length or 0.
size_t ReadOpenTag(std::string_view text, size_t i, Color& out) {
    if (text.substr(i, kOpen.size()) != kOpen) return 0;
    const size_t digits = i + kOpen.size();
    // The count may reach nine so that an overlong digit run fails the check below instead of
    // passing as eight.
    size_t n = 0;
    while (digits + n < text.size() && HexValue(text[digits + n]) >= 0 && n < 9) ++n;
    if ((n != 6 && n != 8) || digits + n >= text.size() || text[digits + n] != '>') return 0;
    // Alpha stays 1 when only six digits are given.
    float channel[4] = {1, 1, 1, 1};
    for (size_t k = 0; k < n / 2; ++k) {
        const int v = HexValue(text[digits + 2 * k]) * 16 + HexValue(text[digits + 2 * k + 1]);
        channel[k] = static_cast<float>(v) / 255.0f;
    }
    out = {channel[0], channel[1], channel[2], channel[3]};
    // For six digits: 8 for the opening part, 6 digits and the '>' make 15.
    return kOpen.size() + n + 1;
}

class Builder {
public:
    // The base colour sits at the bottom of the stack and one line always exists, so both back()
    // calls in Text are valid.
    explicit Builder(Color base) : colors_{base} { lines_.emplace_back(); }

    void Text(std::string_view bytes) {
        if (bytes.empty()) return;
        auto& runs = lines_.back().runs;
        // A new run starts only when the colour differs, so neighbouring stretches of equal colour
        // merge.
        if (runs.empty() || !(runs.back().color == colors_.back())) runs.push_back({"", colors_.back()});
        runs.back().text += bytes;
    }
    // The colour stack is left alone, so an open colour carries on to the next line.
    void Break() { lines_.emplace_back(); }
    void Push(Color c) { colors_.push_back(c); }
    bool Pop() {
        if (colors_.size() <= 1) return false;
        colors_.pop_back();
        return true;
    }
    std::vector<RichLine> Finish() {
        // Validating per run (not per byte range of the input) keeps a multi-byte
        // character that a tag happened to split from turning into two characters.
        for (auto& line : lines_)
            for (auto& run : line.runs) run.text = Utf8::Sanitize(run.text);
        // Moves the lines out, so call this once, as the last step.
        return std::move(lines_);
    }

private:
    std::vector<Color> colors_;
    std::vector<RichLine> lines_;
};

}  // namespace

std::string RichLine::Text() const {
    std::string out;
    for (const auto& run : runs) out += run.text;
    return out;
}

std::vector<RichLine> RichText::Parse(std::string_view text, Color base) {
    Builder b(base);
    size_t plainStart = 0;
    size_t i = 0;
    auto flush = [&](size_t end) { b.Text(text.substr(plainStart, end - plainStart)); };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            flush(i);
            // "\r\n" counts as one break, while a lone '\r' or '\n' is a break of its own.
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            b.Break();
            plainStart = i;
            continue;
        }
        if (c == '<') {
            Color color;
            if (const size_t len = ReadOpenTag(text, i, color)) {
                flush(i);
                b.Push(color);
                i += len;
                plainStart = i;
                continue;
            }
            if (text.substr(i, kClose.size()) == kClose) {
                // Must come before Pop, or the text inside the tag would take the outer colour.
                flush(i);
                if (b.Pop()) {
                    i += kClose.size();
                    plainStart = i;
                    continue;
                }
                // Nothing open: the tag is shown as typed.
                plainStart = i;
            }
        }
        ++i;
    }
    // Emits what follows the last tag or break; colours still open at the end need no closing tag.
    flush(i);
    return b.Finish();
}

std::string RichText::Plain(std::string_view text) {
    std::string out;
    bool first = true;
    // The base colour doesn't matter here, as only the characters are kept.
    for (const auto& line : Parse(text, Color::White())) {
        if (!first) out += '\n';
        first = false;
        out += line.Text();
    }
    return out;
}

}  // namespace qm
