// The simulated ad's view: its texts in each language, a close button a thumb can hit, the countdown.
#include "ads/AdsFixture.h"
#include "platform/Text.h"

struct Shape {
    const char* language;
    int w, h;
};

class AdView : public AdsTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(AdView, EveryTextIsFilledAndTheCloseButtonIsAFullTouchTarget) {
    const Shape& shape = GetParam();
    Start(nullptr, shape.language, shape.w, shape.h);
    Boot();
    ASSERT_TRUE(WaitLoaded());
    Request(AdType::AddCoin);
    qm::ads::AdView* v = net().showing();
    ASSERT_NE(v, nullptr);
    std::vector<qm::Text*> texts;
    v->gameObject()->GetComponentsInChildren(texts, true);
    ASSERT_GE(texts.size(), 6u);
    for (qm::Text* t : texts) {
        if (t == v->seconds.get() || !t->gameObject()->activeSelf()) continue;
        EXPECT_FALSE(t->text.empty()) << t->gameObject()->name;
        EXPECT_GE(t->fontSize, 40) << t->gameObject()->name;
    }
    EXPECT_EQ(v->seconds->text, "5");
    const std::string close = v->closeButton->gameObject()->transform().GetChild(1)->GetComponent<qm::Text>()->text;
    const std::string expected = std::string(shape.language) == "Chinese"  ? "关闭"
                                 : std::string(shape.language) == "Arabic" ? "إغلاق"
                                                                           : "Close";
    EXPECT_EQ(close, expected);
    float x0, y0, x1, y1;
    v->closeButton->gameObject()->GetComponent<qm::Image>()->CanvasRect(x0, y0, x1, y1);
    EXPECT_GE(x1 - x0, 144);
    EXPECT_GE(y1 - y0, 144);
    EXPECT_GE(x0, -540);
    EXPECT_LE(x1, 540);
    // Everything on the visible canvas, the card between the top row and the countdown.
    const float half = h->world().input().CanvasHalfHeight();
    EXPECT_LE(y1, half);
    const float closeBottom = y0;
    qm::GameObject* card = v->gameObject()->transform().Find("Card");
    ASSERT_NE(card, nullptr);
    card->GetComponent<qm::Image>()->CanvasRect(x0, y0, x1, y1);
    EXPECT_LT(y1, closeBottom);
    float r0, s0, r1, s1;
    v->seconds->gameObject()->transform().parentTransform()->gameObject()->GetComponent<qm::Image>()->CanvasRect(
        r0, s0, r1, s1);
    EXPECT_GT(y0, s1);
    v->playingHint->GetComponent<qm::Text>()->CanvasRect(r0, s0, r1, s1);
    EXPECT_GE(s0, -half);
    // The countdown: whole seconds left, the ring's lit share shrinking, then the watched line.
    h->Run(2.5);
    EXPECT_EQ(v->seconds->text, "3");
    int lit = 0;
    for (auto& t : v->ticks) lit += t->color == v->tickLit;
    EXPECT_NEAR(lit, 30, 1);  // half the ring, give or take the frame it appeared in
    EXPECT_TRUE(v->playingHint->activeSelf());
    h->Run(2.6);
    EXPECT_TRUE(v->complete());
    EXPECT_EQ(v->seconds->text, "");
    EXPECT_FALSE(v->playingHint->activeSelf());
    EXPECT_TRUE(v->watchedHint->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Shapes, AdView,
                         ::testing::Values(Shape{"Chinese", 1080, 1440}, Shape{"English", 1080, 2400},
                                           Shape{"Arabic", 1080, 1920}, Shape{"English", 1440, 1080}));
