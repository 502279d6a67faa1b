#pragma once
// Draws a World into an SDL renderer (a window's or an offscreen software one): world sprites
// through the main camera by sorting order, then the UI canvas (1080 x 1920 reference, origin
// at its centre, y up, scaled to fit and centred) in hierarchy order. Sprites are painted once
// into textures at the resolution they are shown at (painted again once a new output size has
// held for a few frames); texts are set once per string and style. Every cache is capped in
// proportion to the output size, and the pictures of a scene left behind go soon after.
//
// A frame is first listed as drawing operations (SdlDrawList), so a software renderer draws again
// only what differs from the frame before.
#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/SdlBakeCache.h"
#include "platform/sdl/SdlDrawList.h"
#include "platform/sdl/SdlNineSlice.h"
#include "platform/sdl/SdlSpriteCache.h"
#include "platform/sdl/SdlTextCache.h"

namespace qm {

class World;
class Component;
class TextRenderer;

struct RenderStats {
    uint64_t frames = 0;
    uint64_t textRenders = 0;      // texts set (cache misses), over all frames
    uint64_t spritePaints = 0;     // sprites painted into textures, over all frames
    uint64_t bakes = 0;            // settled looks baked for plain copying (software rendering)
    uint64_t unchangedFrames = 0;  // frames that drew nothing: the same as the one before
    int lastDrawCalls = 0;         // textured or filled rectangles in the last frame
    int lastCulled = 0;            // drawables off screen in the last frame
    int lastRedrawn = 0;           // rectangles actually drawn in the last frame (0: unchanged)
    int lastRestored = 0;          // places in it whose still layers were copied back, not drawn
    int64_t lastPixels = 0;        // pixels of the areas drawn in the last frame
    int64_t lastPresented = 0;     // pixels sent to the window by the last present
    // Pixels of the last frame's pictures that SDL stretches as it copies them (in software, a
    // stretch of a tinted picture goes through a buffer of its size on screen).
    int64_t lastStretched = 0;
    // Pixel memory held now, in bytes.
    size_t spriteBytes = 0;    // sprite textures
    size_t textBytes = 0;      // text textures
    size_t bakeBytes = 0;      // baked looks
    size_t composedBytes = 0;  // turned nine-slices put together
    size_t spriteTextures = 0;
    float uiTextureScale = 1;     // texture pixels per sprite pixel of UI images
    float worldTextureScale = 1;  // the same for world sprites of 100 pixels per unit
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
    // Shows the frame; a software renderer skips it when nothing changed since the last one.
    void Present();
    // Whether the frame drawn last is the same as the one before and the next would be too while the
    // world stays as it is: nothing on screen moves by time, and no textures wait to be painted for a
    // new size or dropped after a scene change.
    bool Settled() const { return lastSame_ && !moving_ && pendingFrames_ == 0 && sceneSweepAt_ == 0; }
    // Draws the next frame whole (after the window's pixels were lost; window events the
    // renderer sees do this by themselves).
    void Invalidate() { drawList_.Invalidate(); }
    // Writes the frame drawn last as a PNG, replacing `path` only once the file is complete.
    // Call it before Present: afterwards an accelerated renderer's back buffer is undefined.
    bool SavePNG(const std::string& path, std::string* error = nullptr);

    int outputWidth() const { return outW_; }
    int outputHeight() const { return outH_; }
    SDL_Renderer* sdl() const { return renderer_; }
    RenderStats Stats() const;
    // Drops every cached texture (sprites are painted again on next use) and draws the next
    // frame whole.
    void ClearCaches();
    // Frames a new output size must hold before sprites are painted again for it; meanwhile
    // the textures at hand are scaled (a window being dragged to a new size).
    static constexpr int kSettleFrames = 8;
    // Frames after a scene change at which the pictures of the scene before, not drawn since, go.
    static constexpr int kSceneSweepFrames = 10;

private:
    enum class Kind : uint8_t { None, Sprite, Image, Text };
    struct Drawable {
        Component* component;
        Kind kind;
        int order;
        uint32_t seq;
    };
    using Op = SdlDrawList::Op;
    // A rectangle on screen before rotation: its pivot's position, size and turn.
    struct Quad {
        float px, py;          // pivot, screen pixels
        float w, h;            // pixels
        float pivotX, pivotY;  // 0..1 of the rectangle, y from the bottom
        double angle;          // clockwise degrees on screen
        bool flip;             // mirrored horizontally about the pivot
    };
    void Collect(World& world);
    // At a scene change, after Collect: lets go of every picture the new frame does not show.
    void DropPicturesNotShown();
    Kind KindOf(Component* c);
    void DrawSprite(Component* c);
    void DrawImage(Component* c, bool worldSpace);
    void DrawText(Component* c, bool worldSpace);
    // One piece of a texture at a rectangle given in the quad's own unflipped, unrotated
    // frame (top-left origin, y down, pixels).
    void Piece(const BakeSource& tex, const SDL_Rect& src, float lx, float ly, float lw, float lh, const Quad& q,
               Color tint);
    // A plain colour stretched over dst, drawn as unscaled copies of a strip of it; false when no
    // strip can be made.
    bool PlainStrips(const BakeSource& tex, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color tint,
                     const std::function<SDL_Texture*()>& pixels);
    static BakeSource Source(const SdlSpriteCache::Texture& t);
    // The source's texture, woken if its pixels slept.
    SDL_Texture* Pixels(const BakeSource& b);
    void Sliced(const SdlSpriteCache::Texture& t, const Sprite& s, float borderScale, const Quad& q, Color tint);
    // Put together unturned first, then turned as one picture.
    void TurnedSliced(const SdlSpriteCache::Texture& t, const SpritePtr& s, float borderScale, const Quad& q,
                      Color tint);
    // Follows the output size: the scales textures are painted at, and the caches' limits.
    void Settle();
    float UiTextureScale() const;
    float WorldTextureScale(float spritePixelsPerUnit) const;
    bool OffScreen(const Quad& q) const;
    // The clear is put off until the first drawing, which makes it unneeded when that drawing
    // is an opaque picture over the whole frame (a backdrop).
    void ClearIfPending();
    static int SDLCALL WatchEvents(void* self, SDL_Event* e);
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
    std::unique_ptr<SdlNineSlice> slices_;

    std::vector<Drawable> worldItems_, uiItems_;
    struct KindSlot {
        const std::type_info* type = nullptr;
        Kind kind = Kind::None;
    };
    std::array<KindSlot, 64> kinds_{};  // by class, a slot each
    int outW_ = 0, outH_ = 0;
    float canvasScale_ = 1.0f;  // screen pixels per canvas unit
    float ppu_ = 1.0f;          // screen pixels per world unit
    // What textures are painted for: the canvas scale and pixels per unit once they held.
    float textureCanvas_ = 0, texturePpu_ = 0;  // 0: nothing drawn yet
    float pendingCanvas_ = 0, pendingPpu_ = 0;
    int pendingFrames_ = 0;
    int limitsW_ = 0, limitsH_ = 0;  // the output size the caches' limits were set for
    int scene_ = -1;
    uint64_t sceneSpriteFrame_ = 0;  // the sprite cache's frame when the scene changed
    uint64_t sceneSweepAt_ = 0;      // our frame to sweep at, 0: none due
    Vec3 camPos_;
    double time_ = 0;
    bool clearPending_ = false;
    bool lastSame_ = false;  // the last frame drawn was the one before it
    bool moving_ = false;    // the last frame showed something animated by time
    Color clearColor_{0, 0, 0, 1};
    RenderStats stats_;
    int drawCalls_ = 0, culled_ = 0;
    int64_t stretched_ = 0;

    SdlDrawList drawList_;
    std::vector<SDL_Rect> presentRects_;
    uint32_t windowId_ = 0;  // 0: offscreen, no events to watch
};

}  // namespace qm
