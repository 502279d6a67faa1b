#pragma once
// Breaks marked-up text into lines and each line into pieces that one font shapes in one
// direction, placed left to right in visual order. Pixels are the renderer's business.
#include <SDL2/SDL_ttf.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/CharClass.h"
#include "platform/Math.h"
#include "platform/TextStyle.h"
#include "platform/sdl/FontSet.h"

namespace qm {

struct TextPiece {
    std::string text;  // UTF-8 in logical order; the shaper reverses right-to-left pieces
    FontSet::Face face = FontSet::Face::Sans;
    CharClass::Script script = CharClass::Script::Common;
    bool rtl = false;
    Color color;
    int x = 0;  // left edge inside the line
    int width = 0;
    int height = 0;
};

struct TextLine {
    std::vector<TextPiece> pieces;  // left to right
    int width = 0;
};

class TextLayout {
public:
    explicit TextLayout(FontSet& fonts) : fonts_(fonts) {}

    // One line per paragraph of the text, more where wrapWidth forces breaks. Trailing spaces
    // of a line are dropped. The style must be valid (TextStyle::Problem).
    std::vector<TextLine> Lines(std::string_view text, const TextStyle& style);
    // The font that draws the piece, with the piece's direction and script set on it.
    TTF_Font* Prepare(const TextPiece& piece, int pixelSize, bool bold);

private:
    struct Paragraph;
    std::vector<TextPiece> Pieces(const Paragraph& para, size_t begin, size_t end, int& width);
    int Width(const Paragraph& para, size_t begin, size_t end);
    void Measure(TextPiece& piece);

    FontSet& fonts_;
    int size_ = 0;
    bool bold_ = false;
    std::unordered_map<std::string, SDL_Point> measured_;  // for one Lines() call
};

}  // namespace qm
