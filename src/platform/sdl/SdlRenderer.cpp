/*
 * Draws a World as flat quads through an SDL renderer. Each frame, DrawFrame measures the output,
 * gathers enabled drawables into a sorted world list and a tree-ordered UI list, and turns them
 * into operations recorded in the draw list; pictures and texts get there through Piece. The draw
 * list's Flush then carries the frame out, and Present shows it. Output size, camera and scales
 * are members set at the start of DrawFrame and read by the drawing methods. Textures belong to
 * the caches while the draw list refers to them, so it must be flushed or told to forget before
 * they are freed.
 */
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <typeinfo>
#include <unordered_set>

#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/FigureMotion.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/sdl/SdlScreenshot.h"
#include "platform/sdl/TextRenderer.h"

namespace qm {

namespace {

constexpr float kDefaultHalfHeight = 9.6f;  // as Input assumes without a camera
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

// Rounds to nearest, so 0.5 gives 128. NaN and both infinities give 0 rather than reaching lround,
// whose result would be unspecified for them.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround((std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f) * 255.0f));
}

// A turn and a mirror kept apart, because SDL takes them as separate arguments. Callers negate
// ccwDeg, since SDL turns clockwise on a screen whose y points down.
struct Orientation {
    double ccwDeg = 0;  // turn on the y-up plane
    bool flip = false;  // x axis mirrored
};

// From the world matrix rather than summed angles, so a half turn about y (a figure walking the
// other way) reads as a mirror and a half turn about z as a turn.
Orientation Orient(const Affine& m) {
    Orientation o;
    // (ax, ay) is where the local x axis lands and (bx, by) where the local y axis lands.
    const float ax = m.m[0][0], ay = m.m[1][0], bx = m.m[0][1], by = m.m[1][1];
    // A negative determinant means the plane was mirrored. A half turn about y gives a = (-1, 0),
    // b = (0, 1) and -1, so a flip with no turn; a half turn about z gives a = (-1, 0), b = (0,
    // -1) and +1, so a turn of 180 degrees without a flip.
    o.flip = ax * by - bx * ay < 0;
    // The local y axis keeps its direction under a horizontal mirror; fall back to x if it vanished.
    if (bx != 0 || by != 0)
        o.ccwDeg = std::atan2(-bx, by) * kRadToDeg;
    else if (ax != 0 || ay != 0)
        o.ccwDeg = (o.flip ? std::atan2(-ay, -ax) : std::atan2(ay, ax)) * kRadToDeg;
    // Rounding noise in the matrix must not count as a turn: Piece tests the angle against exactly
    // 0 to choose plain, pixel-aligned copies over rotated ones.
    if (std::fabs(o.ccwDeg) < 1e-4) o.ccwDeg = 0;
    return o;
}

// Looks at the object itself, its parent and its grandparent, and takes the nearest enabled
// animator. A disabled one does not end the search, and anything higher up is ignored.
Animator* FindAnimator(GameObject* g) {
    for (int level = 0; g && level < 3; ++level, g = g->transform().parent())
        if (auto* a = g->GetComponent<Animator>(); a && a->enabled) return a;
    return nullptr;
}

// Depth first in sibling order, without copying child lists: drawing changes no tree.
template <class F>
void Visit(GameObject* g, F& fn) {
    // An inactive object hides its whole subtree. Parents are visited before their children, so
    // children of equal order end up on top.
    if (!g->activeSelf()) return;
    fn(g);
    for (const auto& kid : g->transform().children()) Visit(kid.get(), fn);
}

}  // namespace

// A passed text renderer stays the caller's and must outlive this object, as the caches keep the
// pointer; without one, this object makes its own.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, TextRenderer* text)
    : renderer_(renderer), text_(text), drawList_(renderer) {
    if (!text_) {
        // Failing to set up fonts is not fatal: text_ stays null, DrawText then returns at once,
        // and the rest is still drawn.
        try {
            ownText_ = std::make_unique<TextRenderer>();
            text_ = ownText_.get();
        } catch (const std::exception& e) {
            Log::Error(std::string("SdlRenderer: texts will not be drawn: ") + e.what());
        }
    }
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        // A reported limit of 0 means the driver names none, so the default stays. The smaller of
        // the two limits serves for both sides.
        if (info.max_texture_width > 0) maxTextureSide_ = std::min(maxTextureSide_, info.max_texture_width);
        if (info.max_texture_height > 0) maxTextureSide_ = std::min(maxTextureSide_, info.max_texture_height);
    }
    sprites_ = std::make_unique<SdlSpriteCache>(renderer_, text_);
    slices_ = std::make_unique<SdlNineSlice>(renderer_, maxTextureSide_);
    texts_ = std::make_unique<SdlTextCache>(renderer_, text_);
    // Baked looks exist only for software renderers that can draw into textures. Elsewhere in this
    // class a non-null bakes_ therefore also means "software rendering", for instance where Piece
    // rounds to whole pixels.
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
        (info.flags & SDL_RENDERER_TARGETTEXTURE))
        bakes_ = std::make_unique<SdlBakeCache>(renderer_, maxTextureSide_, SdlBakeCache::Limits{});
    // A software renderer draws into a surface (its own, or the window's) that keeps its pixels;
    // an accelerated one's back buffer is undefined after every present.
    const bool incremental = bakes_ != nullptr;
    SDL_Window* window = renderer_ ? SDL_RenderGetWindow(renderer_) : nullptr;
    // An offscreen renderer draws into a surface of ours (see CreateOffscreen).
    drawList_.SetIncremental(incremental,
                             window ? SDL_GetWindowPixelFormat(window) : uint32_t{SDL_PIXELFORMAT_ARGB8888});
    // windowId_ stays 0 unless the watch is installed, so the destructor and Present can test it.
    // The watch holds a raw pointer to this object, which therefore must not move.
    if (window && incremental) {
        windowId_ = SDL_GetWindowID(window);
        SDL_AddEventWatch(WatchEvents, this);
    }
    worldItems_.reserve(512);
    uiItems_.reserve(512);
}

SdlRenderer::~SdlRenderer() {
    // The watch goes first, so that no event can reach the draw list while it is being taken down.
    if (windowId_) SDL_DelEventWatch(WatchEvents, this);
    // Textures first, then the renderer and surface they belong to.
    drawList_.Forget();
    bakes_.reset();
    slices_.reset();
    texts_.reset();
    sprites_.reset();
    // The sprite and text caches were built with this pointer, so the text renderer goes after
    // them.
    ownText_.reset();
    // The software renderer draws into the offscreen surface, so it is destroyed before the
    // surface is freed. A renderer handed in by the caller is left alone.
    if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
    if (offscreenSurface_) SDL_FreeSurface(offscreenSurface_);
}

// Returns null and fills `error`, if given, when the size is out of range or SDL fails. On success
// the result owns both the renderer and its surface.
std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height, TextRenderer* text,
                                                          std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    if (width < 1 || height < 1 || width > kMaxOffscreenSide || height > kMaxOffscreenSide)
        return fail("offscreen size " + std::to_string(width) + " x " + std::to_string(height) +
                    " is out of range (1.." + std::to_string(kMaxOffscreenSide) + " per side)");
    // A software renderer on a surface needs no video driver, so headless runs never reach for
    // a display.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        return fail(std::string("cannot allocate the offscreen frame: ") + SDL_GetError());
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        SDL_FreeSurface(surface);
        return fail(std::string("cannot create the software renderer: ") + SDL_GetError());
    }
    auto out = std::make_unique<SdlRenderer>(r, text);
    // The constructor treats its renderer as borrowed; setting these two members hands ownership
    // over, and the destructor acts on them.
    out->ownsRenderer_ = true;
    out->offscreenSurface_ = surface;
    return out;
}

// SDL calls this for each event as it is queued, apart from the program's own event loop, and
// ignores the result. Events of other windows are passed over.
int SDLCALL SdlRenderer::WatchEvents(void* self, SDL_Event* e) {
    auto* r = static_cast<SdlRenderer*>(self);
    if (e->type == SDL_WINDOWEVENT && e->window.windowID == r->windowId_) {
        switch (e->window.event) {
            // The window's pixels may be gone: shown again, uncovered, or made anew at a new size.
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED: r->drawList_.Invalidate(); break;
            default: break;
        }
    } else if (e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_RENDER_DEVICE_RESET) {
        // The contents of target textures are lost, so nothing drawn earlier can be counted on for
        // the next frame.
        r->drawList_.Invalidate();
    }
    return 0;
}

void SdlRenderer::ClearCaches() {
    // The frame on screen refers to textures about to go.
    drawList_.Forget();
    if (bakes_) bakes_->Clear();
    slices_->Clear();
    sprites_->Clear();
    texts_->Clear();
}

// Joins the per-frame figures noted by DrawFrame with the caches' counters as they stand at the
// time of the call.
RenderStats SdlRenderer::Stats() const {
    RenderStats s = stats_;
    s.textRenders = texts_->renders();
    s.spritePaints = sprites_->paints();
    s.bakes = bakes_ ? bakes_->bakes() : 0;
    s.spriteBytes = sprites_->bytes();
    s.spriteTextures = sprites_->size();
    s.textBytes = texts_->bytes();
    s.bakeBytes = bakes_ ? bakes_->bytes() : 0;
    s.composedBytes = slices_->bytes();
    s.uiTextureScale = UiTextureScale();
    // The world scale depends on a sprite's own pixels per unit, so the figure given is that of a
    // sprite with 100.
    s.worldTextureScale = WorldTextureScale(100.0f);
    return s;
}

// Uses the settled scale from Settle, falling back to this frame's before there is one. The cap at
// 1 means pictures are not painted above their natural size; anything larger is stretched when
// drawn.
float SdlRenderer::UiTextureScale() const {
    const float k = textureCanvas_ > 0 ? textureCanvas_ : canvasScale_;
    return std::isfinite(k) && k > 0 ? std::min(k, 1.0f) : 1.0f;
}

float SdlRenderer::WorldTextureScale(float spritePixelsPerUnit) const {
    // At 80 screen pixels per unit, a sprite of 100 pixels per unit is painted at 0.8. With a UI
    // scale of 0.805 the two differ by about 0.6 percent, so 0.805 is used and the texture is
    // shared.
    const float ppu = texturePpu_ > 0 ? texturePpu_ : ppu_;
    float k = spritePixelsPerUnit > 0 ? ppu / spritePixelsPerUnit : 1.0f;
    if (!std::isfinite(k) || k <= 0) return 1.0f;
    // On a phone-shaped screen the world and the canvas are a hair apart (and the loading
    // scene's camera another hair): one texture then serves them all.
    const float ui = UiTextureScale();
    if (std::fabs(k / ui - 1.0f) < 0.01f) k = ui;
    return std::min(k, 1.0f);
}

// Lets the texture scales follow the screen only once a new scale has held for kSettleFrames
// frames in a row. While a window is being resized or the camera zooms, the existing textures are
// stretched instead of being repainted each frame. It compares canvasScale_ and ppu_, so both must
// be set first. The first call adopts the current scale at once.
void SdlRenderer::Settle() {
    if (textureCanvas_ <= 0 || (canvasScale_ == textureCanvas_ && ppu_ == texturePpu_)) {
        if (textureCanvas_ <= 0) textureCanvas_ = canvasScale_, texturePpu_ = ppu_;
        pendingFrames_ = 0;
    } else if (canvasScale_ == pendingCanvas_ && ppu_ == pendingPpu_) {
        // Textures at the old scale are left to the caches' idle sweeps.
        if (++pendingFrames_ >= kSettleFrames) textureCanvas_ = canvasScale_, texturePpu_ = ppu_;
    } else {
        // A scale not seen in the previous frame restarts the count, and this frame is already the
        // first of the row.
        pendingCanvas_ = canvasScale_;
        pendingPpu_ = ppu_;
        pendingFrames_ = 1;
    }
    // Cache limits depend on the output size alone, so they are worked out again only when it
    // changes.
    if (outW_ == limitsW_ && outH_ == limitsH_) return;
    limitsW_ = outW_;
    limitsH_ = outH_;
    // In frames' worth of pixels: a screen shows a few layers of pictures, and a few screens'
    // worth are kept for going back and forth (settled pictures keep only their baked looks).
    const size_t frame = static_cast<size_t>(outW_) * static_cast<size_t>(outH_) * 4;
    SdlSpriteCache::Limits sl = sprites_->limits();
    // The floor matters for small outputs: 640 x 480 makes a frame of 1,228,800 bytes, and three
    // of them stay below 4 MiB, so 4 MiB is used. At 1080 x 1920 a frame is 8,294,400 bytes and
    // the limit becomes 24,883,200.
    sl.maxBytes = std::max<size_t>(4u << 20, 3 * frame);
    sl.sleepOnceBakedBytes = frame / 16;
    sprites_->SetLimits(sl);
    SdlTextCache::Limits tl = texts_->limits();
    tl.maxBytes = std::max<size_t>(2u << 20, 2 * frame);
    texts_->SetLimits(tl);
    if (bakes_) {
        SdlBakeCache::Limits bl = bakes_->limits();
        bl.maxBytes = std::max<size_t>(4u << 20, 2 * frame);
        bakes_->SetLimits(bl);
    }
}

// The camera's position lands in the middle of the output, and y is subtracted because screen rows
// count downward. On 800 x 600 at 50 pixels per unit, a point 1 right of and 2 above the camera
// lands at (450, 200). The camera's rotation plays no part.
Vec2 SdlRenderer::WorldToScreen(Vec3 p) const {
    return {static_cast<float>(outW_) * 0.5f + (p.x - camPos_.x) * ppu_,
            static_cast<float>(outH_) * 0.5f - (p.y - camPos_.y) * ppu_};
}

SdlRenderer::Kind SdlRenderer::KindOf(Component* c) {
    // Worked out once per class: casting every component of the scene each frame costs more than
    // the rest of the walk.
    const std::type_info& type = typeid(*c);
    // Each class has one possible slot, picked from its type_info address; the lowest bits are
    // shifted out because alignment makes them alike. Two classes sharing a slot evict each other,
    // which costs repeated casts but never a wrong answer, since the stored type is compared
    // first.
    KindSlot& slot = kinds_[(reinterpret_cast<uintptr_t>(&type) >> 4) % kinds_.size()];
    if (slot.type == &type) return slot.kind;
    Kind k = Kind::None;
    if (dynamic_cast<SpriteRenderer*>(c))
        k = Kind::Sprite;
    else if (dynamic_cast<Image*>(c))
        k = Kind::Image;
    else if (dynamic_cast<Text*>(c))
        k = Kind::Text;
    slot = {&type, k};
    return k;
}

// Rebuilds both lists from the tree. They hold raw component pointers, so the tree must not change
// until the frame has been drawn.
void SdlRenderer::Collect(World& world) {
    worldItems_.clear();
    uiItems_.clear();
    uint32_t seq = 0;
    auto take = [&](GameObject* g) {
        for (const auto& comp : g->components()) {
            Component* c = comp.get();
            if (!c->enabled) continue;
            const Kind k = KindOf(c);
            if (k == Kind::None) continue;
            if (k == Kind::Sprite) {
                worldItems_.push_back({c, k, static_cast<SpriteRenderer*>(c)->sortingOrder, seq++});
                continue;
            }
            auto* ui = static_cast<UIElement*>(c);
            // A UI element placed in the world sorts among the sprites by its sortingOrder. On the
            // canvas tree order alone decides, and DrawFrame draws that list after the whole
            // world.
            if (ui->worldSpace)
                worldItems_.push_back({c, k, ui->sortingOrder, seq++});
            else
                uiItems_.push_back({c, k, 0, seq++});
        }
    };
    // A layer that takes every touch (a full-screen ad) also covers whatever was made after it.
    GameObject* modal = world.input().modal();
    // Only a root can be moved to the end. A nested modal is reached through its own root, and
    // visiting it again would draw it twice.
    if (modal && modal->transform().parent()) modal = nullptr;
    for (GameObject* root : world.Roots())
        if (root != modal) Visit(root, take);
    if (modal) Visit(modal, take);
    std::sort(worldItems_.begin(), worldItems_.end(), [](const Drawable& a, const Drawable& b) {
        // std::sort does not keep equal elements in order, so seq breaks ties. Without it, sprites
        // of equal order could swap places between frames.
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
}

void SdlRenderer::DrawFrame(World& world) {
    if (!renderer_) return;
    // With no usable output the frame is skipped before any state changes, and the frame counter
    // does not advance.
    if (SDL_GetRendererOutputSize(renderer_, &outW_, &outH_) != 0 || outW_ <= 0 || outH_ <= 0) return;
    world.input().SetScreenSize(outW_, outH_);
    canvasScale_ = world.input().CanvasScale();
    Camera* cam = world.camera();
    float half = cam ? cam->orthographicSize : kDefaultHalfHeight;
    // A zero or broken camera size would spoil the division below. With the default of 9.6 and a
    // screenHeight of 1920, ppu_ is 1920 / 19.2 = 100.
    if (!std::isfinite(half) || half <= 0) half = kDefaultHalfHeight;
    camPos_ = cam ? cam->transform().position() : Vec3{};
    // The world fills the viewport's height; bands beside it are the scene's to paint.
    ppu_ = static_cast<float>(world.input().screenHeight()) / (2.0f * half);
    time_ = world.time().time;
    drawCalls_ = culled_ = 0;
    stretched_ = 0;
    moving_ = false;
    drawList_.Begin(outW_, outH_);
    Settle();
    bool sceneChanged = false;
    if (world.activeSceneIndex() != scene_) {
        // A new scene seldom shows the last one's pictures again (the loading screen's backdrop).
        if (scene_ >= 0) {
            // Sprites last drawn before this point are dropped kSceneSweepFrames frames from now.
            // The first scene has no predecessor, so it schedules nothing.
            sceneSpriteFrame_ = sprites_->frame();
            sceneSweepAt_ = stats_.frames + kSceneSweepFrames;
            sceneChanged = true;
        }
        scene_ = world.activeSceneIndex();
    }

    clearColor_ = cam ? cam->background : Color{0, 0, 0, 1};
    // The clear is held back until something is drawn. If that is an opaque picture covering the
    // whole output, Piece drops the clear, as none of the background would show.
    clearPending_ = true;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    Collect(world);
    // Needs the new scene's lists, so it follows Collect. It comes before any drawing, while no
    // operation of this frame refers to the textures it drops.
    if (sceneChanged) DropPicturesNotShown();
    for (const Drawable& d : worldItems_) {
        drawList_.SetOwner(d.component);
        switch (d.kind) {
            case Kind::Sprite: DrawSprite(d.component); break;
            case Kind::Image: DrawImage(d.component, true); break;
            case Kind::Text: DrawText(d.component, true); break;
            case Kind::None: break;
        }
    }
    for (const Drawable& d : uiItems_) {
        drawList_.SetOwner(d.component);
        if (d.kind == Kind::Image)
            DrawImage(d.component, false);
        else if (d.kind == Kind::Text)
            DrawText(d.component, false);
    }

    // If nothing was drawn the clear is still pending, and an empty scene must show its background
    // rather than the previous frame.
    drawList_.SetOwner(nullptr);
    ClearIfPending();
    // Before the caches' sweeps: the list refers to their textures.
    const SdlDrawList::Drawn drawn = drawList_.Flush();
    if (drawn.unchanged) ++stats_.unchangedFrames;
    lastSame_ = drawn.same;
    stats_.lastRedrawn = drawn.redrawn;
    stats_.lastRestored = drawn.restored;
    stats_.lastPixels = drawn.pixels;
    texts_->EndFrame();
    if (bakes_) bakes_->EndFrame();
    // 0 means that no sweep is scheduled. The flush is already done, so dropping textures here
    // takes none away from this frame.
    if (sceneSweepAt_ && stats_.frames >= sceneSweepAt_) {
        sprites_->DropUndrawnSince(sceneSpriteFrame_);
        sceneSweepAt_ = 0;
    }
    sprites_->EndFrame();
    ++stats_.frames;
    slices_->EndFrame(stats_.frames);
    stats_.lastDrawCalls = drawCalls_;
    stats_.lastCulled = culled_;
    stats_.lastStretched = stretched_;
}

void SdlRenderer::DropPicturesNotShown() {
    // The scene before's pictures and their baked looks go before the new scene paints its own, so
    // the two scenes' are never held at once.
    std::unordered_set<const Sprite*> shown;
    auto note = [&](const SpritePtr& s) {
        if (s) shown.insert(s.get());
    };
    for (const Drawable& d : worldItems_) {
        if (d.kind == Kind::Sprite)
            note(static_cast<SpriteRenderer*>(d.component)->sprite);
        else if (d.kind == Kind::Image)
            note(static_cast<Image*>(d.component)->activeSprite());
    }
    for (const Drawable& d : uiItems_)
        if (d.kind == Kind::Image) note(static_cast<Image*>(d.component)->activeSprite());
    // The returned ids name the sprite textures that went. Looks baked from them would otherwise
    // stay in memory until the bake cache dropped them by itself.
    const std::vector<uint64_t> gone = sprites_->DropAllBut(shown);
    if (bakes_) bakes_->DropLooksOf(gone);
    drawList_.Invalidate();
}

// Records the background at most once a frame, just before the first drawing that needs it
// beneath.
void SdlRenderer::ClearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    Op op{};
    op.type = Op::Type::Clear;
    op.blend = SDL_BLENDMODE_NONE;
    // Alpha is forced to 255 whatever the camera's background says, and with blending off the
    // clear replaces what was there.
    op.color = {Byte(clearColor_.r), Byte(clearColor_.g), Byte(clearColor_.b), 255};
    drawList_.Record(op);
}

void SdlRenderer::Present() {
    // Does nothing when the draw list has nothing new to show.
    if (!renderer_ || !drawList_.TakePresent(&presentRects_)) return;
    // windowId_ is set only for a software renderer on a window, so the partial update below is
    // tried only there.
    SDL_Window* window = windowId_ ? SDL_RenderGetWindow(renderer_) : nullptr;
    if (window && !presentRects_.empty()) {
        // Only what changed goes to the screen: on X11 every present sends its pixels to the server.
        int64_t area = 0;
        for (const SDL_Rect& r : presentRects_) area += int64_t{r.w} * r.h;
        // SDL may still hold queued drawing commands; they must reach the window surface before
        // its rectangles are sent. If either call fails, the full present below takes over.
        if (SDL_RenderFlush(renderer_) == 0 &&
            SDL_UpdateWindowSurfaceRects(window, presentRects_.data(), static_cast<int>(presentRects_.size())) == 0) {
            stats_.lastPresented = area;
            return;
        }
    }
    SDL_RenderPresent(renderer_);
    stats_.lastPresented = int64_t{outW_} * outH_;
}

// Written as !(w > 0) so that NaN sizes count as off screen too. The test is independent of the
// angle and errs towards drawing: a 100 x 100 quad with a central pivot reaches about 70.7 pixels,
// so it is culled with its pivot at x = -80 but kept at -60, though upright it would end at -10.
bool SdlRenderer::OffScreen(const Quad& q) const {
    if (!(q.w > 0.0f) || !(q.h > 0.0f) || !std::isfinite(q.px) || !std::isfinite(q.py)) return true;
    // Farthest corner from the pivot bounds the turned rectangle.
    const float rx = q.w * std::max(std::fabs(q.pivotX), std::fabs(1.0f - q.pivotX));
    const float ry = q.h * std::max(std::fabs(q.pivotY), std::fabs(1.0f - q.pivotY));
    const float reach = std::sqrt(rx * rx + ry * ry);
    return q.px + reach < 0 || q.py + reach < 0 || q.px - reach > static_cast<float>(outW_) ||
           q.py - reach > static_cast<float>(outH_);
}

// Draws one part of a quad. (lx, ly, lw, lh) is measured in screen pixels from the quad's top left
// corner before turning and mirroring; src is in texture pixels. It tries the cheapest way first:
// a plain copy, then on software renderers a baked look or strips of a plain colour, and at last a
// stretched or turned copy done by SDL.
void SdlRenderer::Piece(const BakeSource& tex, const SDL_Rect& src, float lx, float ly, float lw, float lh,
                        const Quad& q, Color tint) {
    if (!(lw > 0.0f) || !(lh > 0.0f) || src.w <= 0 || src.h <= 0 || (!tex.texture && !tex.sleeper)) return;
    // Mirroring happens about the pivot, so the rectangle's left edge moves with it.
    const float left = q.flip ? q.px - q.w * (1.0f - q.pivotX) : q.px - q.w * q.pivotX;
    // pivotY counts from the bottom edge: at height 100 and pivotY 0.25, the top lies 75 pixels
    // above the pivot.
    const float top = q.py - q.h * (1.0f - q.pivotY);
    // In a mirrored quad a part changes sides: in one 100 wide, a part at 10 with width 20 goes to
    // 100 - 10 - 20 = 70.
    const float x = q.flip ? q.w - lx - lw : lx;
    SDL_FRect dst{left + x, top + ly, lw, lh};
    const SDL_Color c{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
    const bool upright = q.angle == 0 && !q.flip;
    if (q.angle == 0 && bakes_) {
        // Software rendering works in whole pixels: round the edges, not the size, so that
        // neighbouring pieces (a nine-slice) neither gap nor overlap.
        const float x0 = std::round(dst.x), y0 = std::round(dst.y);
        // A piece from 10.4 to 20.6 becomes 10 to 21, and its neighbour starting at 20.6 begins at
        // 21 as well.
        dst = {x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
        if (dst.w <= 0 || dst.h <= 0) return;
    }
    // Within a hundredth of a pixel of the picture's own size: copy it pixel for pixel.
    const bool unscaled =
        std::fabs(dst.w - static_cast<float>(src.w)) < 0.01f && std::fabs(dst.h - static_cast<float>(src.h)) < 0.01f;
    // Compared after rounding to bytes, so a tint of 0.999 counts as none.
    const bool untinted = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    // SDL wants the centre of rotation relative to the destination's corner. Taken after the
    // rounding above, it keeps the pivot itself in place.
    const SDL_FPoint centre{q.px - dst.x, q.py - dst.y};
    if (clearPending_) {
        // The background may be skipped only if not one pixel of it can show: no turn or mirror,
        // no transparency in picture or tint, and all four edges reached.
        const bool covers = upright && tex.opaque && c.a == 255 && dst.x <= 0 && dst.y <= 0 &&
                            dst.x + dst.w >= static_cast<float>(outW_) && dst.y + dst.h >= static_cast<float>(outH_);
        if (covers)
            clearPending_ = false;
        else
            ClearIfPending();
    }
    // Counts pieces, not recorded operations: a look copied in several strips is one.
    ++drawCalls_;
    Op op{};
    if (!(upright && unscaled && untinted) && bakes_) {
        SdlBakeCache::Look look;
        std::function<SDL_Texture*()> pixels;
        // A sleeping picture has no texture at hand. The callback lets the bake cache ask for its
        // pixels only if it needs them; it captures by reference and must not outlive this call.
        if (!tex.texture) pixels = [&] { return Pixels(tex); };
        const uint64_t bakedBefore = bakes_->bakes();
        if (bakes_->Find(tex, src, dst, q.angle, centre, q.flip, c, look, pixels)) {
            // A raised count shows that this very call baked a new look, which is what the sprite
            // cache wants to hear about.
            if (tex.sleeper && bakes_->bakes() != bakedBefore)
                sprites_->Baked(*static_cast<const SdlSpriteCache::Texture*>(tex.sleeper));
            op.type = Op::Type::Copy;
            op.blend = look.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            op.color = {255, 255, 255, 255};
            op.texture = look.texture;
            op.id = look.id;
            // A strip is copied down the look; each copy is pixel for pixel what the whole would give.
            for (int y = 0; y < look.at.h; y += look.stripH) {
                // The last strip is cut to what is left: a look 150 high with strips of 64 is
                // copied as 64, 64 and 22.
                const int h = std::min(look.stripH, look.at.h - y);
                op.src = {0, 0, look.at.w, h};
                op.dst = {static_cast<float>(look.at.x), static_cast<float>(look.at.y + y),
                          static_cast<float>(look.at.w), static_cast<float>(h)};
                drawList_.Record(op);
            }
            return;
        }
        if (upright && !unscaled && tex.uniform && PlainStrips(tex, src, dst, c, pixels)) return;
    }
    // Reached when no look or strip served. This may wake a sleeping picture; if that fails, the
    // piece is left out.
    SDL_Texture* texture = Pixels(tex);
    if (!texture) return;
    // A turned rectangle does not fill the box around it, so even an opaque picture is blended
    // then.
    op.blend = tex.opaque && c.a == 255 && q.angle == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    op.color = c;
    op.texture = texture;
    op.id = tex.id;
    op.src = src;
    if (upright) {
        if (unscaled)
            dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(src.w), static_cast<float>(src.h)};
        else
            stretched_ += static_cast<int64_t>(dst.w * dst.h);
        op.type = Op::Type::Copy;
    } else {
        op.type = Op::Type::CopyEx;
        op.angle = q.angle;
        op.centre = centre;
        op.flip = q.flip ? 1 : 0;
    }
    op.dst = dst;
    drawList_.Record(op);
}

// Covers a stretched single-colour area with copies of a ready strip, avoiding the stretch.
// Returns false only when no strip could be had, and Piece then stretches after all; with nothing
// on screen it returns true, as there is nothing left to draw. It needs bakes_, and a destination
// Piece has already rounded, so the casts to int lose nothing.
bool SdlRenderer::PlainStrips(const BakeSource& tex, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color tint,
                              const std::function<SDL_Texture*()>& pixels) {
    // Only the part on screen: a strip copy is cut exactly, unlike a stretched one.
    const SDL_Rect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                         static_cast<int>(dst.h)};
    const SDL_Rect screen{0, 0, outW_, outH_};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&whole, &screen, &shown)) return true;
    SdlBakeCache::Look strip;
    if (!bakes_->Plain(tex, src, outW_, strip, pixels)) return false;
    Op op{};
    op.type = Op::Type::Copy;
    op.blend = tex.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    op.color = tint;
    op.texture = strip.texture;
    op.id = strip.id;
    for (int y = 0; y < shown.h; y += strip.stripH) {
        const int h = std::min(strip.stripH, shown.h - y);
        // The source starts at the strip's corner even where the screen cut off the area's left or
        // top, which is right only because one part of the strip looks like another.
        op.src = {0, 0, shown.w, h};
        op.dst = {static_cast<float>(shown.x), static_cast<float>(shown.y + y), static_cast<float>(shown.w),
                  static_cast<float>(h)};
        drawList_.Record(op);
    }
    return true;
}

// The result points at the cache entry itself, so it is meant for immediate use and not for
// keeping across frames.
BakeSource SdlRenderer::Source(const SdlSpriteCache::Texture& t) { return {t.texture, t.id, t.opaque, &t, t.uniform}; }

// Sprite pictures go through their cache, which may have put the pixels to sleep; other sources
// carry their texture directly. The cast relies on sleeper having been set from a cache entry, as
// Source does.
SDL_Texture* SdlRenderer::Pixels(const BakeSource& b) {
    return b.sleeper ? sprites_->Pixels(*static_cast<const SdlSpriteCache::Texture*>(b.sleeper)) : b.texture;
}

void SdlRenderer::Sliced(const SdlSpriteCache::Texture& t, const Sprite& s, float borderScale, const Quad& q,
                         Color tint) {
    const auto pieces = SdlNineSlice::Cut(t, s, borderScale, q.w, q.h);
    for (size_t i = 0; i < pieces.size(); ++i) {
        BakeSource source = Source(t);
        // The middle can be a single colour even if the picture as a whole is not. Marking it lets
        // Piece fill this usually largest part with strips.
        if (i == 4) source.uniform = source.uniform || t.centreUniform;  // the middle
        Piece(source, pieces[i].src, pieces[i].dst.x, pieces[i].dst.y, pieces[i].dst.w, pieces[i].dst.h, q, tint);
    }
}

// Puts the nine pieces together upright in one texture and turns that as a single picture, so no
// seams open between separately turned pieces.
void SdlRenderer::TurnedSliced(const SdlSpriteCache::Texture& t, const SpritePtr& s, float borderScale, const Quad& q,
                               Color tint) {
    // The composed texture needs whole sides: a quad 120.4 wide gets 120 texels, which Piece then
    // draws at 120.4.
    const int w = static_cast<int>(std::lround(q.w)), h = static_cast<int>(std::lround(q.h));
    // Putting the pieces together needs them.
    if (!Pixels(Source(t))) return;
    const BakeSource whole = slices_->Compose(t, s, borderScale, w, h, stats_.frames);
    // If composing fails, the pieces are turned one by one about the same pivot.
    if (!whole.texture) return Sliced(t, *s, borderScale, q, tint);
    Piece(whole, SDL_Rect{0, 0, w, h}, 0, 0, q.w, q.h, q, tint);
}

void SdlRenderer::DrawSprite(Component* c) {
    auto* sr = static_cast<SpriteRenderer*>(c);
    if (!sr->sprite || !(sr->color.a > 0.0f)) return;
    const Transform& tr = sr->transform();
    const Affine m = tr.LocalToWorld();
    const Vec3 ls = tr.lossyScale();
    const Vec2 size = sr->DrawSize();
    Orientation o = Orient(m);
    // The offset is in local units, so it goes through the whole matrix and is turned and scaled
    // with the object.
    Vec3 pos = sr->offset.x != 0 || sr->offset.y != 0 ? m.Apply({sr->offset.x, sr->offset.y, 0}) : m.t;
    float ww = size.x * std::fabs(ls.x), wh = size.y * std::fabs(ls.y);
    Color col = sr->color;
    bool posed = false;
    if (Animator* an = FindAnimator(sr->gameObject())) {
        const Transform& at = an->transform();
        // The pose affects only what is drawn: the transforms stay as they are, so nothing builds
        // up from frame to frame.
        const FigurePose pose = FigureMotion::Pose(an->state, time_ - an->stateSince, at.IsMirrored());
        posed = FigureMotion::Moving(an->state, time_ - an->stateSince);
        // The whole figure moves about the animated object, so its parts stay together.
        const Vec3 anchor = at.position();
        // The distance from the anchor is scaled first, then leaned, then shifted by the pose's
        // offset. A part 1 unit above the anchor leaning 30 degrees moves to (-0.5, 0.87),
        // counter-clockwise as for any positive angle.
        float dx = (pos.x - anchor.x) * pose.scaleX, dy = (pos.y - anchor.y) * pose.scaleY;
        if (pose.leanDeg != 0) {
            const double a = pose.leanDeg / kRadToDeg;
            const float cs = static_cast<float>(std::cos(a)), sn = static_cast<float>(std::sin(a));
            const float rx = dx * cs - dy * sn, ry = dx * sn + dy * cs;
            dx = rx;
            dy = ry;
        }
        pos = {anchor.x + dx + pose.offset.x, anchor.y + dy + pose.offset.y, pos.z};
        ww *= pose.scaleX;
        wh *= pose.scaleY;
        o.ccwDeg += pose.leanDeg;
        // Shade touches the colour but not the alpha, so a darkened figure stays as solid as it
        // was.
        col = {col.r * pose.shade, col.g * pose.shade, col.b * pose.shade, col.a};
    }
    const Vec2 sp = WorldToScreen(pos);
    const Sprite& s = *sr->sprite;
    const Quad q{sp.x, sp.y, ww * ppu_, wh * ppu_, s.pivot.x, s.pivot.y, -o.ccwDeg, o.flip};
    if (OffScreen(q)) {
        ++culled_;
        return;
    }
    // Set after the culling test, so a posed figure off screen does not count as motion.
    moving_ = moving_ || posed;
    const SdlSpriteCache::Texture* t = sprites_->Get(sr->sprite, WorldTextureScale(s.pixelsPerUnit));
    if (!t) return;
    if (s.sliced() && s.pixelsPerUnit > 0) {
        // Borders are sprite pixels at the sprite's own pixels per unit, scaled like the object.
        const float border = ppu_ / s.pixelsPerUnit * std::sqrt(std::fabs(ls.x * ls.y));
        if (q.angle != 0)
            TurnedSliced(*t, sr->sprite, border, q, col);
        else
            Sliced(*t, s, border, q, col);
    } else {
        Piece(Source(*t), SDL_Rect{0, 0, t->width, t->height}, 0, 0, q.w, q.h, q, col);
    }
}

void SdlRenderer::DrawImage(Component* c, bool worldSpace) {
    auto* im = static_cast<Image*>(c);
    if (!(im->color.a > 0.0f)) return;
    const SpritePtr& sprite = im->activeSprite();
    const float unit = worldSpace ? ppu_ : canvasScale_;
    Quad q{};
    Vec3 ls{1, 1, 1};
    // Such an image ignores its transform, size and pivot, and ls stays 1 for its borders. In the
    // world the flag has no effect.
    if (im->stretchToScreen && !worldSpace) {
        q = {static_cast<float>(outW_) * 0.5f,
             static_cast<float>(outH_) * 0.5f,
             static_cast<float>(outW_),
             static_cast<float>(outH_),
             0.5f,
             0.5f,
             0.0,
             false};
    } else {
        const Transform& tr = im->transform();
        const Affine m = tr.LocalToWorld();
        ls = tr.lossyScale();
        const Orientation o = Orient(m);
        const Vec2 sp = worldSpace ? WorldToScreen(m.t)
                                   : Vec2{static_cast<float>(outW_) * 0.5f + m.t.x * canvasScale_,
                                          static_cast<float>(outH_) * 0.5f - m.t.y * canvasScale_};
        q = {sp.x,
             sp.y,
             im->size.x * std::fabs(ls.x) * unit,
             im->size.y * std::fabs(ls.y) * unit,
             im->pivot.x,
             im->pivot.y,
             -o.ccwDeg,
             o.flip};
    }
    if (OffScreen(q)) {
        ++culled_;
        return;
    }
    const bool filled = im->fillMethod == Image::Fill::Horizontal;
    // A fill amount that is not finite counts as empty, and the image is then not drawn.
    const float fill = filled ? (std::isfinite(im->fillAmount) ? std::clamp(im->fillAmount, 0.0f, 1.0f) : 0.0f) : 1.0f;
    if (fill <= 0.0f) return;
    if (!sprite) {
        // A pictureless image is a plain rectangle of its colour.
        ClearIfPending();
        if (q.angle == 0 && !q.flip) {
            Op op{};
            op.type = Op::Type::Fill;
            op.blend = SDL_BLENDMODE_BLEND;
            op.color = {Byte(im->color.r), Byte(im->color.g), Byte(im->color.b), Byte(im->color.a)};
            // The left edge comes from the full width, so a partial fill grows from the left: 200
            // wide with a central pivot and a fill of 0.25 covers px - 100 to px - 50.
            op.dst = {q.px - q.w * q.pivotX, q.py - q.h * (1.0f - q.pivotY), q.w * fill, q.h};
            drawList_.Record(op);
            ++drawCalls_;
        } else if (const SdlSpriteCache::Texture* w = sprites_->White()) {
            // A Fill can be neither turned nor mirrored, so white texels tinted with the colour
            // are drawn instead. When mirrored, the fill grows from the right, as Piece swaps the
            // sides.
            Piece({w->texture, w->id, w->opaque}, SDL_Rect{1, 1, 2, 2}, 0, 0, q.w * fill, q.h, q, im->color);
        }
        return;
    }
    const SdlSpriteCache::Texture* t =
        sprites_->Get(sprite, worldSpace ? WorldTextureScale(sprite->pixelsPerUnit) : UiTextureScale());
    if (!t) return;
    const BakeSource source = Source(*t);
    if (filled) {
        // The left part of the picture, uncut, not squeezed.
        const int srcW = static_cast<int>(std::lround(static_cast<float>(t->width) * fill));
        // Source and target shrink by the same share: a quarter of a 200 pixel texture is 50
        // pixels, shown on a quarter of the width. At least one column is kept, because Piece
        // skips empty sources. A filled image is not sliced.
        Piece(source, SDL_Rect{0, 0, std::max(1, srcW), t->height}, 0, 0, q.w * fill, q.h, q, im->color);
    } else if (sprite->sliced()) {
        // Both axes share one border scale, the geometric mean: an object scaled 4 x 1 gets
        // borders sqrt(4) = 2 times as thick.
        const float border = unit * std::sqrt(std::fabs(ls.x * ls.y));
        if (q.angle != 0)
            TurnedSliced(*t, sprite, border, q, im->color);
        else
            Sliced(*t, *sprite, border, q, im->color);
    } else {
        Piece(source, SDL_Rect{0, 0, t->width, t->height}, 0, 0, q.w, q.h, q, im->color);
    }
}

void SdlRenderer::DrawText(Component* c, bool worldSpace) {
    auto* tx = static_cast<Text*>(c);
    if (tx->text.empty() || !(tx->color.a > 0.0f) || !text_) return;
    const float unit = worldSpace ? ppu_ : canvasScale_;
    const Transform& tr = tx->transform();
    const Affine m = tr.LocalToWorld();
    const Vec3 ls = tr.lossyScale();
    // The vertical scale alone sets the letter height: font size 24 at scale 1.5 and 2 pixels per
    // unit gives 72 pixels.
    const float exact = static_cast<float>(tx->fontSize) * std::fabs(ls.y) * unit;
    if (!(exact >= 1.0f) || !std::isfinite(exact)) return;  // too small to read, or broken
    // Past the largest size a font is set at, the texture is enlarged instead.
    const float setPx = std::min(exact, static_cast<float>(TextStyle::kMaxPixelSize));
    // Exactly 1 unless the size was capped.
    const float enlarge = exact / setPx;
    const Orientation o = Orient(m);
    const Vec2 sp = worldSpace ? WorldToScreen(m.t)
                               : Vec2{static_cast<float>(outW_) * 0.5f + m.t.x * canvasScale_,
                                      static_cast<float>(outH_) * 0.5f - m.t.y * canvasScale_};
    const float boxW = tx->size.x * std::fabs(ls.x) * unit, boxH = tx->size.y * std::fabs(ls.y) * unit;

    TextStyle style;
    style.pixelSize = std::clamp(static_cast<int>(std::lround(setPx)), 1, TextStyle::kMaxPixelSize);
    // The style is always opaque; the text's own alpha is applied as a tint in the last line, so
    // the style stays the same while a text fades.
    style.color = {std::clamp(tx->color.r, 0.0f, 1.0f), std::clamp(tx->color.g, 0.0f, 1.0f),
                   std::clamp(tx->color.b, 0.0f, 1.0f), 1.0f};
    style.align = tx->align == Text::Align::Left    ? TextStyle::Align::Left
                  : tx->align == Text::Align::Right ? TextStyle::Align::Right
                                                    : TextStyle::Align::Center;
    style.valign = TextStyle::VAlign::Middle;
    style.bold = tx->bold;
    if (tx->wrap && boxW >= 1.0f && std::isfinite(boxW)) {
        // The wrap width at the size the text is set at, so lines break where the box ends.
        const float w = boxW * static_cast<float>(style.pixelSize) / exact;
        // A box 300 pixels wide whose text is set at half its exact size wraps at 150. Enlarged
        // again, the lines fill the box.
        style.wrapWidth = std::clamp(static_cast<int>(std::lround(w)), 1, TextRenderer::kMaxBlockSide);
    }
    // The raw pointer alone cannot tell a living component from a new one at the same address; the
    // weak pointer can.
    const std::weak_ptr<const void> alive = tx->weak_from_this();
    const SdlTextCache::Drawn d = texts_->Get(tx, alive, tx->text, style, setPx);
    if (!d.texture) return;
    const float scale = d.scale * enlarge;
    const float dw = static_cast<float>(d.width) * scale, dh = static_cast<float>(d.height) * scale;
    // The quad is the text's box, not the rendered block, so turning and mirroring happen about
    // the box's pivot and the block keeps its place inside.
    const Quad q{sp.x, sp.y, boxW, boxH, tx->pivot.x, tx->pivot.y, -o.ccwDeg, o.flip};
    const Vec2 at = style.Place(static_cast<int>(std::lround(dw)), static_cast<int>(std::lround(dh)), boxW, boxH);
    // Passed as not opaque, so a text never stands in for the background clear and is always
    // blended.
    Piece({d.texture, d.id, false}, SDL_Rect{0, 0, d.width, d.height}, at.x, at.y, dw, dh, q, {1, 1, 1, tx->color.a});
}

// Call it after DrawFrame, which carries out the recorded drawing, and on an accelerated renderer
// before Present, which leaves the back buffer undefined.
bool SdlRenderer::SavePNG(const std::string& path, std::string* error) {
    return SaveScreenshot(renderer_, path, error);
}

}  // namespace qm
