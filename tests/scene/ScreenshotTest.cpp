// What the player sees, compared with golden pictures (support/Golden.h).
#include <gtest/gtest.h>

#include "platform/Text.h"
#include "platform/World.h"
#include "scene/UiKit.h"
#include "support/Golden.h"
#include "support/Harness.h"

namespace {

constexpr int kW = 540, kH = 960;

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

}  // namespace
