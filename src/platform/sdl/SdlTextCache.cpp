/*
 * Turns styled text into textures and remembers, for each owner, which one it last showed. Get
 * goes through the owner's memo: while the text keeps changing size it stretches the texture
 * already shown, otherwise it takes an entry from Lookup, which renders on a miss. Entries are
 * shared by text and style, and memos share ownership of their textures. EndFrame sweeps both maps
 * against the frame stamps written by Get and then starts the next frame.
 */
#include "platform/sdl/SdlTextCache.h"

#include <functional>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/sdl/SdlBakeCache.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/TextRenderer.h"

namespace qm {

namespace {

// Same text and look; the size may differ.
bool SameLook(const TextStyle& a, const TextStyle& b) {
    // The text itself is compared by Get. Wrap widths count only as set or unset, so 300 and 360
    // match while 0 and 300 do not.
    return a.color == b.color && a.align == b.align && a.valign == b.valign && a.lineSpacing == b.lineSpacing &&
           a.bold == b.bold && (a.wrapWidth == 0) == (b.wrapWidth == 0);
}

// Compares control blocks rather than addresses, which also works once the objects are gone. A new
// object at a reused address is therefore told from the old one.
bool SameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, TextRenderer* text, Limits limits)
    : renderer_(renderer), text_(text), limits_(limits) {}

// Needs the renderer to be still alive, as the textures belong to it.
SdlTextCache::~SdlTextCache() { Clear(); }

void SdlTextCache::Clear() {
    // Memos hold textures too, so both maps have to be emptied before the last references go.
    memos_.clear();
    entries_.clear();
    bytes_ = 0;
    drawnBytes_ = 0;
    drawnEntries_ = 0;
}

// Whatever happens, an entry is stored. One without a texture is also found next time, so a failed
// text is not rendered again until its entry is swept.
SdlTextCache::Entry& SdlTextCache::Lookup(const std::string& text, const TextStyle& style) {
    auto it = entries_.find(KeyRef{text, style});
    if (it != entries_.end()) return it->second;
    Entry e;
    if (text_ && renderer_) {
        ++renders_;
        try {
            // The texture is what is kept: the text renderer does not keep the block as well.
            const TextBlock block = text_->RenderOnce(text, style);
            e.width = block.width;
            e.height = block.height;
            if (block.surface) {
                // A block the text renderer keeps (a sprite's painting asked for it) is shared: its
                // fringe is fixed on a copy.
                std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> copy(
                    block.surface.use_count() > 1 ? SDL_DuplicateSurface(block.surface.get()) : nullptr,
                    SDL_FreeSurface);
                // The block can be changed in place when nobody else holds it. If the copy cannot
                // be made, own is null and the shared surface is uploaded with its fringe as it
                // is.
                SDL_Surface* own = block.surface.use_count() > 1 ? copy.get() : block.surface.get();
                if (own) SdlPainter::BleedIntoTransparent(own);
                SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, own ? own : block.surface.get());
                if (t) {
                    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
                    e.texture = TexturePtr(t, SDL_DestroyTexture);
                    e.id = SdlBakeCache::NewId();
                    // Counted only when there is a texture; Sweep subtracts by the same rule.
                    bytes_ += static_cast<size_t>(e.width) * static_cast<size_t>(e.height) * 4;
                } else {
                    Log::Error(std::string("SdlTextCache: cannot make a text texture: ") + SDL_GetError());
                }
            }
        } catch (const std::exception& ex) {
            // Remembered as empty, so the failure is logged once rather than every frame.
            Log::Warn("SdlTextCache: text \"" + text + "\" not drawn: " + ex.what());
            e = {};
        }
    }
    return entries_.emplace(Key{text, style}, std::move(e)).first->second;
}

SdlTextCache::Drawn SdlTextCache::Get(const void* owner, const std::weak_ptr<const void>& alive,
                                      const std::string& text, const TextStyle& style, float exactPx) {
    Memo& m = memos_[owner];
    // A memo left by another object at this address is reset, so its text and texture are not
    // taken for the new owner's.
    if (!SameOwner(m.alive, alive)) m = Memo{alive};
    m.lastUsed = frame_;
    const bool same = m.lastPx > 0 && m.text == text && SameLook(m.style, style);
    // Say a text was rendered at 20 and is now asked for at 24: it returns the old texture scaled
    // by exactPx / 20, 1.2 for an exactPx of 24. If the next call asks for 24 again, the size has
    // settled and Lookup renders it sharply. This spares a rendering for each step of an
    // animation.
    if (same && style.pixelSize != m.lastPx && m.shown) {
        // Still changing size: scale what is on screen.
        m.lastPx = style.pixelSize;
        return {m.shown.get(), m.shownW, m.shownH, exactPx / static_cast<float>(m.shownPx), m.shownId};
    }
    Entry& e = Lookup(text, style);
    if (e.lastUsed != frame_) {
        ++drawnEntries_;
        if (e.texture) drawnBytes_ += static_cast<size_t>(e.width) * static_cast<size_t>(e.height) * 4;
    }
    e.lastUsed = frame_;
    if (!same) m.text = text;
    m.style = style;
    m.lastPx = style.pixelSize;
    // Shared ownership keeps this texture alive for stretching even after its entry has been
    // swept.
    m.shown = e.texture;
    m.shownId = e.id;
    m.shownW = e.width;
    m.shownH = e.height;
    m.shownPx = style.pixelSize;
    return {e.texture.get(), e.width, e.height, 1.0f, e.id};
}

// With force, every entry not drawn this frame goes, not just enough to meet the limits. Without
// it only idle ones do.
void SdlTextCache::Sweep(bool force) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        const bool idle = it->second.lastUsed + limits_.idleFrames < frame_;
        if (idle || (force && it->second.lastUsed < frame_)) {
            bytes_ -= static_cast<size_t>(it->second.width) * static_cast<size_t>(it->second.height) *
                      (it->second.texture ? 4 : 0);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = memos_.begin(); it != memos_.end();) {
        // A memo whose owner is gone is removed at once, without waiting to become idle.
        if (it->second.alive.expired() || it->second.lastUsed + limits_.idleFrames < frame_)
            it = memos_.erase(it);
        else
            ++it;
    }
}

void SdlTextCache::EndFrame() {
    // Texts drawn this frame stay whatever the limits; when they are all there is, nothing can go.
    const bool over = (entries_.size() > limits_.maxEntries && entries_.size() > drawnEntries_) ||
                      (bytes_ > limits_.maxBytes && bytes_ > drawnBytes_);
    // Sweeping comes before the frame number advances; otherwise a forced sweep would also take
    // the entries just drawn.
    if (over || frame_ % 120 == 0) Sweep(over);
    drawnBytes_ = 0;
    drawnEntries_ = 0;
    ++frame_;
}

}  // namespace qm
