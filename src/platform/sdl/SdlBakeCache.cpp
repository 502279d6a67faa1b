/*
 * Decides for each draw whether a ready-made copy can stand in for scaling, turning or tinting,
 * and makes that copy when it pays. Find notes a look the first time it is asked for, bakes it
 * when the next frame asks again, and from then on hands out the texture and its place on screen.
 * Plain skips that wait for sources of one colour. The frame counter ties it together: every look
 * remembers the frame it last served, and EndFrame, called after the frame's last request, sweeps
 * by that number before moving it on.
 */
#include "platform/sdl/SdlBakeCache.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <unordered_set>

namespace qm {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

SdlBakeCache::SdlBakeCache(SDL_Renderer* renderer, int maxSide, Limits limits)
    : renderer_(renderer), maxSide_(maxSide), limits_(limits) {}

SdlBakeCache::~SdlBakeCache() { Clear(); }

// Sources and baked looks draw from one sequence, so none share a number. It starts at 1, leaving
// the default 0 to mean no id, and relaxed order is enough because only uniqueness counts.
uint64_t SdlBakeCache::NewId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

size_t SdlBakeCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<uint64_t>{}(k.id);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, k.angle, static_cast<int>(k.tint), k.flip ? 1 : 0})
        h = (h ^ static_cast<size_t>(static_cast<unsigned>(v))) * 0x100000001b3ull;
    return h;
}

// The trails hold bare pointers into baked_, so they are emptied along with it.
void SdlBakeCache::Clear() {
    trail_.clear();
    lastTrail_.clear();
    baked_.clear();
    bytes_ = 0;
    drawnBytes_ = 0;
}

bool SdlBakeCache::Bake(const BakeSource& source, const Key& key, const SDL_Rect& src, Baked& out) {
    const double a = key.angle / 100.0 * kPi / 180.0;
    const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    const bool turned = key.angle != 0;
    // A turned picture needs the box around it, with a pixel to spare for its soft edge.
    const int bw = turned ? static_cast<int>(std::ceil(key.w * c + key.h * s)) + 2 : key.w;
    // A 100 by 40 picture turned 45 degrees spans 140 * 0.7071 = 98.99 both ways, so its box is 99
    // + 2 = 101 square.
    const int bh = turned ? static_cast<int>(std::ceil(key.w * s + key.h * c)) + 2 : key.h;
    if (bw < 1 || bh < 1 || bw > maxSide_ || bh > maxSide_) return false;
    // Turned looks have transparent corners, so they can't be cut to a strip. An upright uniform
    // look of 300 by 200 takes only a 300 by 64 texture.
    const int th = source.uniform && !turned ? std::min(bh, kStripHeight) : bh;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, bw, th);
    if (!t) return false;
    // Baking happens in the middle of a frame, so the target and blend mode found here are put
    // back at the end.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_BlendMode drawMode;
    SDL_GetRenderDrawBlendMode(renderer_, &drawMode);
    if (SDL_SetRenderTarget(renderer_, t) != 0) {
        SDL_DestroyTexture(t);
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Copied as it is, tint and alpha included: blending onto the empty target would darken edges.
    SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source.texture, (key.tint >> 24) & 0xFF, (key.tint >> 16) & 0xFF, (key.tint >> 8) & 0xFF);
    SDL_SetTextureAlphaMod(source.texture, key.tint & 0xFF);
    // Centred in the box, since the turn below is about the middle of d. Upright, both offsets are
    // 0.
    const SDL_FRect d{(bw - key.w) * 0.5f, (bh - key.h) * 0.5f, static_cast<float>(key.w),
                      static_cast<float>(th < bh ? th : key.h)};
    if (turned || key.flip)
        SDL_RenderCopyExF(renderer_, source.texture, &src, &d, key.angle / 100.0, nullptr,
                          key.flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    else
        SDL_RenderCopyF(renderer_, source.texture, &src, &d);
    SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetRenderDrawBlendMode(renderer_, drawMode);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    out.texture = std::shared_ptr<SDL_Texture>(t, SDL_DestroyTexture);
    // A later texture may get the address of a destroyed one; the id still tells them apart.
    out.id = NewId();
    out.w = bw;
    out.h = bh;
    out.textureH = th;
    out.opaque = source.opaque && !turned && (key.tint & 0xFF) == 0xFF;
    // Four bytes a pixel of the real texture height; Sweep and DropLooksOf must subtract the same
    // sum.
    bytes_ += static_cast<size_t>(bw) * static_cast<size_t>(th) * 4;

    ++bakes_;
    return true;
}

bool SdlBakeCache::Find(const BakeSource& source, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                        SDL_FPoint centre, bool flip, SDL_Color tint, Look& look,
                        const std::function<SDL_Texture*()>& pixels) {
    if ((!source.texture && !pixels) || !std::isfinite(dst.x) || !std::isfinite(dst.y) || !std::isfinite(angle))
        return false;
    // Whole pixels only: widths of 99.6 and 100.2 share the look 100 wide.
    const int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
    if (w < 1 || h < 1 || w > maxSide_ || h > maxSide_) return false;
    double turn = std::fmod(angle, 360.0);
    if (turn < 0) turn += 360.0;
    int angleQ = static_cast<int>(std::lround(turn * 100.0));
    // Rounding can reach the full circle: -0.001 degrees becomes 359.999, then 36000, which has to
    // share the key of 0.
    if (angleQ >= 36000) angleQ -= 36000;
    const Key key{
        source.id, src.x,  src.y,
        src.w,     src.h,  w,
        h,         angleQ, (uint32_t{tint.r} << 24) | (uint32_t{tint.g} << 16) | (uint32_t{tint.b} << 8) | tint.a,
        flip};
    const size_t n = trail_.size();
    // The nth request is tried against the nth of the last frame; a mismatch just falls back to
    // the table. The pointers stay good while the table grows, as unordered_map doesn't move its
    // elements.
    Map::value_type* entry = n < lastTrail_.size() && lastTrail_[n]->first == key ? lastTrail_[n] : nullptr;
    bool fresh = false;
    if (!entry) {
        auto [it, made] = baked_.try_emplace(key);
        entry = &*it;
        fresh = made;
    }
    trail_.push_back(entry);
    Baked& b = entry->second;
    if (fresh) {
        b.lastUsed = frame_;
        return false;
    }
    if (!b.texture) {
        if (b.w < 0) return false;       // baking failed once: not again
        // First seen in frame 10, a look is baked if asked for in frame 11. Asked for next in
        // frame 13, or twice within frame 10, it goes on waiting.
        if (b.lastUsed + 1 != frame_) {  // not seen last frame: still changing
            b.lastUsed = frame_;
            return false;
        }
        BakeSource from = source;
        // Asked for only now, so sleeping pixels are not painted again for a look that won't be
        // baked.
        if (!from.texture) from.texture = pixels();
        if (!from.texture || !Bake(from, key, src, b)) {
            b.w = -1;
            return false;
        }
    }
    // Counted once a frame, however often the look is drawn.
    if (b.lastUsed != frame_) drawnBytes_ += static_cast<size_t>(b.w) * static_cast<size_t>(b.textureH) * 4;
    b.lastUsed = frame_;
    // The middle of the picture on screen: the rectangle turns about `centre`.
    const double a = angleQ / 100.0 * kPi / 180.0;
    // From the turning point to the middle, then rotated. A 100 by 40 picture at (10, 20), turned
    // 90 degrees about its top left corner, has (50, 20) become (-20, 50), so its middle lands at
    // (-10, 70).
    const double vx = dst.w * 0.5 - centre.x, vy = dst.h * 0.5 - centre.y;
    const double mx = dst.x + centre.x + vx * std::cos(a) - vy * std::sin(a);
    const double my = dst.y + centre.y + vx * std::sin(a) + vy * std::cos(a);
    look.texture = b.texture.get();
    look.id = b.id;
    // The full height, even when the texture is a shorter strip: the caller repeats it, stripH at
    // a time.
    look.at = {static_cast<int>(std::lround(mx - b.w * 0.5)), static_cast<int>(std::lround(my - b.h * 0.5)), b.w, b.h};
    look.opaque = b.opaque;
    look.stripH = b.textureH;
    return true;
}

bool SdlBakeCache::Plain(const BakeSource& source, const SDL_Rect& src, int width, Look& look,
                         const std::function<SDL_Texture*()>& pixels) {
    if (!source.uniform || (!source.texture && !pixels) || width < 1 || width > maxSide_) return false;
    // Keyed apart from the looks: no size on screen and no tint.
    const Key key{source.id, src.x, src.y, src.w, src.h, width, -kStripHeight, 0, 0xFFFFFFFFu, false};
    Baked& b = baked_[key];
    if (!b.texture) {
        if (b.w < 0) return false;
        BakeSource from = source;
        from.uniform = true;
        if (!from.texture) from.texture = pixels();
        // Bake refuses heights below 1, so it gets a copy of the key with the real strip height.
        Key strip = key;
        strip.h = kStripHeight;
        if (!from.texture || !Bake(from, strip, src, b)) {
            b.w = -1;
            return false;
        }
    }
    if (b.lastUsed != frame_) drawnBytes_ += static_cast<size_t>(b.w) * static_cast<size_t>(b.textureH) * 4;
    b.lastUsed = frame_;
    look.texture = b.texture.get();
    look.id = b.id;
    // Only the size matters here; placing the strip is up to the caller.
    look.at = {0, 0, b.w, b.textureH};
    look.opaque = b.opaque;
    look.stripH = b.textureH;
    return true;
}

// Walks the whole table once per call, so pass many ids together.
void SdlBakeCache::DropLooksOf(const std::vector<uint64_t>& sourceIds) {
    if (sourceIds.empty()) return;
    // The trails point into the looks about to go.
    trail_.clear();
    lastTrail_.clear();
    const std::unordered_set<uint64_t> gone(sourceIds.begin(), sourceIds.end());
    for (auto it = baked_.begin(); it != baked_.end();) {
        if (gone.count(it->first.id)) {
            if (it->second.texture)
                bytes_ -= static_cast<size_t>(it->second.w) * static_cast<size_t>(it->second.textureH) * 4;
            it = baked_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlBakeCache::Sweep(bool force) {
    for (auto it = baked_.begin(); it != baked_.end();) {
        const Baked& b = it->second;
        // With 15 idle frames, a look last used in frame 100 is idle from frame 116.
        const bool idle = b.lastUsed + limits_.idleFrames < frame_;
        // A forced sweep also takes looks that merely weren't used this frame.
        if (idle || (force && b.lastUsed < frame_)) {
            if (b.texture) bytes_ -= static_cast<size_t>(b.w) * static_cast<size_t>(b.textureH) * 4;
            it = baked_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlBakeCache::EndFrame() {
    // Looks drawn this frame are kept whatever the limit, so once they are all that is left there
    // is nothing to sweep.
    const bool over = bytes_ > limits_.maxBytes && bytes_ > drawnBytes_;
    // What the trail holds was drawn this frame, which no sweep takes.
    trail_.swap(lastTrail_);
    trail_.clear();
    if (over || frame_ % 15 == 0) Sweep(over);
    drawnBytes_ = 0;
    // Moved on last: were it raised before the sweep, a forced one would take the looks just
    // drawn.
    ++frame_;
}

}  // namespace qm
