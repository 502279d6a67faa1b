/*
 * Renders a world offscreen into a PNG and compares two PNGs with a tolerance. Both comparisons
 * end in ExpectAlike: one sets a fresh shot against a stored golden, the other takes two paths the
 * caller already holds. The ASSERT checks return only from the helper they stand in, so a test
 * goes on after a failed comparison.
 */
#include "support/Golden.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/Input.h"
#include "platform/World.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/TextRenderer.h"

namespace {
namespace fs = std::filesystem;
using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Load(const fs::path& p) {
    SDL_Surface* raw = IMG_Load(p.string().c_str());
    if (!raw) return Surface(nullptr, SDL_FreeSurface);
    // ExpectAlike steps four bytes per pixel, so every PNG is brought to this layout first. The
    // conversion makes a new surface, so raw is freed separately; if it fails, s is null just as
    // after a failed load.
    Surface s(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    SDL_FreeSurface(raw);
    return s;
}

}  // namespace

namespace {

// Renders the world at w x h into a PNG in the temporary folder and returns its path.
fs::path Shoot(qm::World& world, const std::string& name, int w, int h) {
    qm::TextRenderer text;
    std::string err;
    auto renderer = qm::SdlRenderer::CreateOffscreen(w, h, &text, &err);
    EXPECT_TRUE(renderer) << err;
    if (!renderer) return {};
    renderer->DrawFrame(world);
    // One name per process: other checkouts run the same pictures at the same time.
    fs::path shot = fs::temp_directory_path() / ("quill-shot-" + name + "-" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(renderer->SavePNG(shot.string(), &err)) << err;
    return shot;
}

void ExpectAlike(const fs::path& shot, const fs::path& other, const std::string& name) {
    Surface a = Load(shot), b = Load(other);
    ASSERT_TRUE(a) << "cannot read " << shot;
    ASSERT_TRUE(b) << "cannot read " << other;
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    long far = 0;
    double sum = 0;
    for (int y = 0; y < a->h; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond w * 4 bytes.
        auto* pa = reinterpret_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        auto* pb = reinterpret_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; x += 4) {
            int worst = 0;
            // On a little-endian machine bytes 0 to 2 are blue, green and red; alpha, byte 3, is
            // left out.
            for (int c = 0; c < 3; ++c) {
                int d = std::abs(pa[x + c] - pb[x + c]);
                worst = std::max(worst, d);
                sum += d;
            }
            // A pixel counts once, by its worst channel. At 540 x 960 (518400 pixels) the limit
            // below is reached at 7776 of them.
            if (worst > 48) ++far;
        }
    }
    double pixels = static_cast<double>(a->w) * a->h;
    EXPECT_LT(far / pixels, 0.015) << name << ": " << far << " pixels differ clearly (see " << shot << " and " << other
                                   << ")";
    // Catches a faint overall shift: 4 levels off in every channel gives no far pixel, but an
    // average of 4.
    EXPECT_LT(sum / (pixels * 3), 3.0) << name << ": average difference too large (see " << shot << " and " << other
                                       << ")";
}

}  // namespace

void ExpectLooksLike(qm::World& world, const std::string& name, int w, int h) {
    world.input().SetScreenSize(w, h);
    const fs::path shot = Shoot(world, name, w, h);
    ASSERT_FALSE(shot.empty());
    fs::path golden = fs::path(QUILL_TEST_DATA).parent_path() / "golden" / (name + ".png");
    // Being set is enough, whatever the value. The skip returns from here, so a picture just
    // written is not compared with itself.
    if (std::getenv("QUILL_UPDATE_GOLDENS")) {
        fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "golden " << golden << " written";
    }
    ASSERT_TRUE(fs::exists(golden)) << "no golden picture " << golden
                                    << " (run with QUILL_UPDATE_GOLDENS=1 to make it)";
    ExpectAlike(shot, golden, name);
}

std::string ShotNow(qm::World& world, const std::string& name) {
    const qm::Input& in = world.input();
    return Shoot(world, name, in.windowWidth(), in.windowHeight()).string();
}

void ExpectSamePicture(const std::string& shot, const std::string& other, const std::string& name) {
    ExpectAlike(shot, other, name);
}
