#include "platform/sdl/SdlDrawList.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace qm {

namespace {

SDL_Rect Cover(float x0, float y0, float x1, float y1) {
    // A pixel to spare on each side: SDL truncates where we round.
    auto lo = [](float v) { return static_cast<int>(std::clamp(std::floor(v), -1e8f, 1e8f)) - 1; };
    auto hi = [](float v) { return static_cast<int>(std::clamp(std::ceil(v), -1e8f, 1e8f)) + 1; };
    const int ax = lo(x0), ay = lo(y0);
    return {ax, ay, hi(x1) - ax, hi(y1) - ay};
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

int64_t Area(const SDL_Rect& r) { return int64_t{r.w} * r.h; }

// Overlapping rectangles become one, so no pixel is drawn twice; many become their bounds.
void Merge(std::vector<SDL_Rect>& rects) {
    if (rects.size() > 32) {
        SDL_Rect all = rects[0];
        for (const SDL_Rect& r : rects) all = Union(all, r);
        rects.assign(1, all);
        return;
    }
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t a = 0; a < rects.size() && !merged; ++a)
            for (size_t b = a + 1; b < rects.size(); ++b)
                if (Overlap(rects[a], rects[b])) {
                    rects[a] = Union(rects[a], rects[b]);
                    rects.erase(rects.begin() + static_cast<ptrdiff_t>(b));
                    merged = true;
                    break;
                }
    }
}

}  // namespace

SdlDrawList::SdlDrawList(SDL_Renderer* renderer) : renderer_(renderer) {
    ops_.reserve(512);
    shown_.reserve(512);
}

SdlDrawList::~SdlDrawList() { DropUnders(true); }

void SdlDrawList::DropUnders(bool all) {
    std::erase_if(unders_, [&](Under& u) {
        if (!all && u.used + kUnderFlushes > partialFlushes_) return false;
        SDL_DestroyTexture(u.pixels);
        return true;
    });
}

void SdlDrawList::Begin(int width, int height) {
    outW_ = width;
    outH_ = height;
    ops_.clear();
}

void SdlDrawList::Forget() {
    ops_.clear();
    shown_.clear();
    DropUnders(true);
    invalid_ = true;
}

bool SdlDrawList::TakePresent(std::vector<SDL_Rect>* changed) {
    if (changed) changed->clear();
    if (incremental_ && !presentPending_) return false;
    if (changed && incremental_ && !presentWhole_) {
        Merge(unpresented_);
        changed->swap(unpresented_);
    }
    presentPending_ = false;
    presentWhole_ = false;
    unpresented_.clear();
    return true;
}

bool SdlDrawList::Op::operator==(const Op& o) const {
    return type == o.type && blend == o.blend && flip == o.flip && color.r == o.color.r && color.g == o.color.g &&
           color.b == o.color.b && color.a == o.color.a && texture == o.texture && id == o.id && src.x == o.src.x &&
           src.y == o.src.y && src.w == o.src.w && src.h == o.src.h && dst.x == o.dst.x && dst.y == o.dst.y &&
           dst.w == o.dst.w && dst.h == o.dst.h && angle == o.angle && centre.x == o.centre.x && centre.y == o.centre.y;
}

void SdlDrawList::Record(Op op) {
    switch (op.type) {
        case Op::Type::Clear:
            op.bounds = {0, 0, outW_, outH_};
            op.clipExact = true;
            break;
        case Op::Type::Fill:
            op.bounds = Cover(op.dst.x, op.dst.y, op.dst.x + op.dst.w, op.dst.y + op.dst.h);
            op.clipExact = true;
            break;
        case Op::Type::Copy:
            op.bounds = Cover(op.dst.x, op.dst.y, op.dst.x + op.dst.w, op.dst.y + op.dst.h);
            // SDL scales a clipped copy from the clipped part, which samples it differently.
            op.clipExact = op.dst.w == static_cast<float>(op.src.w) && op.dst.h == static_cast<float>(op.src.h);
            break;
        case Op::Type::CopyEx: {
            // Turned about the centre: within the circle through the farthest corner.
            const float cx = op.dst.x + op.centre.x, cy = op.dst.y + op.centre.y;
            const float rx = std::max(std::fabs(op.centre.x), std::fabs(op.dst.w - op.centre.x));
            const float ry = std::max(std::fabs(op.centre.y), std::fabs(op.dst.h - op.centre.y));
            const float r = std::sqrt(rx * rx + ry * ry) + 1.0f;
            op.bounds = Cover(cx - r, cy - r, cx + r, cy + r);
            op.clipExact = true;  // turned into a picture of its own first, then copied unscaled
            break;
        }
    }
    op.owner = owner_;
    ops_.push_back(op);
}

void SdlDrawList::Execute(const Op& op, bool clipped) {
    switch (op.type) {
        case Op::Type::Clear:
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b, op.color.a);
            // A clear ignores the clip rectangle; a fill keeps to it.
            if (clipped)
                SDL_RenderFillRect(renderer_, nullptr);
            else
                SDL_RenderClear(renderer_);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            break;
        case Op::Type::Fill:
            SDL_SetRenderDrawBlendMode(renderer_, op.blend);
            SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b, op.color.a);
            SDL_RenderFillRectF(renderer_, &op.dst);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            break;
        case Op::Type::Copy:
        case Op::Type::CopyEx:
            SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
            SDL_SetTextureAlphaMod(op.texture, op.color.a);
            SDL_SetTextureBlendMode(op.texture, op.blend);
            if (op.type == Op::Type::Copy)
                SDL_RenderCopyF(renderer_, op.texture, &op.src, &op.dst);
            else
                SDL_RenderCopyExF(renderer_, op.texture, &op.src, &op.dst, op.angle, &op.centre,
                                  op.flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
            SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_BLEND);
            break;
    }
}

bool SdlDrawList::Changes(std::vector<SDL_Rect>& out) {
    out.clear();
    changes_.clear();
    const SDL_Rect screen{0, 0, outW_, outH_};
    // Forgotten once still for as long as a kept picture waits.
    std::erase_if(restless_, [&](const auto& e) { return e.second + kUnderFlushes <= partialFlushes_; });
    auto Stir = [&](const void* owner) {
        if (!owner) return;
        for (auto& e : restless_)
            if (e.first == owner) return void(e.second = partialFlushes_ + 1);
        restless_.emplace_back(owner, partialFlushes_ + 1);
    };
    size_t i = 0, j = 0;
    auto mark = [&](const Op& op) {
        SDL_Rect r;
        if (!SDL_IntersectRect(&op.bounds, &screen, &r)) return;
        out.push_back(r);
        changes_.push_back({r, j});
    };
    // Equal operations are paired in order; a pixel no unpaired one touches is drawn by the
    // same operations in the same order as on screen, so it stays as it is.
    constexpr size_t kLook = 12;
    const size_t oldN = shown_.size(), newN = ops_.size();
    while (i < oldN && j < newN) {
        if (shown_[i] == ops_[j]) {
            ++i, ++j;
            continue;
        }
        // The nearest place the two lists agree again: skip d old and e new operations.
        size_t skipOld = 1, skipNew = 1;
        bool found = false;
        for (size_t n = 1; n <= 2 * kLook && !found; ++n)
            for (size_t d = n > kLook ? n - kLook : 0; d <= std::min(n, kLook); ++d) {
                const size_t e = n - d;
                if (i + d < oldN && j + e < newN && shown_[i + d] == ops_[j + e]) {
                    skipOld = d, skipNew = e, found = true;
                    break;
                }
            }
        for (size_t k = 0; k < skipOld && i < oldN; ++k) mark(shown_[i++]);
        for (size_t k = 0; k < skipNew && j < newN; ++k, ++j) mark(ops_[j]), Stir(ops_[j].owner);
    }
    while (i < oldN) mark(shown_[i++]);
    for (; j < newN; ++j) mark(ops_[j]), Stir(ops_[j].owner);
    if (out.empty()) return true;
    Merge(out);
    // A place that changes again reaches as far as the picture kept under it, so that picture
    // soon holds all the place ever covers (a pulse at its largest).
    bool grown = false;
    for (SDL_Rect& r : out)
        for (const Under& u : unders_)
            if (Overlap(r, u.at) && !Inside(r, u.at)) {
                const SDL_Rect g = Union(r, u.at);
                if (Area(g) <= 2 * (Area(r) + Area(u.at))) r = g, grown = true;
            }
    if (grown) Merge(out);
    // An operation that cannot be cut exactly is drawn whole: its rectangle grows to hold it.
    for (int pass = 0;; ++pass) {
        bool grew = false;
        for (const Op& op : ops_) {
            if (op.clipExact) continue;
            SDL_Rect b;
            if (!SDL_IntersectRect(&op.bounds, &screen, &b)) continue;
            for (SDL_Rect& r : out)
                if (Overlap(b, r) && !Inside(b, r)) {
                    r = Union(r, b);
                    grew = true;
                }
        }
        if (!grew) break;
        if (pass == 4) return false;
        Merge(out);
    }
    int64_t area = 0;
    for (const SDL_Rect& r : out) area += int64_t{r.w} * r.h;
    return area * 2 < int64_t{outW_} * outH_;
}

SdlDrawList::Drawn SdlDrawList::Flush() {
    const bool invalid = invalid_.exchange(false);
    const bool resized = outW_ != shownW_ || outH_ != shownH_;
    bool whole = !incremental_ || invalid || resized;
    if (!whole && !Changes(dirty_)) whole = true;
    Drawn drawn;
    drawn.same = !invalid && !resized && (incremental_ && !whole ? dirty_.empty() : ops_ == shown_);
    if (whole) {
        DropUnders(true);
        for (const Op& op : ops_) Execute(op, false);
        drawn.redrawn = static_cast<int>(ops_.size());
        drawn.pixels = int64_t{outW_} * outH_;
        presentPending_ = true;
        presentWhole_ = true;
    } else if (dirty_.empty()) {
        drawn.unchanged = true;
    } else {
        ++partialFlushes_;
        for (const SDL_Rect& r : dirty_) {
            SDL_RenderSetClipRect(renderer_, &r);
            Redraw(r, drawn);
            drawn.pixels += int64_t{r.w} * r.h;
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        DropUnders();
        presentPending_ = true;
        if (!presentWhole_) unpresented_.insert(unpresented_.end(), dirty_.begin(), dirty_.end());
    }
    shown_.swap(ops_);
    shownW_ = outW_;
    shownH_ = outH_;
    return drawn;
}

bool SdlDrawList::Restless(const void* owner) const {
    for (const auto& e : restless_)
        if (e.first == owner) return true;
    return false;
}

size_t SdlDrawList::Still(const Under& u) const {
    if (u.ops.empty()) return 0;
    size_t m = 0;
    for (size_t k = 0; k < ops_.size(); ++k) {
        if (!Overlap(ops_[k].bounds, u.at)) continue;
        if (!(ops_[k] == u.ops[m])) return 0;
        if (++m == u.ops.size()) return k + 1;
    }
    return 0;
}

void SdlDrawList::Redraw(const SDL_Rect& r, Drawn& drawn) {
    auto draw = [&](size_t first, size_t end) {
        for (size_t k = first; k < end; ++k)
            if (Overlap(ops_[k].bounds, r)) {
                Execute(ops_[k], true);
                ++drawn.redrawn;
            }
    };
    // Below the first change here nothing changed since the last frame.
    size_t split = ops_.size();
    for (const Change& c : changes_)
        if (Overlap(c.bounds, r)) split = std::min(split, c.at);
    for (size_t k = 0; k < split; ++k)
        if (ops_[k].owner && Overlap(ops_[k].bounds, r) && Restless(ops_[k].owner)) split = k;
    // Inside r every operation draws what it drew when the picture was kept: those clipped
    // inexactly lie wholly inside r and that picture alike, the others give the same pixels
    // whatever the clip.
    size_t done = 0;
    bool kept = false;
    SDL_Rect keptAt{};
    for (Under& u : unders_) {
        if (!Inside(r, u.at)) continue;
        const size_t next = Still(u);
        if (next == 0) continue;
        Op copy{};
        copy.type = Op::Type::Copy;
        copy.blend = SDL_BLENDMODE_NONE;
        copy.color = {255, 255, 255, 255};
        copy.texture = u.pixels;
        copy.src = {0, 0, u.at.w, u.at.h};
        copy.dst = {static_cast<float>(u.at.x), static_cast<float>(u.at.y), static_cast<float>(u.at.w),
                    static_cast<float>(u.at.h)};
        Execute(copy, true);
        ++drawn.redrawn;
        ++drawn.restored;
        u.used = partialFlushes_;
        done = next;
        kept = true;
        keptAt = u.at;
        break;
    }
    // Keep what the still operations leave here for the next frame that changes the same place,
    // or keep it higher up than the picture just copied back when r is all of that picture (the
    // pieces of one pulse change apart, each under other still ones: a picture kept for one
    // piece would replace the one kept for all of them).
    constexpr size_t kMinStill = 3, kMaxUnders = 8;
    size_t still = 0, above = 0;
    for (size_t k = 0; k < split; ++k)
        if (Overlap(ops_[k].bounds, r)) ++still, above += k >= done;
    const bool keep =
        kept ? above > 0 && SDL_RectEquals(&r, &keptAt) : still >= kMinStill && unders_.size() < kMaxUnders;
    if (keep) {
        draw(done, split);
        done = split;
        Keep(r, split);
    }
    draw(done, ops_.size());
}

void SdlDrawList::Keep(const SDL_Rect& r, size_t split) {
    Under u;
    u.at = r;
    for (size_t k = 0; k < split; ++k)
        if (Overlap(ops_[k].bounds, r)) u.ops.push_back(ops_[k]);
    u.pixels = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STREAMING, r.w, r.h);
    if (!u.pixels) return;
    void* pixels = nullptr;
    int pitch = 0;
    bool read = false;
    if (SDL_LockTexture(u.pixels, nullptr, &pixels, &pitch) == 0) {
        read = SDL_RenderReadPixels(renderer_, &r, format_, pixels, pitch) == 0;
        SDL_UnlockTexture(u.pixels);
    }
    if (!read) {
        SDL_DestroyTexture(u.pixels);
        return;
    }
    // It replaces what was kept about the same place.
    std::erase_if(unders_, [&](const Under& old) {
        if (!Overlap(old.at, r)) return false;
        SDL_DestroyTexture(old.pixels);
        return true;
    });
    u.used = partialFlushes_;
    unders_.push_back(std::move(u));
}

}  // namespace qm
