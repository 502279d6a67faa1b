// The simulated ad's view: its texts in each language, a close button a thumb can hit, the countdown.
#include "ads/AdsFixture.h"
#include "platform/Text.h"

class AdView : public AdsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AdView, EveryTextIsFilledAndTheCloseButtonIsAFullTouchTarget) {
    Start(nullptr, GetParam());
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
    const std::string expected = std::string(GetParam()) == "Chinese" ? "关闭" : std::string(GetParam()) == "Arabic" ? "إغلاق" : "Close";
    EXPECT_EQ(close, expected);
    float x0, y0, x1, y1;
    v->closeButton->gameObject()->GetComponent<qm::Image>()->CanvasRect(x0, y0, x1, y1);
    EXPECT_GE(x1 - x0, 144);
    EXPECT_GE(y1 - y0, 144);
    EXPECT_GE(x0, -540);
    EXPECT_LE(x1, 540);
    EXPECT_LE(y1, 960);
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

INSTANTIATE_TEST_SUITE_P(Languages, AdView, ::testing::Values("Chinese", "English", "Arabic"));
