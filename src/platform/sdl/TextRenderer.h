#pragma once
// Draws marked-up text (colour spans, line breaks, mixed Latin, Chinese, Arabic and emoji)
// into one surface per block, and keeps recent blocks so that an unchanged text costs a
// lookup. Not thread-safe: use it from the thread that draws.
#include <SDL2/SDL.h>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/TextKey.h"
#include "platform/TextStyle.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/TextLayout.h"

namespace qm {

struct TextBlock {
    // ARGB8888, straight alpha, blend mode BLEND. Shared with the cache: never write to it.
    // nullptr when nothing is visible (empty or blank text); height then still counts the lines.
    std::shared_ptr<SDL_Surface> surface;
    int width = 0;
    int height = 0;
};

struct TextStats {
    uint64_t renders = 0;  // blocks drawn because they were not cached
    uint64_t hits = 0;     // blocks served from the cache
    size_t entries = 0;
    size_t bytes = 0;
};

struct TextCacheLimits {
    size_t maxEntries = 256;
    size_t maxBytes = 8u << 20;
};

class TextRenderer {
public:
    using Limits = TextCacheLimits;
    static constexpr int kMaxBlockSide = 16384;

    // Throws std::runtime_error when no font can be opened (see FontSet).
    explicit TextRenderer(FontSet::Paths paths = FontSet::Paths::Default(), Limits limits = {});
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Throws std::invalid_argument for an unusable style and std::length_error for a block
    // wider or taller than kMaxBlockSide; the cache is left as it was.
    TextBlock Render(const std::string& text, const TextStyle& style);
    // The same for a caller that keeps the picture itself (as a texture): a block set now is not
    // kept here as well, and its surface is the caller's alone.
    TextBlock RenderOnce(const std::string& text, const TextStyle& style);
    // Lines and pieces as Render would place them (before alignment), without drawing.
    std::vector<TextLine> Layout(const std::string& text, const TextStyle& style);

    TextStats Stats() const;
    void ResetStats();
    void Clear();
    FontSet& Fonts() { return fonts_; }

private:
    using Key = TextKey;
    using KeyRef = TextKeyRef;
    using KeyHash = TextKeyHash;
    using KeyEq = TextKeyEq;
    using Entry = std::pair<Key, TextBlock>;

    TextBlock Draw(const std::string& text, const TextStyle& style);
    void Store(const std::string& text, const TextStyle& style, const TextBlock& block);
    static size_t Bytes(const TextBlock& block);

    FontSet fonts_;
    TextLayout layout_;
    Limits limits_;
    std::list<Entry> lru_;  // most recent first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash, KeyEq> index_;
    TextStats stats_;
};

}  // namespace qm
