#pragma once
// Nine-slice sprites: the cut into nine pieces whose borders keep their size while the middle
// stretches, and the turned ones, put together unturned in textures of their own first (turning
// the nine pieces one by one leaves hairline seams between them).
#include <SDL2/SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/Sprite.h"
#include "platform/sdl/SdlBakeCache.h"
#include "platform/sdl/SdlSpriteCache.h"

namespace qm {

class SdlNineSlice {
public:
    // A piece of the texture, and where it goes in the rectangle's own frame (top-left origin,
    // y down, pixels). Either may be empty.
    struct Piece {
        SDL_Rect src;
        SDL_FRect dst;
    };
    // The nine pieces of `t`, painted from `s`, over a w x h rectangle, row by row from the top
    // left. Borders are scaled by `borderScale`; borders that do not fit shrink together.
    static std::array<Piece, 9> Cut(const SdlSpriteCache::Texture& t, const Sprite& s, float borderScale, float w,
                                    float h);

    // Puts textures together with `renderer`, which the caller keeps alive for this object's
    // lifetime, none with a side over maxTextureSide.
    SdlNineSlice(SDL_Renderer* renderer, int maxTextureSide);
    ~SdlNineSlice();
    SdlNineSlice(const SdlNineSlice&) = delete;
    SdlNineSlice& operator=(const SdlNineSlice&) = delete;

    // `s` put together untinted at w x h pixels, made on first use and kept while drawn; `frame`
    // is the frame it is drawn in. An empty texture when it cannot be made (out of size, or SDL
    // fails): the caller then draws the pieces.
    BakeSource Compose(const SdlSpriteCache::Texture& t, const SpritePtr& s, float borderScale, int w, int h,
                       uint64_t frame);
    // After each frame: lets go of what has not been drawn for a while, or of all not drawn in
    // `frame` once there are many.
    void EndFrame(uint64_t frame);
    void Clear();
    size_t bytes() const { return bytes_; }

private:
    struct Composed {
        std::weak_ptr<const Sprite> sprite;
        std::shared_ptr<SDL_Texture> texture;
        uint64_t id = 0;
        uint64_t lastUsed = 0;
    };
    struct Key {
        const Sprite* sprite;
        uint64_t source;   // the id of the sprite's texture
        int w, h, border;  // border: the border scale in 1/1024
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    void Sweep(uint64_t frame, bool force);

    SDL_Renderer* renderer_;
    int maxTextureSide_;
    std::unordered_map<Key, Composed, KeyHash> composed_;
    size_t bytes_ = 0;
};

}  // namespace qm
