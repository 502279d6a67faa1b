/*
 * Cuts a sprite's texture into a three by three grid and, for callers that want one picture, draws
 * the nine pieces once into a render target texture that later frames reuse. Compose looks that
 * picture up by sprite, texture id, size and border scale, and on a miss fills a new one from Cut.
 * Each use stamps the entry with the frame number, and EndFrame lets Sweep drop entries by that
 * stamp. bytes_ moves with every insertion and removal, at four bytes a pixel.
 */
#include "platform/sdl/SdlNineSlice.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace qm {

// Source edges are rounded to whole texture pixels, while destination edges stay fractional.
// Neighbouring pieces share the same edge value on both sides, so they meet without a gap or an
// overlap.
std::array<SdlNineSlice::Piece, 9> SdlNineSlice::Cut(const SdlSpriteCache::Texture& t, const Sprite& s,
                                                     float borderScale, float w, float h) {
    // Borders keep their size; the middle stretches. Borders that do not fit shrink together.
    float l = std::max(0.0f, s.borderL) * borderScale, r = std::max(0.0f, s.borderR) * borderScale;
    float b = std::max(0.0f, s.borderB) * borderScale, tp = std::max(0.0f, s.borderT) * borderScale;
    // With l = 30, r = 10 and w = 20, k is 0.5: the borders become 15 and 5 and the middle column
    // is empty. The two axes shrink independently of each other.
    if (l + r > w && l + r > 0) {
        const float k = w / (l + r);
        l *= k;
        r *= k;
    }
    if (b + tp > h && b + tp > 0) {
        const float k = h / (b + tp);
        b *= k;
        tp *= k;
    }
    auto clampPx = [](float v, int max) { return std::clamp(static_cast<int>(std::lround(v)), 0, max); };
    // The texture may be painted smaller than the sprite: its borders shrink with it.
    const int sl = clampPx(s.borderL * t.scaleX, t.width), sr = clampPx(s.borderR * t.scaleX, t.width - sl);
    // The second border gets only what the first left over, so the middle is never negative:
    // borders of 7 and 6 in a texture 10 high become 7 and 3.
    const int st = clampPx(s.borderT * t.scaleY, t.height), sb = clampPx(s.borderB * t.scaleY, t.height - st);
    const int sx[4] = {0, sl, t.width - sr, t.width};
    const int sy[4] = {0, st, t.height - sb, t.height};
    const float dx[4] = {0, l, w - r, w};
    const float dy[4] = {0, tp, h - b, h};
    std::array<Piece, 9> pieces;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            pieces[static_cast<size_t>(j * 3 + i)] = {
                SDL_Rect{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]},
                SDL_FRect{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]},
            };
    return pieces;
}

SdlNineSlice::SdlNineSlice(SDL_Renderer* renderer, int maxTextureSide)
    : renderer_(renderer), maxTextureSide_(maxTextureSide) {}

SdlNineSlice::~SdlNineSlice() = default;

size_t SdlNineSlice::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>{}(k.sprite) ^ std::hash<uint64_t>{}(k.source) * 31u;
    for (int v : {k.w, k.h, k.border}) h = h * 1000003u ^ std::hash<int>{}(v);
    return h;
}

BakeSource SdlNineSlice::Compose(const SdlSpriteCache::Texture& t, const SpritePtr& s, float borderScale, int w, int h,
                                 uint64_t frame) {
    // The scale is keyed as an integer, 1.5 as 1536, so tiny float differences share one entry.
    // The cap of 1e6 keeps the product within int.
    const Key key{s.get(), t.id, w, h, static_cast<int>(std::lround(std::min(borderScale, 1e6f) * 1024.0f))};
    if (w < 1 || h < 1 || w > maxTextureSide_ || h > maxTextureSide_) return {};
    auto it = composed_.find(key);
    // A freed sprite's address can be given to a new one, so a matching key alone doesn't prove
    // that the entry belongs to this sprite.
    if (it != composed_.end() && it->second.sprite.expired()) {
        bytes_ -= static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
        composed_.erase(it);
        it = composed_.end();
    }
    if (it == composed_.end()) {
        SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!target) return {};
        // The target in use is remembered because Compose may run in the middle of drawing a
        // frame; it is set again below once the pieces are in.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, target);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // The pieces do not overlap: copied as they are, alpha included, and tinted as a whole later.
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(t.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(t.texture, 255);
        for (const Piece& p : Cut(t, *s, borderScale, static_cast<float>(w), static_cast<float>(h)))
            if (p.src.w > 0 && p.src.h > 0 && p.dst.w > 0 && p.dst.h > 0)
                SDL_RenderCopyF(renderer_, t.texture, &p.src, &p.dst);
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(renderer_, previous);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
        it = composed_
                 .emplace(key, Composed{s, std::shared_ptr<SDL_Texture>(target, SDL_DestroyTexture),
                                        SdlBakeCache::NewId(), 0})
                 .first;
        bytes_ += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    }
    it->second.lastUsed = frame;
    return {it->second.texture.get(), it->second.id, false};
}

void SdlNineSlice::EndFrame(uint64_t frame) {
    if (composed_.size() > 64 || frame % 120 == 0) Sweep(frame, composed_.size() > 64);
}

void SdlNineSlice::Sweep(uint64_t frame, bool force) {
    for (auto it = composed_.begin(); it != composed_.end();) {
        const Composed& c = it->second;
        // An entry last drawn in frame 100 outlives a sweep in frame 220 and goes in a later one.
        // When forced, anything not drawn in this very frame goes.
        if (c.sprite.expired() || c.lastUsed + 120 < frame || (force && c.lastUsed < frame)) {
            bytes_ -= static_cast<size_t>(it->first.w) * static_cast<size_t>(it->first.h) * 4;
            it = composed_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlNineSlice::Clear() {
    composed_.clear();
    bytes_ = 0;
}

}  // namespace qm
