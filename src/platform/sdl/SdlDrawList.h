#pragma once
// A frame listed as drawing operations, and the list of the frame on screen. A software renderer
// keeps its pixels between frames, so there only what differs from the frame before is drawn
// again: the rectangles of operations that came, went or changed, with everything over them
// redrawn in order inside them. A frame where nothing changed draws nothing and is not presented.
// Where the same place changes frame after frame (a pulse), the picture the still operations under
// the change leave there is kept, and copied back instead of drawing them again.
#include <SDL2/SDL.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace qm {

class SdlDrawList {
public:
    // One drawing call of a frame. Two equal operations draw the same pixels: a texture's id
    // stands for its content.
    struct Op {
        enum class Type : uint8_t { Clear, Fill, Copy, CopyEx } type;
        SDL_BlendMode blend;
        uint8_t flip;
        SDL_Color color;  // clear and fill colour, or the texture's modulation
        SDL_Texture* texture;
        uint64_t id;
        SDL_Rect src;
        SDL_FRect dst;
        double angle;
        SDL_FPoint centre;
        SDL_Rect bounds;    // every pixel it may touch
        bool clipExact;     // drawn inside a clip rectangle it gives the pixels drawing it whole would
        const void* owner;  // what drew it (see SetOwner), not part of its look
        bool operator==(const Op& o) const;
    };
    // What a flush drew.
    struct Drawn {
        int redrawn = 0;         // operations executed, once for each rectangle they were drawn in
        int64_t pixels = 0;      // pixels of the areas drawn
        int restored = 0;        // rectangles whose still layers were copied back rather than drawn
        bool unchanged = false;  // nothing differed from the frame on screen, so nothing was drawn
        bool same = false;       // the frame is the one on screen, whether or not it was drawn again
    };

    // Draws with `renderer`, which the caller keeps alive for this object's lifetime.
    explicit SdlDrawList(SDL_Renderer* renderer);
    SdlDrawList(const SdlDrawList&) = delete;
    SdlDrawList& operator=(const SdlDrawList&) = delete;

    // The target keeps its pixels between frames (a software renderer): only changes are drawn.
    // `format` is the target's pixel format, for keeping pictures of it.
    void SetIncremental(bool on, uint32_t format = SDL_PIXELFORMAT_ARGB8888) {
        incremental_ = on;
        format_ = format;
    }
    ~SdlDrawList();
    // Starts listing a frame of width x height pixels.
    void Begin(int width, int height);
    // Adds an operation, with the pixels it may touch worked out here, and the owner set last.
    void Record(Op op);
    // What the operations recorded next belong to (a drawn element), so that a place where it
    // keeps changing is known as such; null for none.
    void SetOwner(const void* owner) { owner_ = owner; }
    // Draws the listed frame: whole, only where it differs from the one on screen, or not at all.
    // The listed frame is then the one on screen.
    Drawn Flush();
    // Whether the frame should be presented; a software renderer skips it when nothing changed
    // since the last present. `changed` gets the rectangles that differ from the frame presented
    // last, or is left empty when all of it must go.
    bool TakePresent(std::vector<SDL_Rect>* changed = nullptr);
    // Draws the next frame whole. Safe from SDL's event watch.
    void Invalidate() { invalid_ = true; }
    // Forgets both lists (their textures are going) and draws the next frame whole.
    void Forget();

private:
    void Execute(const Op& op, bool clipped);
    // Rectangles where the listed frame differs from the one on screen; false when it is
    // simpler to draw all of it.
    bool Changes(std::vector<SDL_Rect>& out);
    // Where this frame's list first differs: the new index an operation came, went or changed at,
    // and the pixels that change touches.
    struct Change {
        SDL_Rect bounds;
        size_t at;
    };
    std::vector<Change> changes_;
    // The picture the still operations under a changing place drew there.
    struct Under {
        SDL_Rect at;
        std::vector<Op> ops;  // those of them that touch `at`, in order
        SDL_Texture* pixels = nullptr;
        uint64_t used = 0;  // the partial flush that last copied it back or took it
    };
    // Pulses take turns changing: a kept picture waits this many partial flushes for its next use.
    static constexpr uint64_t kUnderFlushes = 30;
    uint64_t partialFlushes_ = 0;
    const void* owner_ = nullptr;
    // Owners whose operations changed lately, with the partial flush they last changed in: the
    // pieces of a pulse change in turns, and a picture kept under one of them must stay below all.
    std::vector<std::pair<const void*, uint64_t>> restless_;
    bool Restless(const void* owner) const;
    std::vector<Under> unders_;
    uint32_t format_ = SDL_PIXELFORMAT_ARGB8888;
    // Draws this frame's operations inside r, from the kept picture under it when one fits.
    void Redraw(const SDL_Rect& r, Drawn& drawn);
    // Keeps what this frame's first `split` operations drew inside r.
    void Keep(const SDL_Rect& r, size_t split);
    // The index after the last of u's operations when this frame starts the same under u.at, else 0.
    size_t Still(const Under& u) const;
    // Those not used in the last kUnderFlushes partial flushes, or all.
    void DropUnders(bool all = false);

    SDL_Renderer* renderer_;
    std::vector<Op> ops_, shown_;  // this frame's, and the one on screen
    std::vector<SDL_Rect> dirty_;
    int outW_ = 0, outH_ = 0;
    bool incremental_ = false;         // the target keeps its pixels between frames
    std::atomic<bool> invalid_{true};  // draw the next frame whole
    bool presentPending_ = true;
    bool presentWhole_ = true;           // drawn whole since the last present
    std::vector<SDL_Rect> unpresented_;  // else drawn only here since then
    int shownW_ = 0, shownH_ = 0;        // the output size of the frame on screen
};

}  // namespace qm
