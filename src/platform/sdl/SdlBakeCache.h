#pragma once
// For software rendering: SDL's software blitters are slow when they must scale, turn or tint,
// and fast for a plain copy. A picture that has been drawn the same way (same size, turn,
// mirror and tint) for two frames in a row is baked once into a texture of exactly that look,
// and from then on copied pixel for pixel. Anything still changing is drawn directly.
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qm {

struct BakeSource {
    SDL_Texture* texture = nullptr;  // null while the picture's pixels sleep (see sleeper)
    uint64_t id = 0;                 // unique for the picture's lifetime (addresses get reused)
    bool opaque = false;             // every pixel fully opaque
    // The sprite texture it is, when it is one: its pixels may be let go while only baked looks of
    // it are drawn, and are painted again (the same) when needed.
    const void* sleeper = nullptr;
    bool uniform = false;  // every pixel the same: a look of it is the same colour all over
};

class SdlBakeCache {
public:
    struct Limits {
        size_t maxBytes = 32u << 20;
        uint64_t idleFrames = 15;
    };
    SdlBakeCache(SDL_Renderer* renderer, int maxSide, Limits limits);
    ~SdlBakeCache();
    SdlBakeCache(const SdlBakeCache&) = delete;
    SdlBakeCache& operator=(const SdlBakeCache&) = delete;

    // A fresh id for a texture that may be baked.
    static uint64_t NewId();

    // A baked look: copied whole, untinted, at `at`, blended unless opaque.
    struct Look {
        SDL_Texture* texture = nullptr;  // owned by the cache; kept at least until EndFrame
        uint64_t id = 0;
        SDL_Rect at{};
        bool opaque = false;
        // A look all of one colour is kept as a strip this high, copied down the look as often as
        // it takes (as large a look would cost a screenful of memory for nothing).
        int stripH = 0;
    };
    static constexpr int kStripHeight = 64;
    // The baked copy of src of the source drawn at dst, turned clockwise by angle degrees about
    // centre (relative to dst), mirrored, tinted. false: draw it directly this time. `pixels`
    // gives the source's texture when it has none at hand and a look must be baked.
    bool Find(const BakeSource& source, const SDL_Rect& src, const SDL_FRect& dst, double angle, SDL_FPoint centre,
              bool flip, SDL_Color tint, Look& out, const std::function<SDL_Texture*()>& pixels = {});
    // For a source all of one colour whose look is still changing (a dim fading in, a panel's middle
    // growing): a strip of its plain colour, `width` wide and kStripHeight high, made at once. Copied
    // unscaled with the tint, it gives the pixels a stretched copy would, without SDL's software
    // stretch of a tinted picture going through a buffer the size of the whole copy.
    bool Plain(const BakeSource& source, const SDL_Rect& src, int width, Look& out,
               const std::function<SDL_Texture*()>& pixels = {});
    void EndFrame();
    void Clear();
    // Lets go of every look of these sources.
    void DropLooksOf(const std::vector<uint64_t>& sourceIds);

    void SetLimits(const Limits& limits) { limits_ = limits; }
    const Limits& limits() const { return limits_; }
    size_t size() const { return baked_.size(); }
    size_t bytes() const { return bytes_; }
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
        uint64_t id = 0;
        int w = 0, h = 0;
        int textureH = 0;  // h, or less for a strip of a uniform look
        bool opaque = false;
        uint64_t lastUsed = 0;
    };
    bool Bake(const BakeSource& source, const Key& key, const SDL_Rect& src, Baked& out);
    void Sweep(bool force);

    SDL_Renderer* renderer_;
    int maxSide_;
    Limits limits_;
    using Map = std::unordered_map<Key, Baked, KeyHash>;
    Map baked_;
    // Frames ask for the same looks in the same order: the entries the last frame found, in the
    // order it asked, spare most lookups a trip through the table.
    std::vector<Map::value_type*> trail_, lastTrail_;
    uint64_t frame_ = 1;
    uint64_t bakes_ = 0;
    size_t bytes_ = 0;
    size_t drawnBytes_ = 0;  // of the baked looks drawn this frame
};

}  // namespace qm
