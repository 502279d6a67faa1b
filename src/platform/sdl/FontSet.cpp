/*
 * Opens the four faces, works out which one holds a character, and hands out SDL_ttf fonts set to
 * a wanted size and weight. The constructor opens a probe font per face; Provides asks the probes
 * about coverage, Pick chooses a face from the answers, and Get returns the font for it. Fonts are
 * shared and resized in place, so a pointer from Get keeps its size only until the same face and
 * weight is asked for at another size. FontSet owns these fonts and callers must not close them.
 */
#include "platform/sdl/FontSet.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <stdexcept>

namespace qm {

namespace {

// In the order of Face, since the log lines index it by face number.
constexpr const char* kFaceNames[] = {"Noto Sans", "WenQuanYi Micro Hei", "Noto Sans Arabic", "Noto Color Emoji"};
constexpr int kProbeSize = 16;

// Tells whether the file opens, not whether it holds a usable font; Get handles a bold file that
// opens here but fails as a font.
bool Readable(const std::string& path) {
    if (path.empty()) return false;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

}  // namespace

FontSet::Paths FontSet::Paths::Default() {
    Paths p;
    p.sans = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
    p.sansBold = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
    p.cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    p.arabic = "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf";
    p.arabicBold = "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf";
    p.emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    return p;
}

FontSet::FontSet(Paths paths) : paths_(std::move(paths)) {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("FontSet: SDL_ttf failed to start: ") + TTF_GetError());
    const std::string* regular[kFaceCount] = {&paths_.sans, &paths_.cjk, &paths_.arabic, &paths_.emoji};
    // Null marks a face with no bold file. For Cjk that means emboldening the regular face; emoji
    // are left as they are.
    const std::string* bold[kFaceCount] = {&paths_.sansBold, nullptr, &paths_.arabicBold, nullptr};
    std::string missing;
    for (int i = 0; i < kFaceCount; ++i) {
        const int size = i == Index(Face::Emoji) ? kEmojiStrike : kProbeSize;
        probe_[i] = Open(*regular[i], size);
        if (!probe_[i]) {
            SDL_Log("FontSet: %s unavailable (%s): %s", kFaceNames[i], regular[i]->c_str(), TTF_GetError());
            missing += std::string(missing.empty() ? "" : ", ") + *regular[i];
        }
        syntheticBold_[i] = i != Index(Face::Emoji) && (!bold[i] || !Readable(*bold[i]));
    }
    if (std::none_of(std::begin(probe_), std::end(probe_), [](TTF_Font* f) { return f != nullptr; })) {
        // A destructor does not run for a constructor that throws, so SDL_ttf is shut down here.
        // No font is open at this point.
        TTF_Quit();
        throw std::runtime_error("FontSet: no font could be opened (" + missing + ")");
    }
}

FontSet::~FontSet() {
    // Only the bold row is closed from sized_: its regular row holds the same pointers as probe_,
    // and closing both would free them twice. Fonts go before TTF_Quit.
    for (const Sized& bold : sized_[1])
        if (bold.font) TTF_CloseFont(bold.font);
    for (TTF_Font* f : probe_)
        if (f) TTF_CloseFont(f);
    TTF_Quit();
}

TTF_Font* FontSet::Open(const std::string& path, int size) {
    if (path.empty()) {
        // Sets a reason, because callers log TTF_GetError after a null result and would otherwise
        // print an older error.
        SDL_SetError("no path given");
        return nullptr;
    }
    // Collections hold the proportional face first (index 0).
    TTF_Font* f = TTF_OpenFontIndex(path.c_str(), size, 0);
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    return f;
}

bool FontSet::Provides(Face face, char32_t cp) {
    const int i = Index(face);
    if (!probe_[i]) return false;
    uint8_t& bits = coverage_[cp];
    // Face i uses bits 2i and 2i+1, so four faces fill the byte. For Arabic, i is 2: known is 16
    // and has is 32, so a covered character adds 48 and an uncovered one 16. A new entry starts at
    // 0, meaning not asked yet.
    const uint8_t known = static_cast<uint8_t>(1u << (2 * i));
    const uint8_t has = static_cast<uint8_t>(2u << (2 * i));
    if (!(bits & known)) {
        bits |= known;
        if (TTF_GlyphIsProvided32(probe_[i], static_cast<Uint32>(cp))) bits |= has;
    }
    return (bits & has) != 0;
}

TTF_Font* FontSet::Get(Face face, int pixelSize, bool bold) {
    const int i = Index(face);
    if (!probe_[i]) return nullptr;
    if (face == Face::Emoji) return probe_[i];
    // Keeps the size within the key's 16 bits and above zero. Bold Arabic at 24 px gives 24 * 256
    // + 16 + 2 = 6162.
    pixelSize = std::clamp(pixelSize, 1, 0xFFFF);
    const uint32_t key =
        (static_cast<uint32_t>(pixelSize) << 8) | (static_cast<uint32_t>(bold) << 4) | static_cast<uint32_t>(i);
    if (failed_.count(key)) return nullptr;
    // One open font per face and weight, set to the size asked for: a font opened at every size
    // would hold its own copy of the face's tables and caches.
    Sized& slot = sized_[bold ? 1 : 0][i];
    if (!slot.font) {
        if (!bold) {
            // The regular weight borrows the probe, so no second font is opened and opened_ does
            // not count it.
            slot = {probe_[i], kProbeSize};
        } else {
            const std::string* path = &(face == Face::Sans  ? paths_.sans
                                        : face == Face::Cjk ? paths_.cjk
                                                            : paths_.arabic);
            // Cjk never gets here with a bold file, so just Sans and Arabic need telling apart.
            if (!syntheticBold_[i]) path = face == Face::Sans ? &paths_.sansBold : &paths_.arabicBold;
            TTF_Font* f = Open(*path, pixelSize);
            if (!f && !syntheticBold_[i]) {
                // A bold file that cannot be opened is replaced by the emboldened regular face.
                syntheticBold_[i] = true;
                // Runs at most one level deep, as the flag just set rules out this branch the
                // second time.
                return Get(face, pixelSize, bold);
            }
            if (!f) return Failed(key, i, pixelSize);
            // The style is set on a font of its own. On the probe it would turn the regular text
            // bold too.
            if (syntheticBold_[i]) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
            slot = {f, pixelSize};
            ++opened_;
        }
    }
    if (slot.size != pixelSize) {
        if (TTF_SetFontSize(slot.font, pixelSize) != 0) return Failed(key, i, pixelSize);
        // Updated only after the resize worked, so slot.size keeps matching the font.
        slot.size = pixelSize;
    }
    sizes_.insert(key);
    return slot.font;
}

TTF_Font* FontSet::Failed(uint32_t key, int face, int pixelSize) {
    // Remembered, so a face that cannot be set at this size is reported once, not every frame.
    SDL_Log("FontSet: %s at %d px failed: %s", kFaceNames[face], pixelSize, TTF_GetError());
    failed_.insert(key);
    return nullptr;
}

float FontSet::Scale(Face face, int pixelSize) {
    // At 24 px an emoji is drawn at 24 / 109, about 0.22 of its strike.
    return face == Face::Emoji ? static_cast<float>(pixelSize) / static_cast<float>(kEmojiStrike) : 1.0f;
}

FontSet::Face FontSet::Pick(char32_t cp, std::optional<Face> previous, bool emojiPresentation, bool textPresentation) {
    using Script = CharClass::Script;
    const Script script = CharClass::ScriptOf(cp);
    static constexpr Face kLatin[] = {Face::Sans, Face::Cjk, Face::Arabic, Face::Emoji};
    static constexpr Face kHan[] = {Face::Cjk, Face::Sans, Face::Arabic, Face::Emoji};
    static constexpr Face kArabic[] = {Face::Arabic, Face::Sans, Face::Cjk, Face::Emoji};
    static constexpr Face kEmoji[] = {Face::Emoji, Face::Sans, Face::Cjk, Face::Arabic};

    const Face* chain = kLatin;
    // A request for emoji presentation wins over the script. An emoji character with text
    // presentation falls through to the Latin chain, where the emoji face comes last.
    if (emojiPresentation || (script == Script::Emoji && !textPresentation)) {
        chain = kEmoji;
    } else if (script == Script::Arabic) {
        chain = kArabic;
    } else if (script == Script::Han) {
        chain = kHan;
    } else if (script == Script::Common && previous && IsText(*previous) && Provides(*previous, cp)) {
        return *previous;
    }
    for (int k = 0; k < kFaceCount; ++k)
        if (Provides(chain[k], cp)) return chain[k];
    // Nobody has it: the first text face shows its missing-glyph box.
    for (int k = 0; k < kFaceCount; ++k)
        if (Available(chain[k]) && IsText(chain[k])) return chain[k];
    // Reached when no text face opened; the constructor made sure some face did, so the emoji face
    // is there.
    return Face::Emoji;
}

}  // namespace qm
