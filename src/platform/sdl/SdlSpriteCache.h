#pragma once
// Sprite pictures as textures: each sprite is painted once, at its natural size, on first use.
// Sprites without a picture, or whose painting fails, show a checkered placeholder so the gap
// is visible on screen.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/Sprite.h"

namespace qm {

class TextRenderer;

class SdlSpriteCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;  // owned by the cache
        int width = 0;
        int height = 0;
        uint64_t id = 0;      // see SdlBakeCache::NewId
        bool opaque = false;  // no pixel lets anything through
    };

    SdlSpriteCache(SDL_Renderer* renderer, TextRenderer* text);
    ~SdlSpriteCache();
    SdlSpriteCache(const SdlSpriteCache&) = delete;
    SdlSpriteCache& operator=(const SdlSpriteCache&) = delete;

    // nullptr only when the renderer cannot make textures at all.
    const Texture* Get(const SpritePtr& sprite);
    // A small white square for pictureless images.
    const Texture* White();
    // Lets go of textures whose sprites are gone.
    void Sweep();
    void Clear();

    size_t size() const { return slots_.size(); }
    uint64_t paints() const { return paints_; }

private:
    struct Slot {
        std::weak_ptr<const Sprite> sprite;
        Texture tex;
    };
    Texture Make(const Sprite& sprite);
    Texture Upload(SDL_Surface* surface);

    SDL_Renderer* renderer_;
    TextRenderer* text_;
    int maxSide_ = 8192;
    std::unordered_map<const Sprite*, Slot> slots_;
    Texture white_;
    uint64_t paints_ = 0;
};

}  // namespace qm
