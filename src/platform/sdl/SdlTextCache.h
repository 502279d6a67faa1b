#pragma once
// Text textures for the renderer, keyed by string and style, so a frame whose texts did not
// change sets no text. An element whose size changes from frame to frame (a panel popping
// open) keeps scaling the texture it showed last instead of setting its text at every size;
// once the size holds, the text is set again at its exact pixel size, for sharpness.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/TextKey.h"
#include "platform/TextStyle.h"

namespace qm {

class TextRenderer;

struct TextTextureLimits {
    size_t maxEntries = 1024;
    size_t maxBytes = 16u << 20;
    uint64_t idleFrames = 600;  // unused this long: dropped
};

class SdlTextCache {
public:
    struct Drawn {
        SDL_Texture* texture = nullptr;  // nullptr: nothing visible
        int width = 0;
        int height = 0;
        float scale = 1.0f;  // draw at width x height times this
        uint64_t id = 0;     // see SdlBakeCache::NewId
    };
    using Limits = TextTextureLimits;

    SdlTextCache(SDL_Renderer* renderer, TextRenderer* text, Limits limits = {});
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // The texture of `text` in `style` for the element `owner` (alive while that element is);
    // exactPx is the unrounded size style.pixelSize was rounded from. A text that cannot be
    // set is logged once and draws nothing.
    Drawn Get(const void* owner, const std::weak_ptr<const void>& alive, const std::string& text,
              const TextStyle& style, float exactPx);
    // Call once per drawn frame.
    void EndFrame();
    void Clear();
    void SetLimits(const Limits& limits) { limits_ = limits; }
    const Limits& limits() const { return limits_; }

    uint64_t renders() const { return renders_; }  // texts set because no texture had them
    size_t size() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }

private:
    using TexturePtr = std::shared_ptr<SDL_Texture>;
    using Key = TextKey;
    using KeyRef = TextKeyRef;
    using KeyHash = TextKeyHash;
    using KeyEq = TextKeyEq;
    struct Entry {
        TexturePtr texture;
        int width = 0, height = 0;
        uint64_t id = 0;
        uint64_t lastUsed = 0;
    };
    struct Memo {
        std::weak_ptr<const void> alive;
        std::string text;
        TextStyle style;
        int lastPx = 0;
        TexturePtr shown;
        uint64_t shownId = 0;
        int shownW = 0, shownH = 0, shownPx = 1;
        uint64_t lastUsed = 0;
    };
    Entry& Lookup(const std::string& text, const TextStyle& style);
    void Sweep(bool force);

    SDL_Renderer* renderer_;
    TextRenderer* text_;
    Limits limits_;
    std::unordered_map<Key, Entry, KeyHash, KeyEq> entries_;
    std::unordered_map<const void*, Memo> memos_;
    uint64_t frame_ = 1;
    uint64_t renders_ = 0;
    size_t bytes_ = 0;
    size_t drawnBytes_ = 0, drawnEntries_ = 0;  // of the texts drawn this frame
};

}  // namespace qm
