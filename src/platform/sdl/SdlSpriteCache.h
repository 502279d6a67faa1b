#pragma once
// Sprite pictures as textures, painted on first use at the scale they are shown at (a 540 x 960
// window needs a quarter of the pixels of the 1080 x 1920 reference), never above their natural
// size. Sprites without a picture, or whose painting fails, show a checkered placeholder so the
// gap is visible on screen. Textures not drawn for a while, or beyond the byte limit, are let go
// and painted again if they come back.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Sprite.h"

namespace qm {

class TextRenderer;

struct SpriteTextureLimits {
    size_t maxBytes = 64u << 20;
    uint64_t idleFrames = 900;  // not drawn this long: dropped
    // Pictures at least this large let their pixels go as soon as a baked look is made of them,
    // unless drawn themselves that frame (0: none do).
    size_t sleepOnceBakedBytes = 0;
};

class SdlSpriteCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;  // owned by the cache
        int width = 0;                   // texture pixels
        int height = 0;
        float scaleX = 1.0f;  // texture pixels per sprite pixel (the sides are rounded)
        float scaleY = 1.0f;
        uint64_t id = 0;             // see SdlBakeCache::NewId
        bool opaque = false;         // no pixel lets anything through
        bool uniform = false;        // small, and every pixel the same
        bool centreUniform = false;  // a nine-slice whose stretched middle is one colour
        // Which painting it is, so that its pixels can be painted again after a sleep.
        const Sprite* sprite = nullptr;
        int scaleSteps = 0;
        uint64_t lastRaw = 0;  // the frame its pixels were last asked for
    };
    using Limits = SpriteTextureLimits;
    // Scales are kept in steps of 1/kScaleSteps, so one output size always asks for the same texture.
    static constexpr int kScaleSteps = 1024;

    SdlSpriteCache(SDL_Renderer* renderer, TextRenderer* text, Limits limits = {});
    ~SdlSpriteCache();
    SdlSpriteCache(const SdlSpriteCache&) = delete;
    SdlSpriteCache& operator=(const SdlSpriteCache&) = delete;

    // The sprite painted at `scale` screen pixels per sprite pixel (1 and above: its natural
    // size; not a positive number: natural too). nullptr only when the renderer cannot make
    // textures at all. Its texture is null while its pixels sleep: see Pixels.
    const Texture* Get(const SpritePtr& sprite, float scale = 1.0f);
    // The texture's pixels, painted again (the same, under the same id) if they slept. Pixels not
    // asked for in kSleepFrames are let go: a picture drawn only through its baked looks keeps
    // just those. nullptr when it cannot be painted.
    SDL_Texture* Pixels(const Texture& t);
    static constexpr uint64_t kSleepFrames = 15;
    // A baked look of t was just made: a large picture not drawn itself this frame lets its pixels
    // go now, so a screen of them and their looks are not all held at once.
    void Baked(const Texture& t);
    // A small white square for pictureless images.
    const Texture* White();
    // Call once per drawn frame: lets go of textures whose sprites are gone, that were not
    // drawn for limits.idleFrames, and of the least recently drawn while over limits.maxBytes
    // (never one drawn this frame).
    void EndFrame();
    // Lets go of textures whose sprites are gone.
    void Sweep();
    // Lets go of every texture not drawn since `frame` (a frame() read earlier).
    void DropUndrawnSince(uint64_t frame);
    // Lets go of every texture of a sprite not in `keep`; the ids of those let go.
    std::vector<uint64_t> DropAllBut(const std::unordered_set<const Sprite*>& keep);
    uint64_t frame() const { return frame_; }
    void Clear();
    void SetLimits(const Limits& limits) { limits_ = limits; }
    const Limits& limits() const { return limits_; }

    size_t size() const { return slots_.size(); }
    size_t bytes() const { return bytes_; }
    uint64_t paints() const { return paints_; }

private:
    struct Key {
        const Sprite* sprite;
        int scale;  // in 1/kScaleSteps
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Slot {
        std::weak_ptr<const Sprite> sprite;
        Texture tex;
        uint64_t lastUsed = 0;
    };
    Texture Make(const Sprite& sprite, float scale);
    Texture Upload(SDL_Surface* surface);
    // Size, id and what the pixels are like (opaque, one colour).
    static void Describe(const SDL_Surface* surface, Texture& t);
    void Drop(std::unordered_map<Key, Slot, KeyHash>::iterator it);
    void Trim();

    SDL_Renderer* renderer_;
    TextRenderer* text_;
    Limits limits_;
    int maxSide_ = 8192;
    std::unordered_map<Key, Slot, KeyHash> slots_;
    Texture white_;
    uint64_t paints_ = 0;
    uint64_t frame_ = 1;
    size_t bytes_ = 0;
    size_t drawnBytes_ = 0;  // of the textures drawn this frame
};

}  // namespace qm
