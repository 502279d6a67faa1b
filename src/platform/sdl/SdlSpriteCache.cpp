#include "platform/sdl/SdlSpriteCache.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/Log.h"
#include "platform/sdl/SdlBakeCache.h"
#include "platform/sdl/SdlPainter.h"

namespace qm {

namespace {

void PaintPlaceholder(SdlPainter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    const float cell = std::max(4.0f, std::min(w, h) / 8.0f);
    p.Clear({0.5f, 0.5f, 0.5f, 1});
    for (int j = 0; static_cast<float>(j) * cell < h; ++j)
        for (int i = 0; static_cast<float>(i) * cell < w; ++i)
            if ((i + j) % 2 == 0)
                p.FillRect(static_cast<float>(i) * cell, static_cast<float>(j) * cell, cell, cell, {1, 0, 1, 1});
    const float border = std::min({3.0f, w / 2, h / 2});
    p.StrokeRoundRect(0, 0, w, h, 0, border, {0.1f, 0.1f, 0.1f, 1});
}

}  // namespace

SdlSpriteCache::SdlSpriteCache(SDL_Renderer* renderer, TextRenderer* text) : renderer_(renderer), text_(text) {
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        // 0 means no limit (the software renderer).
        if (info.max_texture_width > 0) maxSide_ = std::min(maxSide_, info.max_texture_width);
        if (info.max_texture_height > 0) maxSide_ = std::min(maxSide_, info.max_texture_height);
    }
}

SdlSpriteCache::~SdlSpriteCache() {
    Clear();
}

void SdlSpriteCache::Clear() {
    for (auto& [key, slot] : slots_)
        if (slot.tex.texture) SDL_DestroyTexture(slot.tex.texture);
    slots_.clear();
    if (white_.texture) SDL_DestroyTexture(white_.texture);
    white_ = {};
}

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
    return t;
}

SdlSpriteCache::Texture SdlSpriteCache::Make(const Sprite& sprite) {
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
        w = std::min(w, maxSide_);
        h = std::min(h, maxSide_);
        placeholder = true;
    }
    try {
        SdlPainter painter(w, h, text_);
        if (!placeholder) {
            try {
                sprite.paint(painter);
            } catch (const std::exception& e) {
                Log::Error("SdlSpriteCache: painting sprite \"" + sprite.name + "\" failed: " + e.what());
                placeholder = true;
            }
        }
        if (placeholder) {
            SdlPainter fresh(w, h, text_);
            PaintPlaceholder(fresh);
            auto s = fresh.Finish();
            return Upload(s.get());
        }
        auto s = painter.Finish();
        return Upload(s.get());
    } catch (const std::exception& e) {
        Log::Error("SdlSpriteCache: sprite \"" + sprite.name + "\" not drawn: " + e.what());
        return {};
    }
}

const SdlSpriteCache::Texture* SdlSpriteCache::Get(const SpritePtr& sprite) {
    if (!sprite) return nullptr;
    auto it = slots_.find(sprite.get());
    // A dead sprite whose address was reused by a new one must not lend it its picture.
    if (it != slots_.end() && !it->second.sprite.expired()) return it->second.tex.texture ? &it->second.tex : nullptr;
    if (it != slots_.end()) {
        if (it->second.tex.texture) SDL_DestroyTexture(it->second.tex.texture);
        slots_.erase(it);
    }
    Slot slot{sprite, Make(*sprite)};
    auto& placed = slots_[sprite.get()] = slot;
    return placed.tex.texture ? &placed.tex : nullptr;
}

const SdlSpriteCache::Texture* SdlSpriteCache::White() {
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
        if (it->second.sprite.expired()) {
            if (it->second.tex.texture) SDL_DestroyTexture(it->second.tex.texture);
            it = slots_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace qm
