// Storage's Back button on screens where the item card, held at its height, reaches the bottom
// corner: it moves to the top right while the card is open, stays reachable there, and goes back
// to its corner once the card closes. Where the card leaves room it never moves.
#include <gtest/gtest.h>

#include "data/Save.h"
#include "home/HomeBtn.h"
#include "platform/GameObject.h"
#include "platform/UIElement.h"
#include "shell/MainManager.h"
#include "support/Harness.h"
#include "support/StockEntry.h"
#include "warehouse/WarehouseBtn.h"

namespace {

struct Box {
    float x0, y0, x1, y1;
    float cx() const { return (x0 + x1) / 2; }
    float cy() const { return (y0 + y1) / 2; }
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box TouchOf(qm::GameObject* g) {
    Box b{};
    g->GetComponent<qm::UIElement>()->TouchRect(b.x0, b.y0, b.x1, b.y1);
    return b;
}

Box PictureOf(qm::GameObject* g) {
    Box b{};
    g->GetComponent<qm::UIElement>()->CanvasRect(b.x0, b.y0, b.x1, b.y1);
    return b;
}

struct Shape {
    int w, h;
    const char* language;
    bool stepsAside;
};

class BackStepsAside : public ::testing::TestWithParam<Shape> {};

TEST_P(BackStepsAside, WhileTheCardIsOpenAndComesBackAfter) {
    Harness::Setup s;
    s.screenW = GetParam().w;
    s.screenH = GetParam().h;
    s.language = GetParam().language;
    Harness h(s);
    h.Boot();
    AddSmallItem(Save::Instance->gameData, 0);

    qm::GameObject* back = WarehouseBtn::Instance->backHome.get();
    qm::GameObject* card = MainManager::Instance->information.get();
    h.Do("press-label warehouse");
    ASSERT_TRUE(h.RunUntil([&] { return back->activeInHierarchy(); }, 5));
    h.Frame();
    const Box home = TouchOf(back);
    EXPECT_LT(home.cx(), 0);
    EXPECT_LT(home.cy(), 0);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "closing the card" : "leaving with the card open");
        h.Do("tap small:1");
        ASSERT_TRUE(h.RunUntil([&] { return card->activeInHierarchy(); }, 2));
        h.Frame();
        const Box now = TouchOf(back);
        EXPECT_FALSE(now.Overlaps(PictureOf(card)));
        if (GetParam().stepsAside) {
            EXPECT_GT(now.cx(), 0);
            EXPECT_GT(now.cy(), 0);
        } else {
            EXPECT_FLOAT_EQ(now.cx(), home.cx());
            EXPECT_FLOAT_EQ(now.cy(), home.cy());
        }
        if (round == 1) break;
        h.Do("press-label close");
        h.Frame();
        ASSERT_FALSE(card->activeInHierarchy());
        EXPECT_FLOAT_EQ(TouchOf(back).cx(), home.cx());
        EXPECT_FLOAT_EQ(TouchOf(back).cy(), home.cy());
    }
    // Wherever it stands, the button is uncovered and takes the player home.
    h.Do("press-label wh_back");
    EXPECT_TRUE(HomeBtn::Instance->home->activeSelf());
    EXPECT_FALSE(back->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Shapes, BackStepsAside,
                         ::testing::Values(Shape{1080, 1440, "English", true}, Shape{1440, 1080, "Arabic", true},
                                           Shape{1080, 1920, "English", false}, Shape{1080, 2400, "Chinese", false}));

}  // namespace
