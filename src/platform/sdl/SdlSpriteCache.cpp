/*
 * Paints sprites into SDL textures and keeps them in slots keyed by sprite address and quantised
 * scale. Get finds or paints a slot and stamps it with the current frame; Pixels gives the texture
 * for drawing and repaints it if it was released while the slot stayed. Baked and EndFrame release
 * pixels or whole slots, guided by those frame stamps. bytes_ counts the slots' live textures and
 * drawnBytes_ those drawn this frame, so code that creates or destroys a slot's texture has to
 * keep bytes_ in step. EndFrame closes the frame and advances the counter that the stamps are
 * compared with.
 */
#include "platform/sdl/SdlSpriteCache.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/sdl/SdlBakeCache.h"
#include "platform/sdl/SdlPainter.h"

namespace qm {

namespace {

void PaintPlaceholder(SdlPainter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    // An eighth of the shorter side, but at least 4: a 64 x 64 sprite gets cells of 8, a 16 x 16
    // one gets 4 rather than 2.
    const float cell = std::max(4.0f, std::min(w, h) / 8.0f);
    p.Clear({0.5f, 0.5f, 0.5f, 1});
    for (int j = 0; static_cast<float>(j) * cell < h; ++j)
        for (int i = 0; static_cast<float>(i) * cell < w; ++i)
            if ((i + j) % 2 == 0)
                p.FillRect(static_cast<float>(i) * cell, static_cast<float>(j) * cell, cell, cell, {1, 0, 1, 1});
    // Capped at half of each side, so on a sprite 4 wide the border is 2 and not 3.
    const float border = std::min({3.0f, w / 2, h / 2});
    p.StrokeRoundRect(0, 0, w, h, 0, border, {0.1f, 0.1f, 0.1f, 1});
}

// The rectangle is half open, x1 and y1 excluded. An empty one is reported as not uniform, so a
// slice without a middle is not taken for one colour.
bool Uniform(const SDL_Surface* s, int x0, int y0, int x1, int y1) {
    if (x0 >= x1 || y0 >= y1) return false;
    const auto at = [s](int x, int y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                 static_cast<ptrdiff_t>(y) * s->pitch)[x];
    };
    const uint32_t first = at(x0, y0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (at(x, y) != first) return false;
    return true;
}

// The middle piece as the nine-slice cut takes it, with a pixel's margin, since a stretched copy
// may read next to its edge.
bool CentreUniform(const SDL_Surface* s, const Sprite& sprite, int w, int h) {
    const float kx = static_cast<float>(s->w) / static_cast<float>(w),
                ky = static_cast<float>(s->h) / static_cast<float>(h);
    auto px = [](float v, int max) { return std::clamp(static_cast<int>(std::lround(v)), 0, max); };
    // Borders are in sprite pixels and are scaled to surface pixels, the right one clamped to what
    // the left one leaves. With a sprite 100 wide on a surface of 50 and borders of 20, sl and sr
    // are 10, and columns 9 to 40 are checked for a middle of 10 to 39.
    const int sl = px(sprite.borderL * kx, s->w), sr = px(sprite.borderR * kx, s->w - sl);
    const int st = px(sprite.borderT * ky, s->h), sb = px(sprite.borderB * ky, s->h - st);
    return Uniform(s, std::max(0, sl - 1), std::max(0, st - 1), std::min(s->w, s->w - sr + 1),
                   std::min(s->h, s->h - sb + 1));
}

}  // namespace

// maxSide_ starts at 8192 and can only shrink. One value serves both sides, so a renderer
// reporting 4096 x 16384 gives 4096.
SdlSpriteCache::SdlSpriteCache(SDL_Renderer* renderer, TextRenderer* text, Limits limits)
    : renderer_(renderer), text_(text), limits_(limits) {
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        // 0 means no limit (the software renderer).
        if (info.max_texture_width > 0) maxSide_ = std::min(maxSide_, info.max_texture_width);
        if (info.max_texture_height > 0) maxSide_ = std::min(maxSide_, info.max_texture_height);
    }
}

// Has to run while the renderer still exists, because SDL_DestroyRenderer frees the renderer's
// textures itself.
SdlSpriteCache::~SdlSpriteCache() { Clear(); }

size_t SdlSpriteCache::KeyHash::operator()(const Key& k) const {
    return std::hash<const void*>{}(k.sprite) * 1000003u ^ std::hash<int>{}(k.scale);
}

void SdlSpriteCache::Clear() {
    for (auto& [key, slot] : slots_)
        if (slot.tex.texture) SDL_DestroyTexture(slot.tex.texture);
    slots_.clear();
    bytes_ = 0;
    // The white square is in no slot and not in bytes_, so the sweeps pass it by and it is
    // destroyed here.
    if (white_.texture) SDL_DestroyTexture(white_.texture);
    white_ = {};
}

// Expects 32-bit pixels with alpha in the top byte. Each call takes a new id, which is why Pixels
// copies only the texture out of a repaint and leaves the slot's id alone.
void SdlSpriteCache::Describe(const SDL_Surface* surface, Texture& t) {
    t.width = surface->w;
    t.height = surface->h;
    t.id = SdlBakeCache::NewId();
    t.opaque = true;
    for (int y = 0; y < surface->h && t.opaque; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                t.opaque = false;
                break;
            }
    }
    // Only small pictures are looked at: a plain colour is drawn from a few pixels.
    if (surface->w * surface->h <= 64 * 64) {
        const uint32_t first = *static_cast<const uint32_t*>(surface->pixels);
        t.uniform = true;
        for (int y = 0; y < surface->h && t.uniform; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                                static_cast<ptrdiff_t>(y) * surface->pitch);
            t.uniform = std::all_of(row, row + surface->w, [first](uint32_t p) { return p == first; });
        }
    }
}

// On failure the result has no texture and id 0, and Get turns that id into nullptr.
SdlSpriteCache::Texture SdlSpriteCache::Upload(SDL_Surface* surface) {
    Texture t;
    if (!surface || !renderer_) return t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!t.texture) {
        Log::Error(std::string("SdlSpriteCache: cannot make a texture: ") + SDL_GetError());
        return t;
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    Describe(surface, t);
    return t;
}

// Paints one sprite at one scale and returns its texture with its description. Counting bytes and
// storing the slot are left to Get and Pixels. Exceptions derived from std::exception stop here:
// one from the sprite's own painting leads to the placeholder, one from elsewhere to an empty
// Texture.
SdlSpriteCache::Texture SdlSpriteCache::Make(const Sprite& sprite, float scale) {
    ++paints_;
    int w = sprite.width, h = sprite.height;
    bool placeholder = !sprite.paint;
    if (w <= 0 || h <= 0) {
        Log::Warn("SdlSpriteCache: sprite \"" + sprite.name + "\" has no size; drawn as a placeholder");
        w = h = 64;
        placeholder = true;
    } else if (w > maxSide_ || h > maxSide_) {
        Log::Warn("SdlSpriteCache: sprite \"" + sprite.name + "\" of " + std::to_string(w) + " x " + std::to_string(h) +
                  " pixels is over the texture limit of " + std::to_string(maxSide_) + "; drawn as a placeholder");
        // Each side is clamped by itself, so with a limit of 8192 a sprite of 10000 x 500 becomes
        // a placeholder of 8192 x 500. The natural size is tested, whatever the scale.
        w = std::min(w, maxSide_);
        h = std::min(h, maxSide_);
        placeholder = true;
    }
    // Painted straight into the texture's own memory where the renderer lends it, so a large
    // picture is not held twice while it is made.
    struct Target {
        SDL_Texture* texture = nullptr;
        void* pixels = nullptr;
        int pitch = 0;
        // Acts only while the texture is still held here, as when a step threw or Finish gave no
        // surface. A texture handed to the result has been swapped for null before this runs.
        ~Target() {
            if (!texture) return;
            SDL_UnlockTexture(texture);
            SDL_DestroyTexture(texture);
        }
    } target;
    try {
        const int cw = SdlPainter::CanvasSide(w, scale), ch = SdlPainter::CanvasSide(h, scale);
        if (renderer_)
            target.texture =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, cw, ch);
        if (target.texture && SDL_LockTexture(target.texture, nullptr, &target.pixels, &target.pitch) != 0) {
            // Destroyed and cleared by hand, since the destructor would unlock a texture that was
            // never locked. Painting then goes to the painter's own memory and through Upload.
            SDL_DestroyTexture(target.texture);
            target.texture = nullptr;
        }
        auto upload = [&](SdlPainter& p) {
            auto s = p.Finish();
            Texture t;
            if (target.texture && s) {
                // The pixels are examined before the unlock, because the lent memory may not be
                // touched after it.
                Describe(s.get(), t);
                if (sprite.sliced()) t.centreUniform = CentreUniform(s.get(), sprite, w, h);
                SDL_UnlockTexture(target.texture);
                t.texture = std::exchange(target.texture, nullptr);
                SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
            } else {
                t = Upload(s.get());
                if (sprite.sliced() && s && t.texture) t.centreUniform = CentreUniform(s.get(), sprite, w, h);
            }
            // Taken from the real texture size, because canvas sides are whole pixels: a sprite
            // side of 101 painted on 51 pixels gives about 0.505, not 0.5.
            t.scaleX = static_cast<float>(t.width) / static_cast<float>(w);
            t.scaleY = static_cast<float>(t.height) / static_cast<float>(h);
            return t;
        };
        auto painter = [&] {
            return target.texture ? SdlPainter(w, h, text_, scale, target.pixels, target.pitch)
                                  : SdlPainter(w, h, text_, scale);
        };
        SdlPainter p = painter();
        if (!placeholder) {
            try {
                sprite.paint(p);
            } catch (const std::exception& e) {
                Log::Error("SdlSpriteCache: painting sprite \"" + sprite.name + "\" failed: " + e.what());
                placeholder = true;
            }
        }
        if (placeholder) {
            // With lent memory this painter works on the same pixels as the failed one, and the
            // placeholder's Clear covers what was left there.
            SdlPainter fresh = painter();
            PaintPlaceholder(fresh);
            return upload(fresh);
        }
        return upload(p);
    } catch (const std::exception& e) {
        Log::Error("SdlSpriteCache: sprite \"" + sprite.name + "\" not drawn: " + e.what());
        return {};
    }
}

const SdlSpriteCache::Texture* SdlSpriteCache::Get(const SpritePtr& sprite, float scale) {
    if (!sprite) return nullptr;
    // Half size gives 512 and a tiny scale such as 0.0001 is raised from 0 to 1. Zero, negative
    // values, NaN and anything from 1 up all fail the test and give the natural size.
    const int q = scale > 0.0f && scale < 1.0f
                      ? std::max(1, static_cast<int>(std::lround(scale * static_cast<float>(kScaleSteps))))
                      : kScaleSteps;
    const Key key{sprite.get(), q};
    auto it = slots_.find(key);
    // A dead sprite whose address was reused by a new one must not lend it its picture.
    if (it != slots_.end() && it->second.sprite.expired()) {
        Drop(it);
        it = slots_.end();
    }
    if (it == slots_.end()) {
        // A failed painting is stored as well, with id 0 and no size, so it is not tried again on
        // each call while its slot lasts.
        Slot fresh{sprite, Make(*sprite, static_cast<float>(q) / kScaleSteps), 0};
        fresh.tex.sprite = sprite.get();
        fresh.tex.scaleSteps = q;
        fresh.tex.lastRaw = frame_;
        bytes_ += static_cast<size_t>(fresh.tex.width) * static_cast<size_t>(fresh.tex.height) * 4;
        it = slots_.emplace(key, fresh).first;
    }
    Slot& slot = it->second;
    // A new slot has lastUsed 0 and frames start at 1, so it is counted too. Later calls in the
    // same frame add nothing.
    if (slot.lastUsed != frame_) {
        slot.lastUsed = frame_;
        if (slot.tex.texture)
            drawnBytes_ += static_cast<size_t>(slot.tex.width) * static_cast<size_t>(slot.tex.height) * 4;
    }
    // The id tells failure from sleep, since a sleeping slot has a null texture but keeps its id.
    // The pointer is good until the slot is dropped: an unordered_map does not move its elements
    // when it grows.
    return slot.tex.id ? &it->second.tex : nullptr;
}

SDL_Texture* SdlSpriteCache::Pixels(const Texture& t) {
    auto it = slots_.find(Key{t.sprite, t.scaleSteps});
    // Anything that is not the slot's own Texture, such as the white square or a copy, is answered
    // with the texture it carries.
    if (it == slots_.end() || &it->second.tex != &t) return t.texture;
    Texture& tex = it->second.tex;
    tex.lastRaw = frame_;
    if (tex.texture) return tex.texture;
    const auto sprite = it->second.sprite.lock();
    if (!sprite) return nullptr;
    const Texture again = Make(*sprite, static_cast<float>(tex.scaleSteps) / kScaleSteps);
    if (!again.texture) return nullptr;
    // The slot's size and scales describe the first painting, so a repaint of another size cannot
    // stand in for it.
    if (again.width != tex.width || again.height != tex.height) {
        SDL_DestroyTexture(again.texture);
        return nullptr;
    }
    tex.texture = again.texture;
    const size_t size = static_cast<size_t>(tex.width) * static_cast<size_t>(tex.height) * 4;
    bytes_ += size;
    // Get counted nothing for a slot that was asleep, so the bytes are added now if it was already
    // drawn this frame.
    if (it->second.lastUsed == frame_) drawnBytes_ += size;
    return tex.texture;
}

void SdlSpriteCache::Baked(const Texture& t) {
    auto it = slots_.find(Key{t.sprite, t.scaleSteps});
    if (it == slots_.end() || &it->second.tex != &t) return;
    Texture& tex = it->second.tex;
    const size_t size = static_cast<size_t>(tex.width) * static_cast<size_t>(tex.height) * 4;
    // Pixels asked for in this frame stay. With a threshold of 0 nothing is released here.
    if (!tex.texture || tex.lastRaw == frame_ || limits_.sleepOnceBakedBytes == 0 || size < limits_.sleepOnceBakedBytes)
        return;
    SDL_DestroyTexture(tex.texture);
    tex.texture = nullptr;
    bytes_ -= size;
    if (it->second.lastUsed == frame_) drawnBytes_ -= size;
}

// A sleeping slot gave its bytes back when its texture went, so only a live texture is subtracted.
// The iterator is dead afterwards, which is why the loops fetch the next one first.
void SdlSpriteCache::Drop(std::unordered_map<Key, Slot, KeyHash>::iterator it) {
    const Texture& t = it->second.tex;
    if (t.texture) {
        bytes_ -= static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4;
        SDL_DestroyTexture(t.texture);
    }
    slots_.erase(it);
}

const SdlSpriteCache::Texture* SdlSpriteCache::White() {
    // A failed attempt leaves white_ without a texture, so the next call tries again.
    if (!white_.texture) {
        try {
            SdlPainter p(4, 4);
            p.Clear(Color::White());
            auto s = p.Finish();
            white_ = Upload(s.get());
        } catch (const std::exception& e) {
            Log::Error(std::string("SdlSpriteCache: ") + e.what());
        }
    }
    return white_.texture ? &white_ : nullptr;
}

void SdlSpriteCache::Sweep() {
    for (auto it = slots_.begin(); it != slots_.end();) {
        auto next = std::next(it);
        if (it->second.sprite.expired()) Drop(it);
        it = next;
    }
}

void SdlSpriteCache::DropUndrawnSince(uint64_t frame) {
    for (auto it = slots_.begin(); it != slots_.end();) {
        auto next = std::next(it);
        if (it->second.lastUsed < frame) Drop(it);
        it = next;
    }
}

// A sprite painted at several scales has a slot and an id for each. The pointers in keep are only
// compared, never followed.
std::vector<uint64_t> SdlSpriteCache::DropAllBut(const std::unordered_set<const Sprite*>& keep) {
    std::vector<uint64_t> ids;
    for (auto it = slots_.begin(); it != slots_.end();) {
        auto next = std::next(it);
        if (!keep.count(it->first.sprite)) {
            ids.push_back(it->second.tex.id);
            Drop(it);
        }
        it = next;
    }
    return ids;
}

void SdlSpriteCache::Trim() {
    std::vector<std::unordered_map<Key, Slot, KeyHash>::iterator> old;
    for (auto it = slots_.begin(); it != slots_.end(); ++it)
        if (it->second.lastUsed < frame_) old.push_back(it);
    std::sort(old.begin(), old.end(),
              [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
    // Oldest first, until the total fits. Erasing from an unordered_map leaves other iterators
    // valid, so the collected ones can still be used.
    for (auto it : old) {
        if (bytes_ <= limits_.maxBytes) break;
        Drop(it);
    }
}

void SdlSpriteCache::EndFrame() {
    if (frame_ % 15 == 0) {
        for (auto it = slots_.begin(); it != slots_.end();) {
            auto next = std::next(it);
            Slot& slot = it->second;
            // With idleFrames at 900, a slot last drawn in frame 100 becomes idle after frame 1000
            // and goes in the next pass, at 1005.
            if (slot.sprite.expired() || slot.lastUsed + limits_.idleFrames < frame_) {
                Drop(it);
            } else if (slot.tex.texture && slot.tex.lastRaw + kSleepFrames < frame_) {
                bytes_ -= static_cast<size_t>(slot.tex.width) * static_cast<size_t>(slot.tex.height) * 4;
                SDL_DestroyTexture(slot.tex.texture);
                slot.tex.texture = nullptr;
            }
            it = next;
        }
    }
    // Only what was not drawn this frame can go, so there is nothing to look for when that is all.
    if (bytes_ > limits_.maxBytes && bytes_ > drawnBytes_) Trim();
    drawnBytes_ = 0;
    // Advanced last, because the checks above need the slots drawn in this frame to carry the
    // current number.
    ++frame_;
}

}  // namespace qm
