#pragma once
// The faces text is set in, opened once per pixel size, and the choice of face for each
// character: Latin in Noto Sans, Chinese in WenQuanYi Micro Hei, Arabic in Noto Sans Arabic,
// pictographs in Noto Color Emoji. Owning a FontSet keeps SDL_ttf initialised.
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/CharClass.h"

namespace qm {

class FontSet {
public:
    enum class Face : uint8_t { Sans, Cjk, Arabic, Emoji };
    static constexpr int kFaceCount = 4;
    // The colour emoji font holds a single bitmap strike; asking for it at any other size
    // still yields that strike, so it is opened there and its glyphs are scaled.
    static constexpr int kEmojiStrike = 109;

    struct Paths {
        std::string sans, sansBold, cjk, arabic, arabicBold, emoji;
        static Paths Default();
    };

    // Throws std::runtime_error when SDL_ttf cannot start or no face at all can be opened.
    // A missing face is logged once and characters fall through to the others.
    explicit FontSet(Paths paths = Paths::Default());
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    bool Available(Face face) const { return probe_[Index(face)] != nullptr; }
    bool Provides(Face face, char32_t cp);
    // nullptr when the face is unavailable. Emoji ignore pixelSize and bold.
    TTF_Font* Get(Face face, int pixelSize, bool bold);
    // Size of a glyph drawn for pixelSize relative to the size the face was opened at.
    static float Scale(Face face, int pixelSize);

    // Face for cp: its own script's face first, then the others in chain order. A neutral
    // character (space, digit, punctuation) keeps the previous character's text face when that
    // face has it, so "第1天" stays in one face. emojiPresentation/textPresentation reflect a
    // following U+FE0F/U+FE0E.
    Face Pick(char32_t cp, std::optional<Face> previous, bool emojiPresentation, bool textPresentation);

    // Face, weight and size combinations asked for so far (the coverage probes not counted).
    size_t OpenFonts() const { return sizes_.size(); }
    // Fonts open besides the coverage probes, which serve the regular weights.
    int OpenedFonts() const { return opened_; }

private:
    static constexpr int Index(Face f) { return static_cast<int>(f); }
    static bool IsText(Face f) { return f != Face::Emoji; }
    TTF_Font* Open(const std::string& path, int size);
    TTF_Font* Failed(uint32_t key, int face, int pixelSize);

    Paths paths_;
    TTF_Font* probe_[kFaceCount] = {};     // coverage queries; size does not matter for them
    bool syntheticBold_[kFaceCount] = {};  // no bold file: embolden the regular face
    struct Sized {
        TTF_Font* font = nullptr;
        int size = 0;  // the pixel size it is set to now
    };
    Sized sized_[2][kFaceCount] = {};  // regular (the probes), bold; emoji never
    int opened_ = 0;
    std::unordered_set<uint32_t> sizes_, failed_;
    std::unordered_map<char32_t, uint8_t> coverage_;  // two bits per face: known, provided
};

}  // namespace qm
