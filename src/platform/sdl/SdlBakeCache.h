#pragma once
// For software rendering: SDL's software blitters are slow when they must scale, turn or tint,
// and fast for a plain copy. A picture that has been drawn the same way (same size, turn,
// mirror and tint) for two frames in a row is baked once into a texture of exactly that look,
// and from then on copied pixel for pixel. Anything still changing is drawn directly.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace qm {

struct BakeSource {
    SDL_Texture* texture = nullptr;
    uint64_t id = 0;      // unique for the texture's lifetime (addresses get reused)
    bool opaque = false;  // every pixel fully opaque
};

class SdlBakeCache {
public:
    struct Limits {
        size_t maxBytes = 128u << 20;
        uint64_t idleFrames = 90;
    };
    SdlBakeCache(SDL_Renderer* renderer, int maxSide, Limits limits);
    ~SdlBakeCache();
    SdlBakeCache(const SdlBakeCache&) = delete;
    SdlBakeCache& operator=(const SdlBakeCache&) = delete;

    // A fresh id for a texture that may be baked.
    static uint64_t NewId();

    // Draws src of the source at dst, turned clockwise by angle degrees about centre (relative
    // to dst), mirrored, tinted, from its baked copy. false: draw it directly this time.
    bool Draw(const BakeSource& source, const SDL_Rect& src, const SDL_FRect& dst, double angle, SDL_FPoint centre,
              bool flip, SDL_Color tint);
    void EndFrame();
    void Clear();

    size_t size() const { return baked_.size(); }
    uint64_t bakes() const { return bakes_; }

private:
    struct Key {
        uint64_t id;
        int sx, sy, sw, sh;
        int w, h;
        int angle;  // hundredths of a degree
        uint32_t tint;
        bool flip;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Baked {
        std::shared_ptr<SDL_Texture> texture;  // null: seen once, not baked yet
        int w = 0, h = 0;
        bool opaque = false;
        uint64_t lastUsed = 0;
    };
    bool Bake(const BakeSource& source, const Key& key, const SDL_Rect& src, Baked& out);
    void Sweep(bool force);

    SDL_Renderer* renderer_;
    int maxSide_;
    Limits limits_;
    std::unordered_map<Key, Baked, KeyHash> baked_;
    uint64_t frame_ = 1;
    uint64_t bakes_ = 0;
    size_t bytes_ = 0;
};

}  // namespace qm
