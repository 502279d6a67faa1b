#pragma once
// Draws a World into an SDL renderer (a window's or an offscreen software one): world sprites
// through the main camera by sorting order, then the UI canvas (1080 x 1920 reference, origin
// at its centre, y up, scaled to fit and centred) in hierarchy order. Sprites are painted once
// into textures; texts are set once per string and style.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/SdlBakeCache.h"
#include "platform/sdl/SdlSpriteCache.h"
#include "platform/sdl/SdlTextCache.h"

namespace qm {

class World;
class Component;
class TextRenderer;

struct RenderStats {
    uint64_t frames = 0;
    uint64_t textRenders = 0;   // texts set (cache misses), over all frames
    uint64_t spritePaints = 0;  // sprites painted into textures, over all frames
    uint64_t bakes = 0;         // settled looks baked for plain copying (software rendering)
    int lastDrawCalls = 0;      // textured or filled rectangles in the last frame
    int lastCulled = 0;         // drawables off screen in the last frame
};

class SdlRenderer {
public:
    // Draws with `renderer`, which the caller keeps alive for this object's lifetime. Without a
    // text renderer it makes its own; if no font can be opened, texts are left out (logged).
    explicit SdlRenderer(SDL_Renderer* renderer, TextRenderer* text = nullptr);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    static constexpr int kMaxOffscreenSide = 8192;
    // An offscreen software renderer of width x height pixels, for headless screenshots and
    // tests. nullptr with *error set when the size is out of 1..kMaxOffscreenSide or SDL fails.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height, TextRenderer* text = nullptr,
                                                        std::string* error = nullptr);

    // Draws one frame (it is not presented: read it back with SavePNG, then Present). Tells the
    // world's input the output size in pixels.
    void DrawFrame(World& world);
    void Present();
    // Writes the frame drawn last as a PNG, replacing `path` only once the file is complete.
    // Call it before Present: afterwards an accelerated renderer's back buffer is undefined.
    bool SavePNG(const std::string& path, std::string* error = nullptr);

    int outputWidth() const { return outW_; }
    int outputHeight() const { return outH_; }
    SDL_Renderer* sdl() const { return renderer_; }
    RenderStats Stats() const;
    // Paints every sprite of the library now, so the first frames that show them do not stall.
    void Preload(const SpriteLibrary& library);
    // Drops every cached texture (sprites are painted again on next use).
    void ClearCaches();

private:
    enum class Kind : uint8_t { Sprite, Image, Text };
    struct Drawable {
        Component* component;
        Kind kind;
        int order;
        uint32_t seq;
    };
    // A rectangle on screen before rotation: its pivot's position, size and turn.
    struct Quad {
        float px, py;          // pivot, screen pixels
        float w, h;            // pixels
        float pivotX, pivotY;  // 0..1 of the rectangle, y from the bottom
        double angle;          // clockwise degrees on screen
        bool flip;             // mirrored horizontally about the pivot
    };
    void Collect(World& world);
    void DrawSprite(Component* c);
    void DrawImage(Component* c, bool worldSpace);
    void DrawText(Component* c, bool worldSpace);
    // One piece of a texture at a rectangle given in the quad's own unflipped, unrotated
    // frame (top-left origin, y down, pixels).
    void Piece(const BakeSource& tex, const SDL_Rect& src, float lx, float ly, float lw, float lh, const Quad& q,
               Color tint);
    // raw: copied untinted and unblended into a texture being put together.
    void Sliced(const SdlSpriteCache::Texture& t, const Sprite& s, float borderScale, const Quad& q, Color tint,
                bool raw = false);
    // A turned nine-slice is put together unturned first: turning the nine pieces one by one
    // leaves hairline seams between them.
    void TurnedSliced(const SdlSpriteCache::Texture& t, const SpritePtr& s, float borderScale, const Quad& q,
                      Color tint);
    void SweepComposed(bool force);
    bool OffScreen(const Quad& q) const;
    // The clear is put off until the first drawing, which makes it unneeded when that drawing
    // is an opaque picture over the whole frame (a backdrop).
    void ClearIfPending();
    Vec2 WorldToScreen(Vec3 p) const;

    SDL_Renderer* renderer_;
    std::unique_ptr<TextRenderer> ownText_;
    TextRenderer* text_ = nullptr;
    // Owned resources of an offscreen renderer; released after the caches, which hold textures.
    int maxTextureSide_ = 8192;
    SDL_Surface* offscreenSurface_ = nullptr;
    bool ownsRenderer_ = false;
    std::unique_ptr<SdlSpriteCache> sprites_;
    std::unique_ptr<SdlTextCache> texts_;
    std::unique_ptr<SdlBakeCache> bakes_;  // software renderers only

    struct Composed {
        std::weak_ptr<const Sprite> sprite;
        std::shared_ptr<SDL_Texture> texture;
        uint64_t id = 0;
        uint64_t lastUsed = 0;
    };
    struct ComposedKey {
        const Sprite* sprite;
        int w, h, border;  // border: the border scale in 1/1024
        bool operator==(const ComposedKey&) const = default;
    };
    struct ComposedHash {
        size_t operator()(const ComposedKey& k) const;
    };
    std::unordered_map<ComposedKey, Composed, ComposedHash> composed_;

    std::vector<Drawable> worldItems_, uiItems_;
    int outW_ = 0, outH_ = 0;
    float canvasScale_ = 1.0f;  // screen pixels per canvas unit
    float ppu_ = 1.0f;          // screen pixels per world unit
    Vec3 camPos_;
    double time_ = 0;
    bool clearPending_ = false;
    Color clearColor_{0, 0, 0, 1};
    RenderStats stats_;
    int drawCalls_ = 0, culled_ = 0;
};

}  // namespace qm
