// The real game drawn frame after frame only where it changed, against the same frames drawn whole:
// screens sliding, figures walking, panels popping and texts counting must all come out the same.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/World.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/TextRenderer.h"
#include "support/Harness.h"

namespace qm {
namespace {

std::vector<uint32_t> Pixels(SdlRenderer& r) {
    std::vector<uint32_t> px(static_cast<size_t>(r.outputWidth()) * r.outputHeight());
    EXPECT_EQ(SDL_RenderReadPixels(r.sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), r.outputWidth() * 4), 0);
    return px;
}

TEST(SdlRendererGameTest, TheGameDrawnOnlyWhereItChangedLooksAsIfDrawnWhole) {
    Harness::Setup setup;
    setup.screenW = 540;
    setup.screenH = 960;
    setup.seed = 4;
    Harness h(setup);
    TextRenderer text;
    std::string error;
    auto changed = SdlRenderer::CreateOffscreen(540, 960, &text, &error);
    auto whole = SdlRenderer::CreateOffscreen(540, 960, &text, &error);
    ASSERT_TRUE(changed && whole) << error;
    int frames = 0, partial = 0, unchanged = 0, restored = 0;
    auto draw = [&](int n) {
        for (int i = 0; i < n; ++i) {
            h.Frame();
            changed->DrawFrame(h.world());
            whole->Invalidate();
            whole->DrawFrame(h.world());
            const std::vector<uint32_t> a = Pixels(*changed), b = Pixels(*whole);
            size_t differ = 0;
            for (size_t k = 0; k < a.size(); ++k) differ += a[k] != b[k];
            ASSERT_EQ(differ, 0u) << "frame " << frames;
            ++frames;
            const RenderStats st = changed->Stats();
            partial += st.lastPixels > 0 && st.lastPixels < 540 * 960;
            unchanged += st.lastPixels == 0;
            restored += st.lastRestored > 0;
        }
    };
    draw(20);    // the loading bar
    h.Run(4.0);  // undrawn: the next frame differs everywhere
    draw(45);    // into the game scene
    h.Do("press-label open_shop");
    draw(120);  // the counter slides in, the first guest walks up and speaks
    h.Run(3.5);
    draw(5);
    h.Do("press-label warehouse");
    draw(45);  // the curtain, then the warehouse
    EXPECT_GT(partial, 50);
    EXPECT_GT(unchanged, 10);
    // The pulses of the home screen and the counter drawn over the still layers kept under them.
    EXPECT_GT(restored, 20) << "of " << frames << " frames";
}

}  // namespace
}  // namespace qm
