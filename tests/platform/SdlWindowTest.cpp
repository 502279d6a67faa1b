/*
 * Drives a window through hand-built SDL events and checks what reaches the game world: pointer
 * input, quit requests, background changes, screen size and drawn frames. Events go straight into
 * the window's handler, and pointer input is then dispatched by the world before it is read. The
 * fixture gives each test a fresh engine scope, world and window, and skips the test when no video
 * driver can open one. The drawing tests add a renderer on top of the same window and compare
 * pixels or texture statistics.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace qm {
namespace {

class SdlWindowTest : public ::testing::Test {
protected:
    // The final 0 passed to setenv keeps a driver already named in the environment. A skip here
    // also keeps the test body from running, so the tests use window without a null check.
    void SetUp() override {
        // Event handling needs no real display; a desktop session may still ask for one.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        std::string error;
        window = SdlWindow::Create({}, &error);
        if (!window) GTEST_SKIP() << "no video driver here: " << error;
        window->OnBackground([this](bool bg) { changes.push_back(bg); });
    }

    // Motion and button events live in different members of the SDL_Event union, so the
    // coordinates must be written to the one that matches the type. Buttons are always the left
    // one.
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        window->Handle(e, world);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's
    // pixels.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        window->Handle(e, world);
    }
    void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        window->Handle(e, world);
    }
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        window->Handle(e, world);
    }
    // Handled events show up in the pointer state only after Dispatch, so some tests call this
    // just to bring pointerHeld up to date.
    Vec2 Pointer() {
        world.input().Dispatch();
        return world.input().pointer();
    }

    // Members are built in this order and destroyed in reverse, so the engine scope exists before
    // the world and window and outlives both.
    Engine::Scope engine;
    World world;
    std::unique_ptr<SdlWindow> window;
    std::vector<bool> changes;
};

TEST_F(SdlWindowTest, OpensPortraitWithARendererAndRefusesSillySizes) {
    EXPECT_EQ(window->pixelWidth(), 540);
    EXPECT_EQ(window->pixelHeight(), 960);
    EXPECT_STREQ(SDL_GetWindowTitle(window->window()), "Quillmart");
    ASSERT_NE(window->renderer(), nullptr);
    EXPECT_TRUE(window->softwareRenderer());  // unless the GPU is asked for
    std::string error;
    EXPECT_FALSE(window->SetSize(10, 960, &error));
    EXPECT_NE(error.find("out of range"), std::string::npos);
    EXPECT_TRUE(window->SetSize(600, 1000));
    // One pixel past the limit is enough for creation to fail with a null window.
    EXPECT_EQ(SdlWindow::Create({"Quillmart", 540, SdlWindow::kMaxSide + 1}, &error), nullptr);
}

TEST_F(SdlWindowTest, MousePressDragAndReleaseBecomePointerEventsInPixels) {
    Mouse(SDL_MOUSEMOTION, 50, 50);  // hovering is not a touch
    EXPECT_FALSE(world.input().pointerHeld());
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    EXPECT_EQ(Pointer(), Vec2(100, 200));
    EXPECT_TRUE(world.input().pointerHeld());
    Mouse(SDL_MOUSEMOTION, 120, 260);
    EXPECT_EQ(Pointer(), Vec2(120, 260));
    Mouse(SDL_MOUSEBUTTONUP, 130, 270);
    EXPECT_EQ(Pointer(), Vec2(130, 270));
    EXPECT_FALSE(world.input().pointerHeld());
}

TEST_F(SdlWindowTest, OneFingerDrivesThePointerAndItsMouseCopiesAreIgnored) {
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    Mouse(SDL_MOUSEBUTTONDOWN, 3, 3, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger
    // 0.5 of 540 is 270 and 0.25 of 960 is 240. The mouse copy at 3, 3 or the second finger at
    // 486, 864 would have shown here, since all three events precede this dispatch.
    EXPECT_EQ(Pointer(), Vec2(270, 240));
    Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f);
    Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f);
    EXPECT_EQ(Pointer(), Vec2(135, 480));
    Finger(SDL_FINGERUP, 8, 0.1f, 0.1f);
    EXPECT_TRUE(world.input().pointerHeld());
    Finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
    Pointer();
    EXPECT_FALSE(world.input().pointerHeld());
}

TEST_F(SdlWindowTest, ClosingLeavesAndEscLeavesOnlyWhenTheBackButtonMay) {
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(world.quitRequested);
    Engine::Get().backButtonLeaves = true;
    Key(SDLK_ESCAPE);
    EXPECT_TRUE(world.quitRequested);
    // The flag stays set once raised, so it is cleared by hand before the next key can prove
    // anything.
    world.quitRequested = false;
    Key(SDLK_AC_BACK);
    EXPECT_TRUE(world.quitRequested);
    world.quitRequested = false;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    window->Handle(quit, world);
    EXPECT_TRUE(world.quitRequested);
}

// The window counts as in the background while it is unfocused or minimized, and the callback runs
// only when that combined state flips. Losing focus reports true, minimizing and restoring add
// nothing, and regaining focus reports false.
TEST_F(SdlWindowTest, GoingToTheBackgroundIsReportedOnceEachWay) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Pointer();
    EXPECT_FALSE(world.input().pointerHeld());  // no press left stuck
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_FALSE(window->ShouldDraw());
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(window->ShouldDraw());
    EXPECT_TRUE(window->background());  // still without focus
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false}));
}

TEST_F(SdlWindowTest, WindowedFramesCanBeSavedBeforeTheyArePresented) {
    GameObject* cam = world.CreateObject("Main Camera");
    cam->AddComponent<Camera>()->background = {0, 0.5f, 1, 1};
    world.FlushAwake();
    const std::string path =
        (std::filesystem::temp_directory_path() / ("quill_window_" + std::to_string(::getpid()) + ".png")).string();
    {
        SdlRenderer r(window->renderer());
        r.DrawFrame(world);
        EXPECT_EQ(world.input().screenWidth(), window->pixelWidth());
        std::string error;
        // The save must come before Present, because SDL leaves the back buffer's contents
        // undefined afterwards.
        ASSERT_TRUE(r.SavePNG(path, &error)) << error;
        r.Present();
    }
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    // Converting to ARGB8888 first makes this comparison independent of the PNG's own layout. The
    // background 0, 0.5, 1 becomes 00, 80, FF, with half of 255 rounded up to 128.
    EXPECT_EQ(static_cast<const uint32_t*>(argb->pixels)[0], 0xFF0080FFu);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(png);
    std::remove(path.c_str());
}

// At 540 pixels wide the 400-pixel badge is painted at scale 0.5, as a 200 by 200 texture with
// four bytes per pixel. Doubling the window doubles the scale, but the repaint waits until the
// size has held for kSettleFrames frames. The loop draws one fewer than that, so the paint count
// is still 1, and the next frame raises it to 2.
TEST_F(SdlWindowTest, ANewWindowSizeRepaintsSpritesOnlyOnceItHolds) {
    GameObject* cam = world.CreateObject("Main Camera");
    cam->AddComponent<Camera>();
    GameObject* g = world.CreateObject("badge");
    auto* badge = g->AddComponent<Image>();
    badge->size = {400, 400};
    Sprite s;
    s.name = "badge";
    s.width = s.height = 400;
    s.paint = [](Painter& p) { p.FillCircle(200, 200, 190, {1, 0, 0, 1}); };
    badge->sprite = std::make_shared<const Sprite>(std::move(s));
    world.FlushAwake();
    SdlRenderer r(window->renderer());
    r.DrawFrame(world);
    EXPECT_FLOAT_EQ(r.Stats().uiTextureScale, 0.5f);
    EXPECT_EQ(r.Stats().spriteBytes, 200u * 200 * 4);
    ASSERT_TRUE(window->SetSize(1080, 1920));
    SDL_PumpEvents();
    if (window->pixelWidth() != 1080) GTEST_SKIP() << "this video driver keeps the window's size";
    // While the size may still be moving, the textures at hand are scaled.
    for (int f = 1; f < SdlRenderer::kSettleFrames; ++f) r.DrawFrame(world);
    EXPECT_EQ(r.outputWidth(), 1080);
    EXPECT_FLOAT_EQ(r.Stats().uiTextureScale, 0.5f);
    EXPECT_EQ(r.Stats().spritePaints, 1u);
    r.DrawFrame(world);
    EXPECT_FLOAT_EQ(r.Stats().uiTextureScale, 1.0f);
    EXPECT_EQ(r.Stats().spritePaints, 2u);
}

// Leaving full screen gives the game the window's own size back, whether or not the server sends
// a size event (no window manager, and the driver without a display, send none).
TEST_F(SdlWindowTest, LeavingFullScreenLaysOutAtTheWindowsSizeAgain) {
    Key(SDLK_F11);
    window->PollEvents(world);
    if (!window->fullscreen()) GTEST_SKIP() << "this video driver has no full screen";
    Key(SDLK_F11);
    window->PollEvents(world);
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(window->pixelWidth(), 540);
    EXPECT_EQ(window->pixelHeight(), 960);
    // No renderer draws in this test, so the input's screen size must be restored by the window's
    // own event handling.
    EXPECT_EQ(world.input().screenWidth(), 540);
    EXPECT_EQ(world.input().screenHeight(), 960);
}

TEST_F(SdlWindowTest, FramesAreNotShorterThanTheTarget) {
    // The first call only sets the starting point for the second, whose result is measured. At 30
    // frames per second that is about 33.3 ms, with 1 ms of slack allowed.
    window->PaceFrame(30);
    const double dt = window->PaceFrame(30);
    EXPECT_GE(dt, 1.0 / 30 - 0.001);
}

}  // namespace
}  // namespace qm
