// Frame cost of the software renderer at the reference resolution, on a scene shaped like the
// home screen: a full-screen backdrop, a shop front of many sprites, buttons and panels, and
// about thirty texts. A full frame is drawn whole; the steady state draws only what changed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/TextRenderer.h"

namespace {

using namespace qm;

// The one border value goes to all four sides. The finished sprite is shared and const, so many
// objects can show the same picture, as the 80 bricks do.
SpritePtr Make(const std::string& name, int w, int h, std::function<void(Painter&)> paint, float border = 0) {
    Sprite s;
    s.name = name;
    s.width = w;
    s.height = h;
    s.paint = std::move(paint);
    s.borderL = s.borderR = s.borderT = s.borderB = border;
    return std::make_shared<const Sprite>(std::move(s));
}

// The renderer keeps working with the text renderer whose address it was given, so text is
// declared before it: members are destroyed in reverse order, and the renderer goes first. The
// object must stay where it was built for the same reason.
struct HomeScene {
    World world;
    TextRenderer text;
    std::unique_ptr<SdlRenderer> renderer;
    int drawables = 0;

    HomeScene() {
        GameObject* cam = world.CreateObject("Main Camera");
        cam->transform().SetLocalPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 9.557334f;
        world.FlushAwake();

        auto backdrop = Make("backdrop", 1080, 1920, [](Painter& p) {
            p.VerticalGradient(0, 0, 1080, 1920, {0.55f, 0.78f, 0.9f, 1}, {0.95f, 0.88f, 0.7f, 1});
        });
        auto brick = Make("brick", 120, 60, [](Painter& p) {
            p.FillRoundRect(2, 2, 116, 56, 8, {0.72f, 0.42f, 0.3f, 1});
        });
        auto plant = Make("plant", 160, 200, [](Painter& p) {
            p.FillEllipse(80, 80, 70, 75, {0.3f, 0.6f, 0.3f, 1});
            p.FillRoundRect(45, 140, 70, 58, 10, {0.6f, 0.35f, 0.2f, 1});
        });
        auto coin = Make("coin", 90, 90, [](Painter& p) { p.FillCircle(45, 45, 44, {0.9f, 0.7f, 0.1f, 1}); });
        // The only sprite here with a border, 36 on each side. Its picture is 120 by 120, while
        // the buttons below show it at 180 by 120.
        auto panel = Make(
            "panel", 120, 120,
            [](Painter& p) {
                p.Shadow(6, 10, 108, 104, 24, 8, {0, 0, 0, 0.4f});
                p.FillRoundRect(4, 4, 112, 108, 24, {1, 0.97f, 0.9f, 1});
            },
            36);
        auto icon = Make("icon", 140, 140, [](Painter& p) { p.FillCircle(70, 70, 66, {0.2f, 0.6f, 0.6f, 1}); });

        Add<SpriteRenderer>("backdrop", {0, 0, 0}, [&](SpriteRenderer* s) {
            s->sprite = backdrop;
            s->sortingOrder = -10;
        });
        // Eight columns and ten rows. Brick 79 is in column 7 and row 9, which puts it at x = -4.8
        // + 9.1 = 4.3 and y = 1.0 + 5.58 = 6.58.
        for (int i = 0; i < 80; ++i)  // the shop front's wall
            Add<SpriteRenderer>("brick", {-4.8f + (i % 8) * 1.3f, 1.0f + (i / 8) * 0.62f, 0},
                                [&](SpriteRenderer* s) { s->sprite = brick; });
        for (int i = 0; i < 12; ++i)
            Add<SpriteRenderer>("plant", {-4.5f + i * 0.8f, -4.0f, 0}, [&](SpriteRenderer* s) {
                s->sprite = plant;
                s->sortingOrder = 2;
            });
        for (int i = 0; i < 10; ++i)
            Add<SpriteRenderer>("coin", {-3.0f + i * 0.6f, -6.0f, 0}, [&](SpriteRenderer* s) {
                s->sprite = coin;
                s->sortingOrder = 3;
                // Each coin is turned 9 degrees further than the one before, from 0 to 81, so nine
                // of the ten are drawn rotated.
                s->transform().SetLocalEulerAngles({0, 0, i * 9.0f});
            });
        for (int i = 0; i < 20; ++i) {
            // Five columns and four rows. Button 7 is in column 2 and row 1, so x = -400 + 400 = 0
            // and y = 700 - 300 = 400. The icon uses the same spot, 20 higher.
            const float x = -400.0f + (i % 5) * 200.0f, y = 700.0f - (i / 5) * 300.0f;
            Add<Image>("button", {x, y, 0}, [&](Image* im) {
                im->sprite = panel;
                im->size = {180, 120};
            });
            Add<Image>("icon", {x, y + 20, 0}, [&](Image* im) {
                im->sprite = icon;
                im->size = {70, 70};
            });
        }
        // Five columns and six rows. The numbers run from 0 to 29 * 37 = 1073 without a repeat, so
        // no label can borrow the drawn text of another.
        for (int i = 0; i < 30; ++i)
            Add<Text>("label", {-400.0f + (i % 5) * 200.0f, 660.0f - (i / 5) * 250.0f, 0}, [&](Text* t) {
                t->size = {180, 60};
                t->fontSize = 36;
                t->color = {0.2f, 0.15f, 0.1f, 1};
                t->text = "Item " + std::to_string(i * 37);
            });
        std::string error;
        renderer = SdlRenderer::CreateOffscreen(1080, 1920, &text, &error);
        // Without a renderer there is nothing to measure, so the error text leaves the constructor
        // as an exception.
        if (!renderer) throw std::runtime_error(error);
    }

    template <class T, class F>
    void Add(const char* name, Vec3 pos, F setUp) {
        // setUp runs before Add returns, which is why the callers' lambdas may capture their
        // sprites and loop variables by reference. Objects made here are the ones counted: 1
        // backdrop, 80 bricks, 12 plants, 10 coins, 40 button parts and 30 labels give 173. The
        // camera is made directly and stays out of the count.
        GameObject* g = world.CreateObject(name);
        g->transform().SetLocalPosition(pos);
        setUp(g->AddComponent<T>());
        ++drawables;
    }
};

// Call it after the timing loop, when the iteration count is final. Draw calls and redrawn pixels
// describe the last frame alone, while text renders are averaged over the loop; textsBefore takes
// out those of the warm-up frames.
void Report(benchmark::State& state, const HomeScene& scene, uint64_t textsBefore) {
    const RenderStats s = scene.renderer->Stats();
    state.counters["drawables"] = scene.drawables;
    state.counters["drawCalls"] = s.lastDrawCalls;
    state.counters["redrawnPx"] = static_cast<double>(s.lastPixels);
    state.counters["textRendersPerFrame"] =
        static_cast<double>(s.textRenders - textsBefore) / static_cast<double>(state.iterations());
    state.counters["textureMB"] =
        static_cast<double>(s.spriteBytes + s.textBytes + s.bakeBytes + s.composedBytes) / (1 << 20);
}

// Every pixel drawn again, as after the window was uncovered or resized.
void BM_HomeFrameSoftware1080x1920(benchmark::State& state) {
    Log::SetSink(Log::Silent());
    HomeScene scene;
    for (int i = 0; i < 3; ++i) scene.renderer->DrawFrame(scene.world);  // paint sprites, set texts
    const uint64_t textsBefore = scene.renderer->Stats().textRenders;
    for (auto _ : state) {
        // Needed each round, because the scene never changes and a plain DrawFrame would find
        // nothing to redraw.
        scene.renderer->Invalidate();
        scene.renderer->DrawFrame(scene.world);
    }
    Report(state, scene, textsBefore);
    Log::SetSink({});
}
BENCHMARK(BM_HomeFrameSoftware1080x1920)->Unit(benchmark::kMillisecond);

// Nothing moved: the frame is listed and compared, and nothing is drawn.
void BM_HomeUnchangedFrameSoftware1080x1920(benchmark::State& state) {
    Log::SetSink(Log::Silent());
    HomeScene scene;
    for (int i = 0; i < 3; ++i) scene.renderer->DrawFrame(scene.world);
    // Taken after the warm-up, so a text drawn again during the loop shows up as a counter above
    // zero.
    const uint64_t textsBefore = scene.renderer->Stats().textRenders;
    for (auto _ : state) scene.renderer->DrawFrame(scene.world);
    Report(state, scene, textsBefore);
    Log::SetSink({});
}
BENCHMARK(BM_HomeUnchangedFrameSoftware1080x1920)->Unit(benchmark::kMillisecond);

// One coin keeps turning: only the area around it is drawn again.
void BM_HomeOneSpriteMovingSoftware1080x1920(benchmark::State& state) {
    Log::SetSink(Log::Silent());
    HomeScene scene;
    // All ten coins carry this name; whichever one the search returns will do.
    GameObject* coin = scene.world.FindByName("coin");
    for (int i = 0; i < 3; ++i) scene.renderer->DrawFrame(scene.world);
    const uint64_t textsBefore = scene.renderer->Stats().textRenders;
    float angle = 0;
    for (auto _ : state) {
        // The angle grows before it is used, so the first timed frame already differs from the
        // warm-up, and each later one from its predecessor.
        coin->transform().SetLocalEulerAngles({0, 0, angle += 3.0f});
        scene.renderer->DrawFrame(scene.world);
    }
    Report(state, scene, textsBefore);
    Log::SetSink({});
}
BENCHMARK(BM_HomeOneSpriteMovingSoftware1080x1920)->Unit(benchmark::kMillisecond);

// The first frame pays for painting every sprite and setting every text.
void BM_HomeFirstFrameSoftware1080x1920(benchmark::State& state) {
    Log::SetSink(Log::Silent());
    for (auto _ : state) {
        // Building the scene and its renderer is kept out of the time. Each round needs a new
        // scene, since one that has drawn before already holds its painted sprites and texts.
        state.PauseTiming();
        HomeScene scene;
        state.ResumeTiming();
        scene.renderer->DrawFrame(scene.world);
    }
    Log::SetSink({});
}
BENCHMARK(BM_HomeFirstFrameSoftware1080x1920)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
