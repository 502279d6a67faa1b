#include <gtest/gtest.h>

#include <memory>

#include "platform/sdl/SdlSpriteCache.h"

namespace qm {
namespace {

class SdlSpriteCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        cache.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    SdlSpriteCache& Cache(SdlSpriteCache::Limits limits = {}) {
        cache = std::make_unique<SdlSpriteCache>(renderer, nullptr, limits);
        return *cache;
    }
    // A sprite that remembers the canvas it was painted on.
    SpritePtr Picture(int w, int h) {
        Sprite s;
        s.name = "picture";
        s.width = w;
        s.height = h;
        s.paint = [this](Painter& p) {
            painted.push_back({static_cast<float>(p.width()), static_cast<float>(p.height())});
            p.Clear({1, 0, 0, 1});
        };
        return std::make_shared<const Sprite>(std::move(s));
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlSpriteCache> cache;
    std::vector<Vec2> painted;
};

TEST_F(SdlSpriteCacheTest, TexturesArePaintedAtTheScaleTheyAreShownAtButNeverAboveNatural) {
    SdlSpriteCache& c = Cache();
    const SpritePtr s = Picture(200, 100);
    const SdlSpriteCache::Texture* half = c.Get(s, 0.5f);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->width, 100);
    EXPECT_EQ(half->height, 50);
    EXPECT_FLOAT_EQ(half->scaleX, 0.5f);
    EXPECT_TRUE(half->opaque);
    // The paint function still works in the sprite's own pixels.
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0], Vec2(200, 100));
    // A hair's difference asks for the same texture; larger scales stop at the natural size.
    EXPECT_EQ(c.Get(s, 0.50001f), half);
    const SdlSpriteCache::Texture* natural = c.Get(s, 1.0f);
    EXPECT_EQ(natural->width, 200);
    EXPECT_EQ(c.Get(s, 2.5f), natural);
    EXPECT_EQ(c.Get(s, 0.0f), natural);
    EXPECT_EQ(c.paints(), 2u);
    EXPECT_EQ(c.size(), 2u);
    EXPECT_EQ(c.bytes(), (100u * 50 + 200u * 100) * 4);
}

TEST_F(SdlSpriteCacheTest, UndrawnTexturesGoWhenIdleOrOverTheLimitButNeverOnesDrawnThisFrame) {
    const size_t one = 100u * 100 * 4;
    SdlSpriteCache& c = Cache({one, 3});
    const SpritePtr a = Picture(100, 100), b = Picture(100, 100), gone = Picture(10, 10);
    c.Get(a);
    c.Get(b);
    c.EndFrame();  // over the limit, but both were drawn
    EXPECT_EQ(c.size(), 2u);
    c.Get(a);
    c.EndFrame();  // b was not: the least recently drawn goes first
    EXPECT_EQ(c.size(), 1u);
    EXPECT_EQ(c.bytes(), one);
    c.Get(b);  // painted again on its next use
    EXPECT_EQ(c.paints(), 3u);
    c.EndFrame();
    EXPECT_EQ(c.size(), 1u);
    EXPECT_EQ(c.Get(b)->width, 100);

    SdlSpriteCache& idle = Cache({64u << 20, 3});
    idle.Get(a);
    idle.Get(gone);
    for (int f = 0; f < 60; ++f) idle.EndFrame();
    EXPECT_EQ(idle.size(), 0u);  // neither drawn for more than three frames
    EXPECT_EQ(idle.bytes(), 0u);
}

}  // namespace
}  // namespace qm
