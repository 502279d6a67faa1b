/*
 * Builds small worlds, draws them through the SDL renderer and checks the pixels read back
 * together with the renderer's own counters. The fixture holds the world, a camera at 50 pixels
 * per unit and the current renderer; a test adds sprites and UI elements, makes a renderer, calls
 * DrawFrame and only then reads pixels. Pixels are compared with worked-out positions, or whole
 * frames with each other, as partial drawing must match drawing everything. Baked looks, released
 * pixels and kept layers show up in the counters, which often need several unchanged frames before
 * they settle.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/TweenExt.h"
#include "platform/World.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextRenderer.h"

namespace qm {
namespace {

// Channels are fully on or off, so the tolerance of 3 in EXPECT_RGB cannot take one of these
// colours for another.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kYellow{1, 1, 0, 1};
constexpr Color kCyan{0, 1, 1, 1};
constexpr Color kBackground{0, 0, 0, 1};

struct Rgb {
    int r, g, b;
};

SpritePtr Solid(const char* name, int w, int h, Color c) {
    Sprite s;
    s.name = name;
    s.width = w;
    s.height = h;
    // Painting happens later, when a renderer needs the picture, so the colour is captured by
    // value; a reference to the parameter would be dead by then.
    s.paint = [c](Painter& p) { p.Clear(c); };
    return std::make_shared<const Sprite>(std::move(s));
}

// Left half one colour, right half another: shows mirroring and fill cuts.
SpritePtr Halves(const char* name, Color left, Color right) {
    Sprite s;
    s.name = name;
    s.width = 200;
    s.height = 100;
    // Coordinates are in the sprite's own 200 x 100 pixels, whatever size the renderer paints it
    // at.
    s.paint = [=](Painter& p) {
        p.FillRect(0, 0, 100, 100, left);
        p.FillRect(100, 0, 100, 100, right);
    };
    return std::make_shared<const Sprite>(std::move(s));
}

size_t Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    // Frames of different size count as wholly different. Returning here also keeps the loop from
    // reading past the end of the shorter one.
    if (a.size() != b.size()) return std::max(a.size(), b.size());
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

std::string TempPath(const std::string& name) {
    // The process id keeps test programs running side by side from writing the same file.
    return (std::filesystem::temp_directory_path() / ("quill_render_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* cam = world.CreateObject("Main Camera");
        cam->transform().SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        // Half the visible height in world units: 960 pixels over 19.2 units gives the 50. The
        // tests' pixel positions rest on this number.
        camera->orthographicSize = 9.6f;  // 540 x 960: 50 pixels per world unit
        camera->background = kBackground;
        world.FlushAwake();
    }

    // Replaces the fixture's renderer, so a reference from an earlier call is dead, and textures
    // and counters start afresh. At and Frame read from whichever renderer was made last.
    SdlRenderer& Renderer(int w = 540, int h = 960) {
        std::string error;
        renderer = SdlRenderer::CreateOffscreen(w, h, &text, &error);
        EXPECT_NE(renderer, nullptr) << error;
        return *renderer;
    }

    // The whole frame, ARGB.
    std::vector<uint32_t> Frame() { return Pixels(*renderer); }
    // Reads the whole output, four bytes a pixel with rows packed tightly. Static and given its
    // renderer, so a second renderer can be read for comparison.
    static std::vector<uint32_t> Pixels(SdlRenderer& r) {
        std::vector<uint32_t> px(static_cast<size_t>(r.outputWidth()) * r.outputHeight());
        EXPECT_EQ(SDL_RenderReadPixels(r.sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), r.outputWidth() * 4), 0);
        return px;
    }

    // Reads a single pixel, counted from the top left with y going down, while world and canvas y
    // go up.
    Rgb At(int x, int y) {
        uint32_t p = 0;
        const SDL_Rect r{x, y, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(renderer->sdl(), &r, SDL_PIXELFORMAT_ARGB8888, &p, 4), 0);
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }

    // Creation order matters: among siblings with the same sorting order, the one made later is
    // drawn on top.
    GameObject* WorldSprite(const char* name, SpritePtr s, Vec3 pos, int order = 0, GameObject* parent = nullptr) {
        GameObject* g = world.CreateObject(name, parent);
        g->transform().SetLocalPosition(pos);
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->sprite = std::move(s);
        sr->sortingOrder = order;
        return g;
    }

    // The position is the element's middle, in canvas units with y up, and relative to the parent
    // if one is given. The canvas is 1080 units wide with its origin at the centre.
    template <class T>
    T* Ui(const char* name, Vec2 canvasPos, Vec2 size, GameObject* parent = nullptr) {
        GameObject* g = world.CreateObject(name, parent);
        g->transform().SetLocalPosition({canvasPos.x, canvasPos.y, 0});
        T* e = g->AddComponent<T>();
        e->size = size;
        return e;
    }

    // Declared before the renderer, which is given a pointer to it: members are destroyed in
    // reverse, so the renderer goes first.
    TextRenderer text;
    World world;
    Camera* camera = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
};

// A macro rather than a function, so a failure is reported at the line of the test. The pixel
// expression is evaluated once, into got_.
#define EXPECT_RGB(px, R, G, B)               \
    do {                                      \
        const Rgb got_ = (px);                \
        EXPECT_NEAR(got_.r, R, 3) << "red";   \
        EXPECT_NEAR(got_.g, G, 3) << "green"; \
        EXPECT_NEAR(got_.b, B, 3) << "blue";  \
    } while (0)

TEST_F(SdlRendererTest, WorldSpritesFollowSortingOrderThenHierarchyAndMirror) {
    // Red is created first but sorts above blue; the two greens share an order, so the later wins.
    WorldSprite("red", Solid("red", 100, 100, kRed), {0, 0, 0}, 5);
    // 100 sprite pixels make one world unit, so blue is 2 units wide and covers screen columns 245
    // to 345, while red covers 245 to 295. Column 310 is therefore blue alone.
    WorldSprite("blue", Solid("blue", 200, 200, kBlue), {0.5f, 0, 0}, 1);
    WorldSprite("green", Solid("green", 100, 100, kGreen), {-3, 3, 0}, 2);
    // Green covers rows 305 to 355 and yellow 275 to 325. Row 308 lies in both and shows the later
    // one; row 352 lies in green alone.
    WorldSprite("yellow", Solid("yellow", 100, 100, kYellow), {-3, 3.6f, 0}, 2);
    GameObject* walker = WorldSprite("walker", Halves("halves", kGreen, kYellow), {2, -4, 0});
    walker->transform().SetLocalEulerAngles({0, 180, 0});
    WorldSprite("plain", Halves("halves2", kGreen, kYellow), {-2, -4, 0});

    SdlRenderer& r = Renderer();
    r.DrawFrame(world);
    // Screen centre (270, 480) is world (0, 0); 50 pixels per unit.
    EXPECT_RGB(At(270, 480), 255, 0, 0);
    EXPECT_RGB(At(310, 480), 0, 0, 255);         // blue pokes out to the right of red
    EXPECT_RGB(At(120, 330 - 22), 255, 255, 0);  // the overlap of green and yellow
    EXPECT_RGB(At(120, 330 + 22), 0, 255, 0);
    // Unturned: green left, yellow right. Turned about y: mirrored.
    EXPECT_RGB(At(170 - 25, 680), 0, 255, 0);
    EXPECT_RGB(At(170 + 25, 680), 255, 255, 0);
    EXPECT_RGB(At(370 - 25, 680), 255, 255, 0);
    EXPECT_RGB(At(370 + 25, 680), 0, 255, 0);
    EXPECT_RGB(At(5, 5), 0, 0, 0);
    // The test never sets the input's screen size: drawing a frame passes on the size of the
    // output.
    EXPECT_EQ(world.input().screenWidth(), 540);
    EXPECT_EQ(world.input().screenHeight(), 960);
}

TEST_F(SdlRendererTest, CameraPositionRotationScaleAndColourShapeTheSprite) {
    // The camera moves along x, so what stands at x = 10 must appear in the middle of the screen.
    camera->transform().SetLocalPosition({10, 0, -10});
    // A 2 x 0.5 bar turned a quarter: tall on screen.
    GameObject* bar = WorldSprite("bar", Solid("bar", 200, 50, Color::White()), {10, 0, 0});
    // Upright the bar is 100 x 25 screen pixels; turned it is 25 x 100. So 40 pixels above the
    // centre is still bar, and 20 to the side is background.
    bar->transform().SetLocalEulerAngles({0, 0, 90});
    bar->GetComponent<SpriteRenderer>()->color = {1, 0.5f, 0, 1};
    GameObject* big = WorldSprite("big", Solid("dot", 100, 100, kBlue), {13, 0, 0});
    big->transform().SetLocalScale({2, 2, 1});

    SdlRenderer& r = Renderer();
    r.DrawFrame(world);
    EXPECT_RGB(At(270, 480 - 40), 255, 128, 0);
    EXPECT_RGB(At(270 + 20, 480), 0, 0, 0);    // narrow across
    EXPECT_RGB(At(420 + 45, 480), 0, 0, 255);  // scaled to 2 units: 50 pixels either side
    EXPECT_RGB(At(420 + 55, 480), 0, 0, 0);
}

TEST_F(SdlRendererTest, UiFillAlphaAndLetterboxFollowTheCanvasMapping) {
    // A window wider than 3:4: the game plays in its middle 720 x 960, the canvas scaled to that width.
    SdlRenderer& r = Renderer(800, 960);
    auto* bar = Ui<Image>("bar", {0, -400}, {400, 100});
    bar->sprite = Halves("bar", kCyan, kYellow);
    bar->fillMethod = Image::Fill::Horizontal;
    // Shows canvas x from -200 to 100, which is 300 of the 400 units. Just past 100 the background
    // must be seen.
    bar->fillAmount = 0.75f;
    // Its middle is 50 units in from the canvas's left and top edges, so the element touches both.
    // On screen its left edge is column (800 - 720) / 2 = 40, and anything further left is the
    // band.
    auto* corner = Ui<Image>("corner", {-540 + 50, 720 - 50}, {100, 100});
    corner->color = kGreen;
    auto* ghost = Ui<Image>("ghost", {300, 0}, {200, 200});
    ghost->color = {1, 1, 1, 0.5f};
    // A faint parent does not fade its child.
    auto* child = Ui<Image>("child", {0, 0}, {40, 40}, ghost->gameObject());
    child->color = kRed;

    r.DrawFrame(world);
    const float k = world.input().CanvasScale();
    EXPECT_FLOAT_EQ(k, 720.0f / 1080.0f);
    EXPECT_FLOAT_EQ(world.input().CanvasHalfHeight(), 720.0f);
    const Vec2 c = world.input().CanvasToScreen({0, -400});
    EXPECT_FLOAT_EQ(c.x, 400);
    EXPECT_FLOAT_EQ(c.y, 480 + 400 * k);
    const int y = static_cast<int>(c.y);
    // Three quarters of the bar drawn, the picture cut rather than squeezed.
    EXPECT_RGB(At(static_cast<int>(c.x - 200 * k) + 10, y), 0, 255, 255);
    EXPECT_RGB(At(static_cast<int>(c.x) + 20, y), 255, 255, 0);
    EXPECT_RGB(At(static_cast<int>(c.x + 100 * k) + 5, y), 0, 0, 0);
    const Vec2 q = world.input().CanvasToScreen({-540 + 50, 720 - 50});
    EXPECT_RGB(At(static_cast<int>(q.x), static_cast<int>(q.y)), 0, 255, 0);
    EXPECT_RGB(At(static_cast<int>(q.x - 50 * k) - 5, static_cast<int>(q.y)), 0, 0, 0);  // in the band
    const Vec2 g = world.input().CanvasToScreen({300, 0});
    // 30 pixels off the middle is outside the child, which reaches about 13, and inside the ghost,
    // which reaches about 66. White at half strength over black gives 128.
    EXPECT_RGB(At(static_cast<int>(g.x) + 30, 480), 128, 128, 128);
    EXPECT_RGB(At(static_cast<int>(g.x), 480), 255, 0, 0);
}

TEST_F(SdlRendererTest, ScreenFillingImagesCoverTheBandsAndLaterUiDrawsOnTop) {
    SdlRenderer& r = Renderer(800, 960);
    WorldSprite("floor", Solid("floor", 2000, 2000, kBlue), {0, 0, 0});
    auto* dim = Ui<Image>("dim", {0, 0}, {10, 10});
    // Takes the place of the 10 x 10 size given above, so the image covers all of the 800 x 960
    // window and not just the canvas.
    dim->stretchToScreen = true;
    dim->color = {0, 0, 0, 1};
    auto* top = Ui<Image>("top", {0, 0}, {100, 100});
    top->color = kYellow;
    r.DrawFrame(world);
    EXPECT_RGB(At(5, 5), 0, 0, 0);  // in the band beside the canvas, over the world
    EXPECT_RGB(At(795, 955), 0, 0, 0);
    EXPECT_RGB(At(400, 480), 255, 255, 0);
}

TEST_F(SdlRendererTest, SlicedSpritesKeepTheirBorders) {
    Sprite s;
    s.name = "frame";
    s.width = s.height = 60;
    // Borders of 20 on a 60 pixel picture leave a 20 x 20 middle. That is the green part, so the
    // colours show which piece is drawn where.
    s.borderL = s.borderR = s.borderT = s.borderB = 20;
    s.paint = [](Painter& p) {
        p.Clear(kRed);
        p.FillRect(20, 20, 20, 20, kGreen);
    };
    auto* panel = Ui<Image>("panel", {0, 0}, {600, 200});
    panel->sprite = std::make_shared<const Sprite>(std::move(s));
    // One pixel per canvas unit, then half: there the texture is painted at half size too.
    for (const int k : {1, 2}) {
        SCOPED_TRACE(k);
        SdlRenderer& r = Renderer(1080 / k, 1920 / k);
        r.DrawFrame(world);
        const int cx = 540 / k, cy = 960 / k;
        EXPECT_RGB(At(cx - 300 / k + 10 / k, cy), 255, 0, 0);  // border stays 20 canvas units wide
        EXPECT_RGB(At(cx - 300 / k + 30 / k, cy), 0, 255, 0);  // where a stretched picture would still be red
        EXPECT_RGB(At(cx, cy - 100 / k + 10 / k), 255, 0, 0);
        EXPECT_RGB(At(cx, cy), 0, 255, 0);
    }
    // Turned, it is put together upright once and turned whole: 200 wide and 600 tall on screen.
    panel->transform().SetLocalEulerAngles({0, 0, 90});
    SdlRenderer& r = Renderer(1080, 1920);
    r.DrawFrame(world);
    // Counts the upright picture at one pixel per canvas unit, four bytes each: 480000 bytes.
    // Composing it turned, or once per renderer size used above, would give another sum.
    EXPECT_EQ(r.Stats().composedBytes, size_t{600 * 200 * 4});
    for (const int side : {-1, 1}) {
        SCOPED_TRACE(side);
        // After the turn the panel reaches 100 pixels to each side and 300 up and down. With
        // borders of 20, offsets 90 and 290 lie in the border and 70 and 270 in the middle.
        EXPECT_RGB(At(540 + side * 90, 960), 255, 0, 0);
        EXPECT_RGB(At(540 + side * 70, 960), 0, 255, 0);
        EXPECT_RGB(At(540, 960 + side * 290), 255, 0, 0);
        EXPECT_RGB(At(540, 960 + side * 270), 0, 255, 0);
    }
}

TEST_F(SdlRendererTest, SpritesArePaintedAtTheDisplayResolutionNeverAboveTheirOwn) {
    WorldSprite("world", Solid("world", 200, 100, kRed), {0, 3, 0});
    auto* ui = Ui<Image>("ui", {0, -400}, {200, 100});
    ui->sprite = Solid("ui", 200, 100, kBlue);
    struct Case {
        int w, h;
        float scale;
    };
    // 540 x 960: half the canvas and 50 pixels per unit; 2160 x 3840 would be twice the natural size.
    for (const Case c : {Case{540, 960, 0.5f}, Case{1080, 1920, 1.0f}, Case{2160, 3840, 1.0f}}) {
        SCOPED_TRACE(c.w);
        camera->orthographicSize = 9.6f;
        SdlRenderer& r = Renderer(c.w, c.h);
        r.DrawFrame(world);
        const RenderStats st = r.Stats();
        // The canvas is 1080 units wide, so 540 pixels give 0.5 and 2160 would give 2, held at 1.
        // The world agrees: 960 / 19.2 = 50 pixels per unit against the natural 100 is 0.5 as
        // well.
        EXPECT_FLOAT_EQ(st.uiTextureScale, c.scale);
        EXPECT_FLOAT_EQ(st.worldTextureScale, c.scale);
        const auto w = static_cast<size_t>(std::lround(200 * c.scale));
        const auto h = static_cast<size_t>(std::lround(100 * c.scale));
        // Two pictures of equal size at four bytes a pixel: at scale 0.5 that is 2 x 100 x 50 x 4
        // = 40000 bytes.
        EXPECT_EQ(st.spriteBytes, 2 * w * h * 4);
        // The sprite stands 3 units above the centre, and the screen's height always spans 19.2
        // units.
        EXPECT_RGB(At(c.w / 2, c.h / 2 - static_cast<int>(3.0f * static_cast<float>(c.h) / 19.2f)), 255, 0, 0);
    }
}

// The loading screen's pictures must not be held while the game's first screen paints its own.
TEST_F(SdlRendererTest, PicturesOfTheSceneBeforeGoBeforeTheNewScenePaints) {
    // The test holds all three sprites throughout, so a texture that goes away does so because its
    // scene ended, not because its sprite was destroyed.
    const SpritePtr before = Halves("before", kRed, kBlue), after = Solid("after", 400, 400, kBlue),
                    kept = Solid("kept", 100, 100, kGreen);
    auto image = [&](const char* name, const SpritePtr& s) {
        auto* im = Ui<Image>(name, {0, 0}, {400, 400});
        im->sprite = s;
        return im->gameObject();
    };
    world.RegisterScene(0, "Loading", [&](World&) { image("backdrop", before); });
    world.RegisterScene(1, "Game", [&](World&) { image("backdrop", after); });
    world.LoadScene(0);
    // Taken out of the scene, the badge is still there after the change, so its texture has to
    // survive while the backdrop's does not.
    world.DontDestroyOnLoad(image("badge", kept));
    SdlRenderer& r = Renderer();
    r.DrawFrame(world);
    EXPECT_EQ(r.Stats().spriteTextures, 2u);
    r.DrawFrame(world);
    r.DrawFrame(world);  // the still backdrop's stretched look is baked now
    const size_t baked = r.Stats().bakeBytes;
    // The backdrop's look is 400 x 400 canvas units at half scale, or 200 x 200 pixels. The total
    // must be larger, as the badge, stretched to the same size, has a look too.
    ASSERT_GT(baked, 200u * 200 * 4);
    const uint64_t paints = r.Stats().spritePaints;
    world.LoadScene(1);
    world.Step(1.0f / 60);
    r.DrawFrame(world);
    EXPECT_EQ(r.Stats().spriteTextures, 2u);
    // The new backdrop is painted at 200 x 200 and the badge at 50 x 50, half their own sizes. The
    // old backdrop's bytes must not be in the sum.
    EXPECT_EQ(r.Stats().spriteBytes, (200u * 200 + 50u * 50) * 4);
    EXPECT_EQ(r.Stats().bakeBytes, baked - 200u * 200 * 4) << "the old backdrop's baked look went with it";
    EXPECT_EQ(r.Stats().spritePaints, paints + 1) << "the badge shown in both is not painted again";
}

TEST_F(SdlRendererTest, AFrameLikeTheOneOnScreenDrawsNothing) {
    WorldSprite("backdrop", Solid("backdrop", 1200, 2000, kBlue), {0, 0, 0});
    GameObject* turned = WorldSprite("turned", Halves("halves", kGreen, kYellow), {1, 2, 0}, 1);
    // A turned picture is one the renderer bakes once it has settled, so the still frame is also
    // tested with a baked look in it.
    turned->transform().SetLocalEulerAngles({0, 0, 20});
    auto* label = Ui<Text>("label", {0, -300}, {600, 120});
    label->text = "Still";
    label->fontSize = 60;
    SdlRenderer& r = Renderer();
    for (int i = 0; i < 3; ++i) r.DrawFrame(world);  // drawn, then settled looks baked
    const std::vector<uint32_t> before = Frame();
    const uint64_t unchanged = r.Stats().unchangedFrames;
    r.DrawFrame(world);
    EXPECT_EQ(r.Stats().lastRedrawn, 0);
    EXPECT_EQ(r.Stats().lastPixels, 0);
    EXPECT_EQ(r.Stats().unchangedFrames, unchanged + 1);
    // Stays above zero on a frame that puts nothing on screen, so this counter does not tell
    // whether drawing was skipped; lastRedrawn and lastPixels do.
    EXPECT_GT(r.Stats().lastDrawCalls, 0);
    EXPECT_EQ(Differing(Frame(), before), 0u);
    // Drops what is known about the frame on screen, so all 540 x 960 pixels are drawn again, and
    // they must come out the same.
    r.Invalidate();
    r.DrawFrame(world);
    EXPECT_EQ(r.Stats().lastPixels, 540 * 960);
    EXPECT_EQ(Differing(Frame(), before), 0u);
}

// Every frame drawn only where it changed must equal the same frame drawn whole.
TEST_F(SdlRendererTest, DrawingOnlyWhatChangedGivesTheWholeFrame) {
    WorldSprite("backdrop", Solid("backdrop", 1200, 2000, {0.3f, 0.5f, 0.7f, 1}), {0, 0, 0}, -5);
    GameObject* walker = WorldSprite("walker", Halves("halves", kGreen, kYellow), {-4, -2, 0}, 2);
    GameObject* spinner = WorldSprite("spinner", Solid("spinner", 80, 160, kRed), {2, 3, 0}, 1);
    GameObject* popper = WorldSprite("popper", Solid("popper", 100, 100, kCyan), {-1, 5, 0}, 3);
    GameObject* faller = WorldSprite("faller", Halves("faller", kRed, kBlue), {3, -5, 0}, 1);
    auto* shade = Ui<Image>("shade", {0, 600}, {700, 200});
    shade->color = {0, 0, 0, 0.4f};
    auto* counter = Ui<Text>("counter", {0, 600}, {600, 150});
    counter->fontSize = 70;
    std::string error;
    auto whole = SdlRenderer::CreateOffscreen(540, 960, &text, &error);
    ASSERT_NE(whole, nullptr) << error;
    SdlRenderer& r = Renderer();
    int partial = 0;
    for (int f = 0; f < 60; ++f) {
        SCOPED_TRACE(f);
        // Moving, turning, growing, changing order, a text counting, things coming and going,
        // and long stretches where some of it holds still.
        walker->transform().SetLocalPosition({-4 + 0.13f * static_cast<float>(f / 3), -2, 0});
        // The steps differ on purpose: the walker moves every third frame, the spinner stops for
        // good at frame 30, and others repeat every 5, 7, 10, 20 or 25 frames. The changed area
        // thus takes many shapes, some of them overlapping.
        if (f < 30) spinner->transform().SetLocalEulerAngles({0, 0, 7.0f * static_cast<float>(f)});
        popper->transform().SetLocalScale(Vec3{1, 1, 1} * (0.4f + 0.03f * static_cast<float>(f % 20)));
        // Hidden for the last 5 frames of every 25, so the place it leaves must be filled again
        // from what lies beneath.
        popper->SetActive(f % 25 < 20);
        // Jumps from below the walker (2) and the popper (3) to above both and back, so a change
        // of order alone has to count as a change.
        faller->GetComponent<SpriteRenderer>()->sortingOrder = f % 10 < 5 ? 1 : 4;
        faller->transform().SetLocalPosition(
            {3 - 0.05f * static_cast<float>(f % 7), -5 + 0.2f * static_cast<float>(f / 5), 0});
        counter->text = std::to_string(f / 4);
        shade->color.a = f > 40 ? 0.4f + 0.01f * static_cast<float>(f - 40) : 0.4f;
        r.DrawFrame(world);
        // Makes the reference draw everything every frame; otherwise both renderers would take the
        // same shortcut and could share a mistake.
        whole->Invalidate();
        whole->DrawFrame(world);
        ASSERT_EQ(Differing(Frame(), Pixels(*whole)), 0u);
        if (r.Stats().lastPixels < 540 * 960) ++partial;
    }
    // A renderer that drew every frame whole would pass the comparison, so this makes sure partial
    // drawing really took place.
    EXPECT_GT(partial, 30);
}

TEST_F(SdlRendererTest, SpritesWithoutPicturesShowThePlaceholder) {
    Sprite s;
    s.name = "missing";
    s.width = s.height = 100;
    // The sprite has a name and a size but no paint function, which is what brings up the
    // placeholder.
    WorldSprite("gap", std::make_shared<const Sprite>(std::move(s)), {0, 0, 0});
    SdlRenderer& r = Renderer();
    r.DrawFrame(world);
    int magenta = 0, grey = 0;
    // The sprite covers 50 x 50 screen pixels around the centre. Every second pixel each way gives
    // 625 samples, of which both colours must have well over a hundred.
    for (int y = 455; y < 505; y += 2)
        for (int x = 245; x < 295; x += 2) {
            const Rgb p = At(x, y);
            magenta += p.r > 240 && p.g < 20 && p.b > 240;
            grey += std::abs(p.r - 128) < 8 && std::abs(p.g - 128) < 8;
        }
    EXPECT_GT(magenta, 100);
    EXPECT_GT(grey, 100);
}

TEST_F(SdlRendererTest, TextsDrawInTheirRectAndAreSetOnlyWhenTheyChange) {
    auto* plate = Ui<Image>("plate", {0, 200}, {800, 200});
    plate->color = Color::White();
    auto* label = Ui<Text>("label", {0, 200}, {800, 200});
    label->text = "Quillmart 123";
    label->fontSize = 80;
    label->color = {0, 0, 0, 1};
    SdlRenderer& r = Renderer();
    r.DrawFrame(world);
    const uint64_t first = r.Stats().textRenders;
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(text.Stats().bytes, 0u) << "the text's texture is its only picture";
    // Dark ink on the plate (canvas y 100..300; at half scale rows 330..430, columns 70..470).
    const std::vector<uint32_t> px = Frame();
    int ink = 0, minX = 540, maxX = -1;
    for (int y = 330; y < 430; ++y)
        for (int x = 70; x < 470; ++x)
            if (((px[static_cast<size_t>(y) * 540 + x] >> 16) & 0xFF) < 100) {
                ++ink;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    EXPECT_GT(ink, 300);
    // The middle between the outermost ink columns. A few pixels are allowed, as glyphs do not
    // fill their own widths evenly.
    EXPECT_NEAR((minX + maxX) / 2.0, 270.0, 8.0);  // centred
    for (int i = 0; i < 3; ++i) r.DrawFrame(world);
    // Three more frames with the same text must reuse the texture already made.
    EXPECT_EQ(r.Stats().textRenders, first);
    label->text = "Quillmart 124";
    r.DrawFrame(world);
    EXPECT_EQ(r.Stats().textRenders, first + 1);
    // Fading only changes how it is blended, not what is set.
    label->color.a = 0.5f;
    r.DrawFrame(world);
    EXPECT_EQ(r.Stats().textRenders, first + 1);
}

TEST_F(SdlRendererTest, ATextThatKeepsChangingSizeIsSetAgainOnlyOnceItSettles) {
    GameObject* panel = world.CreateObject("panel");
    auto* label = Ui<Text>("label", {0, 0}, {600, 200}, panel);
    label->text = "Pop!";
    label->fontSize = 90;
    SdlRenderer& r = Renderer();
    for (int f = 1; f <= 10; ++f) {
        // Scaling the parent changes the label's size on screen in every frame, from a tenth to
        // full size, while the label's own fields stay the same.
        panel->transform().SetLocalScale({f * 0.1f, f * 0.1f, 1});
        r.DrawFrame(world);
    }
    EXPECT_EQ(r.Stats().textRenders, 1u);  // the first size only, then scaled
    // The first frame whose size equals the one before. That is what counts as settled, so the
    // text is set a second time here.
    r.DrawFrame(world);
    EXPECT_EQ(r.Stats().textRenders, 2u);  // settled: set at its exact size
    r.DrawFrame(world);
    EXPECT_EQ(r.Stats().textRenders, 2u);
}

TEST_F(SdlRendererTest, AnimatorStatesMoveAndShadeTheFigure) {
    GameObject* figure = world.CreateObject("guest");
    GameObject* body = world.CreateObject("body", figure);
    auto* anim = body->AddComponent<Animator>();
    WorldSprite("torso", Solid("torso", 100, 100, Color::White()), {0, 0, 0}, 0, body);
    SdlRenderer& r = Renderer();
    anim->state = "sad";
    // Dated five seconds back, so the pose drawn is that of a state held for a while, not of its
    // first moment.
    anim->stateSince = world.time().time - 5;
    r.DrawFrame(world);
    // The torso is white, so a value between 150 and 230 comes from the shading of the state
    // alone.
    const Rgb sad = At(270, 480);
    EXPECT_LT(sad.r, 230);
    EXPECT_GT(sad.r, 150);
    // Drooped by 0.1 units: five pixels lower.
    EXPECT_RGB(At(270, 480 - 25 + 8), sad.r, sad.g, sad.b);
    // Upright, the torso's top edge would be at row 455. Five pixels lower it is at 460, so row
    // 457 shows background and row 463 the figure.
    EXPECT_RGB(At(270, 480 - 25 + 2), 0, 0, 0);
}

TEST_F(SdlRendererTest, SettledLooksAreBakedWithoutChangingThePicture) {
    GameObject* turned = WorldSprite("turned", Halves("halves", kGreen, kYellow), {-2, 3, 0});
    turned->transform().SetLocalEulerAngles({0, 0, 33});
    GameObject* tinted = WorldSprite("tinted", Solid("white", 100, 100, Color::White()), {2, 3, 0});
    tinted->GetComponent<SpriteRenderer>()->color = {0.3f, 0.6f, 0.9f, 0.7f};
    GameObject* big = WorldSprite("big", Halves("halves", kRed, kBlue), {0, -2, 0});
    big->transform().SetLocalScale({1.37f, 1.37f, 1});
    big->transform().SetLocalEulerAngles({0, 180, 0});
    Sprite frame;
    frame.name = "frame";
    frame.width = frame.height = 60;
    frame.borderL = frame.borderR = frame.borderT = frame.borderB = 20;
    frame.paint = [](Painter& p) {
        p.FillRoundRect(0, 0, 60, 60, 18, kCyan);
        p.FillRect(20, 20, 20, 20, kBlue);
    };
    auto* panel = Ui<Image>("panel", {0, -600}, {500, 200});
    panel->sprite = std::make_shared<const Sprite>(std::move(frame));
    panel->transform().SetLocalEulerAngles({0, 0, -12});
    auto* label = Ui<Text>("label", {0, 0}, {480, 180}, panel->gameObject());
    label->text = "Tilted";
    label->fontSize = 70;
    label->color = {0, 0, 0, 1};

    SdlRenderer& r = Renderer();
    r.DrawFrame(world);
    // The first frame, drawn without baked looks, serves as the reference. The two that follow
    // give the renderer time to see that nothing moves and to bake.
    const std::vector<uint32_t> direct = Frame();
    r.DrawFrame(world);
    r.DrawFrame(world);
    EXPECT_GT(r.Stats().bakes, 0u);
    const std::vector<uint32_t> baked = Frame();
    // Counts pixels, not channels: the break leaves after the first channel that is off by more
    // than 48. The limit is one pixel in 400, so 1296 of the 518400.
    int differ = 0;
    for (size_t i = 0; i < direct.size(); ++i)
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((direct[i] >> shift) & 0xFF) - static_cast<int>((baked[i] >> shift) & 0xFF)) >
                48) {
                ++differ;
                break;
            }
    // Only edges may move, by the rounding of a position.
    EXPECT_LT(differ, static_cast<int>(direct.size() / 400));
}

// A settled picture keeps only its baked look, a look all of one colour only a strip of it, and
// pixels that slept come back the same when they are needed again.
TEST_F(SdlRendererTest, SettledPicturesKeepOnlyWhatTheyShow) {
    GameObject* big = WorldSprite("big", Halves("halves", kRed, kBlue), {0, -2, 0});
    big->transform().SetLocalScale({1.37f, 1.37f, 1});
    // At half scale this is exactly the 540 x 960 screen, and a plain tint over a white picture,
    // so its baked look has a single colour.
    auto* dim = Ui<Image>("dim", {0, 0}, {1080, 1920});
    dim->sprite = Solid("white", 8, 8, Color::White());
    dim->color = {0.1f, 0.05f, 0.05f, 0.6f};
    Sprite frame;
    frame.name = "frame";
    frame.width = frame.height = 60;
    frame.borderL = frame.borderR = frame.borderT = frame.borderB = 20;
    frame.paint = [](Painter& p) {
        p.FillRoundRect(0, 0, 60, 60, 18, kCyan);
        p.FillRect(10, 10, 40, 40, kYellow);
    };
    auto* panel = Ui<Image>("panel", {0, 500}, {900, 700});
    panel->sprite = std::make_shared<const Sprite>(std::move(frame));

    SdlRenderer& r = Renderer();
    for (int f = 0; f < 3; ++f) r.DrawFrame(world);
    const std::vector<uint32_t> settled = Frame();
    const size_t painted = r.Stats().spriteBytes;
    EXPECT_GT(painted, 0u);
    // Still frames, several times the sleep length, so pixels no longer used for drawing have
    // surely passed it.
    for (uint64_t f = 0; f < 6 * SdlSpriteCache::kSleepFrames; ++f) r.DrawFrame(world);
    // The panel's corners are copied as they are and keep theirs.
    EXPECT_LT(r.Stats().spriteBytes, painted / 4) << "pixels drawn only through baked looks are let go";
    // The dim covers the screen and the panel's middle most of it; their looks are strips.
    const size_t screen = static_cast<size_t>(540) * 960 * 4;
    // The dim's look alone would take a whole screen of bytes if kept in full, so staying under
    // half a screen is possible only with strips.
    EXPECT_LT(r.Stats().bakeBytes, screen / 2);
    EXPECT_EQ(Differing(Frame(), settled), 0u);

    // Moving wakes the pixels; back where it was, the picture is the one before.
    big->transform().SetLocalScale({1.5f, 1.5f, 1});
    // Read before the next draw: a new scale cannot use the baked look, so the source pixels have
    // to come back and the count has to rise.
    const size_t asleep = r.Stats().spriteBytes;
    r.DrawFrame(world);
    EXPECT_GT(r.Stats().spriteBytes, asleep);
    big->transform().SetLocalScale({1.37f, 1.37f, 1});
    // Three frames, as at the start, so the look at the old scale is baked again before the
    // comparison.
    for (int f = 0; f < 3; ++f) r.DrawFrame(world);
    EXPECT_EQ(Differing(Frame(), settled), 0u);
}

// A screen's backdrop is not held beside its baked look: its pixels go the frame the look is made.
TEST_F(SdlRendererTest, ALargePictureLetsItsPixelsGoOnceItsLookIsBaked) {
    Sprite s;
    s.name = "backdrop";
    s.width = 1000;
    s.height = 1600;
    s.paint = [](Painter& p) {
        p.FillRect(0, 0, 500, 1600, kRed);
        p.FillRect(500, 0, 500, 1600, kBlue);
    };
    GameObject* backdrop = WorldSprite("backdrop", std::make_shared<const Sprite>(std::move(s)), {0, 0, 0});
    // A scale other than 1 means the picture cannot be copied straight to the screen, so a baked
    // look is worth making.
    backdrop->transform().SetLocalScale({1.07f, 1.07f, 1});
    WorldSprite("small", Halves("halves", kGreen, kYellow), {0, 3, 0})->transform().SetLocalScale({1.3f, 1.3f, 1});
    SdlRenderer& r = Renderer();
    r.DrawFrame(world);
    const size_t both = r.Stats().spriteBytes;
    // The backdrop is painted at half its 1000 x 1600 pixels, which makes 500 x 800 x 4 = 1600000
    // bytes. The small picture comes on top of that.
    ASSERT_GE(both, size_t{500} * 800 * 4);
    r.DrawFrame(world);  // the looks are baked
    EXPECT_EQ(r.Stats().spriteBytes, both - size_t{500} * 800 * 4) << "the small one keeps its pixels a while";
    const std::vector<uint32_t> baked = Frame();
    r.DrawFrame(world);
    EXPECT_EQ(Differing(Frame(), baked), 0u);
    // Drawn another way, it is painted again; back as it was, the frame is the same.
    backdrop->transform().SetLocalScale({1.2f, 1.2f, 1});
    // This frame needs the pixels that were let go, so the backdrop is painted anew from its paint
    // function.
    r.DrawFrame(world);
    backdrop->transform().SetLocalScale({1.07f, 1.07f, 1});
    for (int f = 0; f < 3; ++f) r.DrawFrame(world);
    EXPECT_EQ(Differing(Frame(), baked), 0u);
}

// A dim fading in and a plain middle growing change every frame, so they are never baked; they are
// still not stretched by SDL (which would go through a buffer as large as the screen each frame),
// and each frame is the one a stretched copy gives.
TEST_F(SdlRendererTest, PlainColoursThatKeepChangingAreNotStretched) {
    WorldSprite("halves", Halves("halves", kRed, kBlue), {0, 0, 0});
    const SpritePtr white = Solid("white", 8, 8, Color::White());
    auto* dim = Ui<Image>("dim", {0, 0}, {1200, 2100});  // past the screen's edges
    dim->sprite = white;
    auto* grows = Ui<Image>("grows", {30, -200}, {100, 100});
    grows->sprite = white;
    SdlRenderer& r = Renderer();

    SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    // The reference is SDL's own software renderer drawing onto a surface, with linear scaling, so
    // the test compares with a real stretched copy and not with worked-out colours.
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(expected);
    SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(plain, nullptr, 0xFFFFFFFF);
    SDL_Texture* plainTex = SDL_CreateTextureFromSurface(sdl, plain);
    SDL_SetTextureScaleMode(plainTex, SDL_ScaleModeLinear);
    for (int f = 0; f < 8; ++f) {
        SCOPED_TRACE(f);
        // Both images are hidden for one frame to get the picture beneath them, which is the base
        // the reference blends over.
        dim->gameObject()->SetActive(false);
        grows->gameObject()->SetActive(false);
        r.DrawFrame(world);
        const std::vector<uint32_t> under = Frame();
        dim->gameObject()->SetActive(true);
        grows->gameObject()->SetActive(true);
        // Alpha rises from 0.1 to 0.66 over the eight frames, and the other image grows below. No
        // look stays the same for two frames, so none can settle.
        dim->color = {0.1f, 0.05f, 0.2f, 0.1f + 0.08f * static_cast<float>(f)};
        grows->color = {0.9f, 0.8f, 0.1f, 1};
        grows->size = {100.0f + 37.0f * static_cast<float>(f), 100.0f + 23.0f * static_cast<float>(f)};
        r.DrawFrame(world);
        EXPECT_EQ(r.Stats().lastStretched, 0);

        // The frame under them, and the two stretched over it by SDL itself.
        SDL_Texture* back = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 540, 960);
        SDL_UpdateTexture(back, nullptr, under.data(), 540 * 4);
        // Copies the base as it is, replacing what the previous pass left on the surface.
        SDL_SetTextureBlendMode(back, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(sdl, back, nullptr, nullptr);
        SDL_DestroyTexture(back);
        const float k = 0.5f;  // screen pixels per canvas unit at 540 x 960
        auto stretch = [&](const Image& im) {
            const float w = im.size.x * k, h = im.size.y * k;
            const float x = 270 + im.transform().localPosition().x * k - w / 2;
            const float y = 480 - im.transform().localPosition().y * k - h / 2;
            // Both edges are rounded and the width is their difference, not the rounded width. In
            // frame 1 the growing image is 68.5 wide from 250.75 to 319.25: the edges become 251
            // and 319, so 68 pixels, where rounding the width would give 69.
            const float x0 = std::round(x), y0 = std::round(y);
            const SDL_Rect dst{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(std::round(x + w) - x0),
                               static_cast<int>(std::round(y + h) - y0)};
            auto byte = [](float v) { return static_cast<uint8_t>(std::lround(v * 255.0f)); };
            SDL_SetTextureColorMod(plainTex, byte(im.color.r), byte(im.color.g), byte(im.color.b));
            SDL_SetTextureAlphaMod(plainTex, byte(im.color.a));
            // An opaque image replaces what is under it; blending is used only when the alpha is
            // below 1.
            SDL_SetTextureBlendMode(plainTex, im.color.a < 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_RenderCopy(sdl, plainTex, nullptr, &dst);
        };
        // In the order the two were created, so the growing image lies over the dim as it does in
        // the frame.
        stretch(*dim);
        stretch(*grows);
        SDL_RenderFlush(sdl);
        std::vector<uint32_t> want(540 * 960);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, want.data(), 540 * 4);
        EXPECT_EQ(Differing(Frame(), want), 0u);
    }
    // The texture has to go before the renderer that made it, and the target surface after the
    // renderer that draws on it.
    SDL_DestroyTexture(plainTex);
    SDL_FreeSurface(plain);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(expected);
}

TEST_F(SdlRendererTest, AWindowIsSentOnlyTheRectangleAPulseRedrew) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string error;
    auto window = SdlWindow::Create({}, &error);
    if (!window) GTEST_SKIP() << "no video driver here: " << error;
    if (!window->softwareRenderer()) GTEST_SKIP() << "the window draws on the GPU: every present is whole";
    WorldSprite("backdrop", Solid("backdrop", 1200, 2000, kBlue), {0, 0, 0});
    GameObject* button = Ui<Image>("button", {0, -400}, {300, 120})->gameObject();
    button->GetComponent<Image>()->sprite = Solid("face", 60, 24, kRed);
    // Grows to 1.1 and back without end, so the button is the one thing that changes while the
    // backdrop stays still.
    DOScale(*button, 1.1f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    SdlRenderer r(window->renderer(), &text);
    r.DrawFrame(world);
    r.Present();
    const int64_t whole = int64_t{r.outputWidth()} * r.outputHeight();
    EXPECT_EQ(r.Stats().lastPresented, whole);  // the first frame: all of it
    int sent = 0;
    for (int f = 0; f < 30; ++f) {
        SCOPED_TRACE(f);
        world.Step(1.0f / 60);
        r.DrawFrame(world);
        // Read before Present, to be compared with what Present then reports as sent.
        const int64_t drawn = r.Stats().lastPixels;
        r.Present();
        // Some steps are too small to move an edge by a whole pixel. Such a frame draws nothing
        // and has no rectangle to check.
        if (drawn == 0) continue;
        ++sent;
        // The button and a pixel around it, grown by a tenth at most.
        EXPECT_EQ(r.Stats().lastPresented, drawn);
        EXPECT_LE(r.Stats().lastPresented, 172 * 70);
        EXPECT_LT(r.Stats().lastPresented, whole / 20);
    }
    // Every frame without drawing is skipped above, so this makes sure that enough frames were
    // checked.
    EXPECT_GT(sent, 10);
}

// Two pulses taking turns over a stack of still layers, a small one of which changes colour halfway: the
// layers under a pulse are copied back from a kept picture rather than drawn again, and the window
// shows what the frame drawn whole shows, before and after the change under it.
TEST_F(SdlRendererTest, PulsesAreDrawnOverAKeptPictureOfTheStillLayersUnderThem) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string error;
    auto window = SdlWindow::Create({}, &error);
    if (!window) GTEST_SKIP() << "no video driver here: " << error;
    if (!window->softwareRenderer()) GTEST_SKIP() << "the window draws on the GPU: every frame is whole";
    WorldSprite("backdrop", Solid("backdrop", 1200, 2000, kBlue), {0, 0, 0});
    // Three see-through panels, each shifted a little, so most places under the pulse are a blend
    // of several layers and a wrong or doubled one would change the colour.
    for (int i = 0; i < 3; ++i) Ui<Image>("panel", {20.0f * i, -400.0f + 10 * i}, {500, 300})->color = {1, 1, 1, 0.3f};
    // Small enough to lie inside the pulse's place when it changes.
    Image* under = Ui<Image>("mark", {0, -400}, {40, 40});
    under->color = {1, 1, 1, 0.3f};
    GameObject* a = Ui<Image>("a", {0, -400}, {300, 120})->gameObject();
    a->GetComponent<Image>()->sprite = Solid("face", 60, 24, kRed);
    a->GetComponent<Image>()->color = {1, 1, 1, 0.6f};  // the mark shows through
    Ui<Text>("caption", {0, -400}, {300, 120}, a)->text = "Open";
    GameObject* b = Ui<Image>("b", {0, 500}, {200, 200})->gameObject();
    b->GetComponent<Image>()->color = kYellow;
    DOScale(*a, 1.1f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    // A different period and place from the first pulse, so the two drift apart: some frames
    // change one, some the other, some both.
    DOScale(*b, 0.9f, 0.7f).SetLoops(-1, LoopType::Yoyo);
    // The same frames drawn whole into a window of its own (the same pixel format).
    auto other = SdlWindow::Create({}, &error);
    ASSERT_NE(other, nullptr) << error;
    SdlRenderer r(window->renderer(), &text);
    auto whole = std::make_unique<SdlRenderer>(other->renderer(), &text);
    int restored = 0, restoredAfterChange = 0;
    for (int f = 0; f < 90; ++f) {
        SCOPED_TRACE(f);
        // Changes a still layer while the pulse lies over it. The kept picture is now out of date,
        // and restoring from it would show the old colour.
        if (f == 45) under->color = {1, 0.5f, 1, 0.3f};
        world.Step(1.0f / 60);
        r.DrawFrame(world);
        whole->Invalidate();
        whole->DrawFrame(world);
        ASSERT_EQ(r.outputWidth(), whole->outputWidth());
        ASSERT_EQ(Differing(Pixels(r), Pixels(*whole)), 0u);
        r.Present();
        restored += r.Stats().lastRestored > 0;
        // Leaves out the frames right at the change, where the kept picture has to be made again,
        // so what is counted are restores from the new one.
        restoredAfterChange += f > 46 && r.Stats().lastRestored > 0;
    }
    EXPECT_GT(restored, 20);
    // Without this, a renderer that gave up keeping layers after the first change would still pass
    // the pixel comparison.
    EXPECT_GT(restoredAfterChange, 10);
}

TEST_F(SdlRendererTest, ScreenshotsWriteThePixelsOfTheFrame) {
    WorldSprite("red", Solid("red", 100, 100, kRed), {0, 0, 0});
    SdlRenderer& r = Renderer();
    r.DrawFrame(world);
    const std::string path = TempPath("shot.png");
    std::string error;
    ASSERT_TRUE(r.SavePNG(path, &error)) << error;
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    // A loaded PNG may have another pixel layout, so it is converted before its pixels are read as
    // 32 bit ARGB.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    const auto px = [&](int x, int y) {
        // The pitch is in bytes and may be larger than the width times four, so the row is found
        // on a byte pointer first and the column on the cast one.
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch)[x];
    };
    EXPECT_EQ(px(270, 480), 0xFFFF0000u);
    EXPECT_EQ(px(0, 0), 0xFF000000u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(png);
    std::remove(path.c_str());

    // The folder does not exist, so saving must fail, name the path in the error and leave no
    // ".part" file behind.
    EXPECT_FALSE(r.SavePNG("/nonexistent-dir/shot.png", &error));
    EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-dir/shot.png.part"));
}

TEST(SdlRendererOffscreenTest, RejectsSizesItCannotMake) {
    std::string error;
    // The text renderer may be null here because both sizes are refused: zero is too small, and
    // one above kMaxOffscreenSide too large.
    EXPECT_EQ(SdlRenderer::CreateOffscreen(0, 960, nullptr, &error), nullptr);
    EXPECT_NE(error.find("out of range"), std::string::npos);
    EXPECT_EQ(SdlRenderer::CreateOffscreen(540, SdlRenderer::kMaxOffscreenSide + 1, nullptr, &error), nullptr);
}

}  // namespace
}  // namespace qm
