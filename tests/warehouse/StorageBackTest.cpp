// Storage's Back button has one place on each screen shape, whatever the item card does: the card,
// on a shelf item or a floor item, keeps clear of it and of the top bar, and the button stays
// uncovered and takes the player home.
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

// Opens storage on several screen shapes and compares rectangles to see that the Back button stays
// put while item cards open and close. The button's touch area is measured once, before a card is
// shown, and serves as the reference for the later checks. Each card's picture is then tested
// against that area and against the balance plate. The run ends by pressing Back with a card still
// open, which has to lead home.
struct Box {
    float x0, y0, x1, y1;
    // The comparisons are strict, so boxes that only share an edge do not overlap: 0..10 and
    // 10..20 fail at 10 < 10.
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    // Exact equality, with no tolerance: a button that shifts by a fraction of a pixel counts as
    // moved.
    bool operator==(const Box& o) const { return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1; }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "[" << b.x0 << ".." << b.x1 << " x " << b.y0 << ".." << b.y1 << "]";
}

// Measures the area that reacts to a finger. The object must carry a UIElement, since the result
// of GetComponent is used unchecked.
Box TouchOf(qm::GameObject* g) {
    Box b{};
    g->GetComponent<qm::UIElement>()->TouchRect(b.x0, b.y0, b.x1, b.y1);
    return b;
}

// Takes CanvasRect instead of TouchRect, because for the card it is the space it covers that
// matters.
Box PictureOf(qm::GameObject* g) {
    Box b{};
    g->GetComponent<qm::UIElement>()->CanvasRect(b.x0, b.y0, b.x1, b.y1);
    return b;
}

struct Shape {
    int w, h;
    const char* language;
};

class StorageBack : public ::testing::TestWithParam<Shape> {};

TEST_P(StorageBack, KeepsItsPlaceWhateverTheCardDoes) {
    Harness::Setup s;
    s.screenW = GetParam().w;
    s.screenH = GetParam().h;
    s.language = GetParam().language;
    Harness h(s);
    h.Boot();
    AddSmallItem(Save::Instance->gameData, 0);
    GameData& gd = Save::Instance->gameData;
    // The big-item lists run in parallel, one entry per item in each, so all six grow together. A
    // list left short would put the entries of later items out of step.
    gd.bigObjects.push_back(19);
    gd.bigType.push_back(Catalogue::TypeOfItem(19));
    gd.bigPrice.push_back(3000);
    gd.bigIncome.push_back(2000);
    gd.isBigRepair.push_back(false);
    gd.isBig.push_back(false);

    qm::GameObject* back = WarehouseBtn::Instance->backHome.get();
    qm::GameObject* card = MainManager::Instance->information.get();
    qm::GameObject* balance = h.world().FindByName("CoinPlate");
    qm::GameObject* gift = HomeBtn::Instance->sign.get();
    ASSERT_TRUE(balance && gift);
    h.Do("press-label warehouse");
    ASSERT_TRUE(h.RunUntil([&] { return back->activeInHierarchy(); }, 5));
    h.Frame();
    // Taken after the extra frame and with no card open; every later position of the button is
    // compared with this one.
    const Box place = TouchOf(back);
    EXPECT_FALSE(place.Overlaps(TouchOf(balance)));

    {
        for (const char* item : {"small:1", "big:1"}) {
            SCOPED_TRACE(item);
            h.Do(std::string("tap ") + item);
            ASSERT_TRUE(h.RunUntil([&] { return card->activeInHierarchy(); }, 2));
            h.Frame();
            const Box pic = PictureOf(card);
            EXPECT_EQ(TouchOf(back), place);
            EXPECT_FALSE(pic.Overlaps(place)) << "the card " << pic << " covers Back " << place;
            EXPECT_FALSE(pic.Overlaps(TouchOf(balance))) << "the card " << pic << " covers the balance";
            h.Do("press-label close");
            h.Frame();
            ASSERT_FALSE(card->activeInHierarchy());
            // Checked again after closing, so a button that moves only when the card goes away is
            // caught too.
            EXPECT_EQ(TouchOf(back), place);
        }
    }
    EXPECT_FALSE(gift->activeInHierarchy()) << "storage shows the daily gift";
    // With the card open the button is uncovered and takes the player home.
    h.Do("tap small:1");
    ASSERT_TRUE(h.RunUntil([&] { return card->activeInHierarchy(); }, 2));
    h.Do("press-label wh_back");
    EXPECT_TRUE(HomeBtn::Instance->home->activeSelf());
    EXPECT_FALSE(back->activeInHierarchy());
}

// The shapes run from 3:4 and landscape 4:3 to the tall 9:20, with the language varied among them.
INSTANTIATE_TEST_SUITE_P(Shapes, StorageBack,
                         ::testing::Values(Shape{1080, 1440, "English"}, Shape{1440, 1080, "Arabic"},
                                           Shape{1080, 1920, "English"}, Shape{1080, 2340, "Arabic"},
                                           Shape{1080, 2400, "Chinese"}));

}  // namespace
