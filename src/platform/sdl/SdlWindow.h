#pragma once
// The desktop window: a resizable portrait window with a renderer, its events turned into the
// game's input and quit requests, and the pacing of frames. High-DPI aware: everything the game
// sees is in output pixels.
//
// It draws in software, straight into the window's own pixels, unless asked for the GPU: a GL
// driver alone takes about 80 MB (Mesa's; without a GPU it rasterises in software too, and
// slower), more than the whole game needs otherwise, while sprites painted at the display's
// resolution and redrawn only where they change are cheap to copy.
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Math.h"

namespace qm {

class World;

class SdlWindow {
public:
    struct Options {
        std::string title = "Quillmart";
        int width = 540;  // window points
        int height = 960;
        bool fullscreen = false;
        bool accelerated = false;  // try the GPU renderer first (software if it fails)
        bool vsync = true;         // accelerated only
    };
    // Told when the game goes to the background (minimised, hidden, or focus lost) and back.
    using BackgroundFn = std::function<void(bool background)>;

    static constexpr int kMinSide = 64;
    static constexpr int kMaxSide = 8192;

    // nullptr with *error set when video, the window or every renderer fails. Sizes outside
    // kMinSide..kMaxSide are refused rather than guessed at.
    static std::unique_ptr<SdlWindow> Create(const Options& options, std::string* error = nullptr);
    // Destroy every renderer object that uses renderer() first.
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool softwareRenderer() const { return software_; }

    // Handles every pending event: closing the window (always) and Esc or the back button (when
    // the game lets the back button leave) set world.quitRequested; F11 toggles fullscreen;
    // mouse and touch become presses, moves and releases in output pixels.
    void PollEvents(World& world);
    // Handles one event; PollEvents feeds every pending event through here.
    void Handle(const SDL_Event& e, World& world);

    void OnBackground(BackgroundFn fn) { onBackground_ = std::move(fn); }
    bool background() const { return minimized_ || hidden_ || !focused_; }
    // Nothing is drawn while the window cannot be seen.
    bool ShouldDraw() const { return !minimized_ && !hidden_; }

    // Output size in pixels (window points times the display's pixel ratio).
    int pixelWidth() const;
    int pixelHeight() const;
    // false with *error for a size outside kMinSide..kMaxSide.
    bool SetSize(int width, int height, std::string* error = nullptr);
    void ToggleFullscreen();
    bool fullscreen() const;

    // Sleeps out the rest of the frame for targetFps (60 when not positive); while the window
    // cannot be seen, about 100 ms. Returns the real seconds since the previous call.
    double PaceFrame(int targetFps);
    // Sleeps until an event is waiting or `seconds` have passed since the frame began (the previous
    // PaceFrame or Rest), whichever comes first; infinity waits for an event. The event stays queued
    // for PollEvents. Returns the real seconds since the previous call, like PaceFrame.
    double Rest(double seconds);

    // True once after the renderer lost its textures (device or target reset); the renderer's
    // caches must then be cleared.
    bool TakeRenderReset();

private:
    SdlWindow() = default;
    Vec2 ToPixels(float windowX, float windowY) const;  // window points to output pixels
    void SetBackground();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    bool focused_ = true;
    bool minimized_ = false;
    bool hidden_ = false;
    bool wasBackground_ = false;
    bool renderReset_ = false;
    bool mouseHeld_ = false;
    int64_t finger_ = -1;  // the one finger that drives the pointer, -1 when none
    float lastX_ = 0, lastY_ = 0;
    uint64_t lastFrame_ = 0;
    int windowedW_ = 0, windowedH_ = 0;  // the window's size before it went full screen
    bool canWait_ = true;                // the video driver can block until an event (not a driver without a display)
    BackgroundFn onBackground_;
};

}  // namespace qm
