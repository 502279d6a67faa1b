/*
 * Opens the window and its renderer, turns SDL events into pointer input and quit requests, and
 * spaces out the frames. Create builds the object step by step and the destructor undoes it.
 * PollEvents passes what is queued to Handle, which keeps the focus, minimised and hidden flags
 * that background and ShouldDraw are computed from; SetBackground reports changes to the listener.
 * PaceFrame and Rest share one timestamp of the last frame, so a loop may mix them and the times
 * they return add up without gaps.
 */
#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace qm {

namespace {

// Both limits are inclusive: 64 and 8192 pass, 63 and 8193 fail. The caller may pass a null error
// when it does not want the reason.
bool SizeOk(int w, int h, std::string* error) {
    if (w >= SdlWindow::kMinSide && h >= SdlWindow::kMinSide && w <= SdlWindow::kMaxSide && h <= SdlWindow::kMaxSide)
        return true;
    if (error)
        *error = "window size " + std::to_string(w) + " x " + std::to_string(h) + " is out of range (" +
                 std::to_string(SdlWindow::kMinSide) + ".." + std::to_string(SdlWindow::kMaxSide) + " per side)";
    return false;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const Options& o, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    if (!SizeOk(o.width, o.height, error)) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("cannot start video: ") + SDL_GetError());
    // From here an early return destroys the half-built object, so the destructor has to cope with
    // a null renderer or window.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ =
        SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!w->window_) {
        // The destructor quits the subsystems only if there is a window, so this path must do it
        // itself; SDL counts starts and quits, and they have to match.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail(std::string("cannot open the window: ") + SDL_GetError());
    }
    SDL_SetWindowMinimumSize(w->window_, kMinSide, kMinSide);
    // Without this SDL shows a software renderer's frames through a hidden GL one, which would
    // bring in the GL driver after all. (The environment may still override it.)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (o.accelerated) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (o.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, rflags);
        if (!w->renderer_)
            Log::Warn(std::string("SdlWindow: no accelerated renderer, drawing in software: ") + SDL_GetError());
    }
    if (!w->renderer_) {
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        w->software_ = true;
    }
    if (!w->renderer_) return fail(std::string("cannot create a renderer: ") + SDL_GetError());
    SDL_RendererInfo info;
    // What the renderer reports about itself wins over the value set above, which stays if the
    // query fails.
    if (SDL_GetRendererInfo(w->renderer_, &info) == 0) w->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The first PaceFrame or Rest measures from here; a zero would make its interval as long as
    // the counter has run.
    w->lastFrame_ = SDL_GetPerformanceCounter();
    // Without a display SDL waits for an event by looking every millisecond; nothing but a signal
    // can come there anyway, so a coarser look serves.
    const char* driver = SDL_GetCurrentVideoDriver();
    w->canWait_ = driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
    return w;
}

SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

int SdlWindow::pixelWidth() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int SdlWindow::pixelHeight() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    return h;
}

Vec2 SdlWindow::ToPixels(float x, float y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const int pw = pixelWidth(), ph = pixelHeight();
    // A window 540 points wide with 1080 pixels of output gives 2, so x = 100 becomes 200. A zero
    // side, which cannot be divided by, keeps the ratio at 1.
    const float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
    return {x * sx, y * sy};
}

bool SdlWindow::SetSize(int width, int height, std::string* error) {
    if (!SizeOk(width, height, error)) return false;
    SDL_SetWindowSize(window_, width, height);
    return true;
}

bool SdlWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void SdlWindow::ToggleFullscreen() {
    const bool leaving = fullscreen();
    // Saved before the switch, because afterwards SDL reports the full screen's size. A window
    // opened in full screen has nothing saved yet, and the zeros make the restore below do
    // nothing.
    if (!leaving) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    if (SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warn(std::string("SdlWindow: cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    // Without a window manager the server never resized the window, so no event brings its size
    // back: SDL would go on taking it for the full screen. Telling it the size makes it announce it.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (leaving && windowedW_ > 0 && (w != windowedW_ || h != windowedH_))
        SDL_SetWindowSize(window_, windowedW_, windowedH_);
}

bool SdlWindow::TakeRenderReset() {
    // Reading clears the flag, so several reset events between two calls count as one.
    const bool was = renderReset_;
    renderReset_ = false;
    return was;
}

void SdlWindow::SetBackground() {
    const bool now = background();
    // Minimising usually takes the focus as well; both events leave background() true, so the
    // listener hears of it once. The new state is stored before the call, so a listener that leads
    // back here is not called a second time for it.
    if (now == wasBackground_) return;
    wasBackground_ = now;
    if (onBackground_) onBackground_(now);
}

void SdlWindow::PollEvents(World& world) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, world);
}

void SdlWindow::Handle(const SDL_Event& e, World& world) {
    Input& input = world.input();
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: world.quitRequested = true; break;
        case SDL_KEYDOWN:
            // A held key repeats; acting on that would flip full screen back and forth while F11
            // is down.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                input.NoteKey("back");
                if (Engine::Get().backButtonLeaves) world.quitRequested = true;
            } else if (e.key.keysym.sym == SDLK_F11) {
                input.NoteKey("fullscreen");
                ToggleFullscreen();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches arrive as finger events too; their mouse copies would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_ >= 0) break;
            mouseHeld_ = true;
            lastX_ = static_cast<float>(e.button.x), lastY_ = static_cast<float>(e.button.y);
            input.QueuePress(ToPixels(lastX_, lastY_));
            break;
        case SDL_MOUSEMOTION:
            // Like a finger, the pointer only exists while pressed.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
            lastX_ = static_cast<float>(e.motion.x), lastY_ = static_cast<float>(e.motion.y);
            input.QueueMove(ToPixels(lastX_, lastY_));
            break;
        case SDL_MOUSEBUTTONUP:
            // mouseHeld_ may already be false because going to the background released the
            // pointer; this check keeps a second release out of the queue.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_) break;
            mouseHeld_ = false;
            lastX_ = static_cast<float>(e.button.x), lastY_ = static_cast<float>(e.button.y);
            input.QueueRelease(ToPixels(lastX_, lastY_));
            break;
        case SDL_FINGERDOWN:
            if (finger_ >= 0 || mouseHeld_) break;  // one pointer at a time, as the game expects
            finger_ = static_cast<int64_t>(e.tfinger.fingerId);
            // SDL gives finger positions as fractions of the window from 0 to 1, so they are
            // scaled straight to pixels without ToPixels: 0.5 across 1080 pixels is 540.
            input.QueuePress(
                {e.tfinger.x * static_cast<float>(pixelWidth()), e.tfinger.y * static_cast<float>(pixelHeight())});
            break;
        case SDL_FINGERMOTION:
            if (static_cast<int64_t>(e.tfinger.fingerId) != finger_) break;
            input.QueueMove(
                {e.tfinger.x * static_cast<float>(pixelWidth()), e.tfinger.y * static_cast<float>(pixelHeight())});
            break;
        case SDL_FINGERUP:
            if (static_cast<int64_t>(e.tfinger.fingerId) != finger_) break;
            finger_ = -1;
            input.QueueRelease(
                {e.tfinger.x * static_cast<float>(pixelWidth()), e.tfinger.y * static_cast<float>(pixelHeight())});
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
                case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: minimized_ = false; break;
                case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED: hidden_ = false; break;
                // The event's own numbers are in window points, so the size is asked for again in
                // pixels.
                case SDL_WINDOWEVENT_SIZE_CHANGED: input.SetScreenSize(pixelWidth(), pixelHeight()); break;
                case SDL_WINDOWEVENT_CLOSE: world.quitRequested = true; break;
                default: break;
            }
            if (background() && mouseHeld_) {
                // A press must not stay stuck while the game is away.
                mouseHeld_ = false;
                // These events carry no pointer position, so the release goes to the last one
                // seen.
                input.QueueRelease(ToPixels(lastX_, lastY_));
            }
            SetBackground();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            hidden_ = true;
            SetBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            hidden_ = false;
            SetBackground();
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: renderReset_ = true; break;
        default: break;
    }
}

namespace {
double Seconds(uint64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}
// The fraction of a tick is dropped. The argument must not be negative, since converting a
// negative double to an unsigned integer is undefined.
uint64_t Ticks(double seconds) {
    return static_cast<uint64_t>(seconds * static_cast<double>(SDL_GetPerformanceFrequency()));
}
// A sleep to within the timer's slack (tens of microseconds), never a spin.
void SleepFor(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}
}  // namespace

double SdlWindow::PaceFrame(int targetFps) {
    // Asks ShouldDraw, not background(): a window that merely lost focus keeps its full rate.
    const double frame = ShouldDraw() ? 1.0 / (targetFps > 0 ? targetFps : 60) : 0.1;
    // Counted from the previous frame, so work already done shortens the sleep: at 60 fps a frame
    // has 16.7 ms, and after 5 ms of work 11.7 ms are slept.
    const uint64_t deadline = lastFrame_ + Ticks(frame);
    uint64_t now = SDL_GetPerformanceCounter();
    if (now < deadline) {
        SleepFor(Seconds(deadline - now));
        // Should the sleep end a hair early, the deadline is taken as the time, so the result is
        // not shorter than a frame. A late frame is not made up for: the next deadline starts from
        // the time reached here.
        now = std::max(deadline, SDL_GetPerformanceCounter());
    }
    const double dt = Seconds(now - lastFrame_);
    lastFrame_ = now;
    return dt;
}

double SdlWindow::Rest(double seconds) {
    // Each wait is bounded, so a quit signal that lands just before one cannot stall it for long.
    constexpr double kLongestWait = 1.0;
    // Written as a negation so that NaN also counts as forever, since NaN < 1e6 is false.
    const bool forever = !(seconds < 1e6);  // longer than the counter can hold, or infinity
    // Negative seconds become 0, which puts the deadline at the last frame, so the loop is
    // skipped.
    const uint64_t deadline = forever ? 0 : lastFrame_ + Ticks(std::max(0.0, seconds));
    uint64_t now = SDL_GetPerformanceCounter();
    while (forever || now < deadline) {
        const double left = std::min(kLongestWait, forever ? kLongestWait : Seconds(deadline - now));
        if (canWait_) {
            // Rounded up: waking a little late lands on the timer, a little early would need another wait.
            if (SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(std::ceil(left * 1000.0)))) == 1) break;
        } else {
            // Pumping moves new events from the system into SDL's queue, and peeking leaves them
            // there for PollEvents. Sleeping at most 50 ms between looks bounds the delay in
            // noticing one.
            SDL_PumpEvents();
            if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) break;
            SleepFor(std::min(left, 0.05));
        }
        now = SDL_GetPerformanceCounter();
    }
    now = SDL_GetPerformanceCounter();
    const double dt = Seconds(now - lastFrame_);
    lastFrame_ = now;
    return dt;
}

}  // namespace qm
