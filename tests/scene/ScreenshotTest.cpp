// What the player sees, compared with golden pictures. Font hinting and rounding may move edge
// pixels, so a picture matches when almost every pixel is close and the average difference is small.
// Regenerate on purpose with QUILL_UPDATE_GOLDENS=1.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "cash/Money.h"
#include "data/AmountText.h"
#include "data/Prefs.h"
#include "encounter/MainBtn.h"
#include "home/HomeBtn.h"
#include "platform/Camera.h"
#include "shell/GameCamera.h"
#include "shell/MainManager.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/TextRenderer.h"
#include "scene/UiKit.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;
using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr int kW = 540, kH = 960;

Surface Load(const fs::path& p) {
    SDL_Surface* raw = IMG_Load(p.string().c_str());
    if (!raw) return Surface(nullptr, SDL_FreeSurface);
    Surface s(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    SDL_FreeSurface(raw);
    return s;
}

// Renders the world as the player would see it at w x h and compares it with tests/golden/<name>.png.
void ExpectLooksLike(qm::World& world, const std::string& name, int w = kW, int h = kH) {
    qm::TextRenderer text;
    std::string err;
    auto renderer = qm::SdlRenderer::CreateOffscreen(w, h, &text, &err);
    ASSERT_TRUE(renderer) << err;
    world.input().SetScreenSize(w, h);
    renderer->DrawFrame(world);
    fs::path shot = fs::temp_directory_path() / ("quill-shot-" + name + ".png");
    ASSERT_TRUE(renderer->SavePNG(shot.string(), &err)) << err;
    fs::path golden = fs::path(QUILL_TEST_DATA).parent_path() / "golden" / (name + ".png");
    if (std::getenv("QUILL_UPDATE_GOLDENS")) {
        fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "golden " << golden << " written";
    }
    Surface a = Load(shot), b = Load(golden);
    ASSERT_TRUE(a) << "cannot read " << shot;
    ASSERT_TRUE(b) << "no golden picture " << golden << " (run with QUILL_UPDATE_GOLDENS=1 to make it)";
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    long far = 0;
    double sum = 0;
    for (int y = 0; y < a->h; ++y) {
        auto* pa = reinterpret_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        auto* pb = reinterpret_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; x += 4) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                int d = std::abs(pa[x + c] - pb[x + c]);
                worst = std::max(worst, d);
                sum += d;
            }
            if (worst > 48) ++far;
        }
    }
    double pixels = static_cast<double>(a->w) * a->h;
    EXPECT_LT(far / pixels, 0.015) << name << ": " << far << " pixels differ clearly (see " << shot << ")";
    EXPECT_LT(sum / (pixels * 3), 3.0) << name << ": average difference too large (see " << shot << ")";
}

Harness::Setup Small() {
    Harness::Setup s;
    s.screenW = kW;
    s.screenH = kH;
    s.seed = 3;
    return s;
}

TEST(Screenshot, LoadingBarAtTwoSeconds) {
    Harness h(Small());
    h.Run(2.0);
    ExpectLooksLike(h.world(), "loading_2s");
}

TEST(Screenshot, HomeScreen) {
    Harness h(Small());
    h.Boot();
    h.Run(0.5);
    ExpectLooksLike(h.world(), "home");
}

TEST(Screenshot, TextInThreeLanguages) {
    Harness h(Small());
    h.Boot();
    // A card of sample lines over the home screen, an Arabic line with digits among them.
    qm::GameObject* canvas = h.world().CreateObject("SampleCanvas");
    UiKit::Img(canvas, "Card", "ui/panel", {0, 0}, {980, 900}, {0.98f, 0.94f, 0.86f, 1});
    const char* lines[] = {"Quillmart: buy low, sell high", "我想买<color=#FF544A>玩具</color>\r\n$6.66",
                           "التعويض 30 دولار", "أعطني<color=#FF544A>\r\n250！</color>", "第3天完成"};
    float y = 330;
    for (const char* line : lines) {
        UiKit::Label(canvas, "Line", line, {0, y}, {900, 150}, 56, {0.24f, 0.17f, 0.12f, 1});
        y -= 165;
    }
    h.Frame();
    ExpectLooksLike(h.world(), "text_three_languages");
}

// The drawer while money is counted, with the money panel: paying a seller, and giving a buyer
// change, at a phone's shape and a landscape window's, left to right and right to left.
struct DrawerShot {
    int w, h;
    const char* language;
    const char* tag;
};

class DrawerScreenshot : public ::testing::TestWithParam<DrawerShot> {
protected:
    void SetUp() override {
        Harness::Setup s;
        s.screenW = GetParam().w;
        s.screenH = GetParam().h;
        s.language = GetParam().language;
        s.seed = 3;
        h = std::make_unique<Harness>(s);
        h->Boot();
        // The first guest at the counter; whoever it is, the deal below is set up as accepted.
        h->Do("press MainBtn.Begin");
        MainManager& mm = *MainManager::Instance;
        ASSERT_TRUE(h->RunUntil([&] {
            for (auto& g : mm.btn)
                if (g->activeSelf()) return true;
            return false;
        }));
        for (auto& g : mm.btn) g->SetActive(false);
        for (auto& b : mm.head) b->SetActive(false);
        mm.Hide();
        h->Frame();
    }
    // Money owed at the counter with the drawer in view, as when a hand-over starts.
    void Owe(int item, int32_t price, int32_t owed, int32_t takenIn, const std::string& caption) {
        MainManager& mm = *MainManager::Instance;
        MainBtn::Instance->item = item;
        Money::Instance->finallyMoney = price;
        Money::Instance->newMoney = takenIn;
        if (takenIn > 0) Prefs::SetInt("Total", takenIn);
        Prefs::SetInt("Dib", owed);
        mm.isBuy = true;
        mm.box->enabled = true;
        mm.total->text = caption;
        mm.num->text = "$" + PlainDollar(owed);
        HomeBtn::Instance->main->transform().SetPosition({0, -GameCamera::Instance->dis, 0});
        h->Frame();
    }
    std::string Name(const char* phase) {
        const DrawerShot& p = GetParam();
        return std::string("drawer_") + phase + "_" + p.tag + "_" + std::to_string(p.w) + "x" + std::to_string(p.h);
    }
    std::unique_ptr<Harness> h;
};

TEST_P(DrawerScreenshot, PayingASeller) {
    Owe(2, 1548, 1548, 0, "Change：");
    for (const char* key : {"1000", "100", "100", "25", "10"}) h->Do(std::string("tap drawer:") + key);
    h->Run(0.5);
    ExpectLooksLike(h->world(), Name("pay"), GetParam().w, GetParam().h);
}

TEST_P(DrawerScreenshot, GivingChange) {
    Owe(1, 1548, 452, 2000, "Change：");
    for (const char* key : {"100", "100", "100", "100", "25", "25"}) h->Do(std::string("tap drawer:") + key);
    h->Run(0.5);
    ExpectLooksLike(h->world(), Name("change"), GetParam().w, GetParam().h);
}

INSTANTIATE_TEST_SUITE_P(Shapes, DrawerScreenshot,
                         ::testing::Values(DrawerShot{1080, 1920, "English", "en"}, DrawerShot{1440, 1080, "English", "en"},
                                           DrawerShot{1080, 1920, "Arabic", "ar"}, DrawerShot{1440, 1080, "Arabic", "ar"}));

}  // namespace
