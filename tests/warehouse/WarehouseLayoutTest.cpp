// Rooms built from the stock record: slot numbering, placing, refreshing, panning and snapping.
#include <cmath>

#include "warehouse/Bg.h"
#include "warehouse/WarehouseFixture.h"

namespace {

std::vector<std::string> Range(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(std::to_string(i));
    return out;
}

struct PlacingCase {
    int small, big, warehouseCount;
    std::vector<std::string> shelf, floor;
};

class Placing : public WarehouseTest, public ::testing::WithParamInterface<PlacingCase> {};

TEST_P(Placing, SlotNShowsStockItemNMinusOneWhileTheSlotExists) {
    const PlacingCase& c = GetParam();
    Prefs::SetInt("WarehouseCount", c.warehouseCount);
    for (int i = 0; i < c.small; ++i) AddSmall(i % 19);
    for (int i = 0; i < c.big; ++i) AddBig(19);
    Show();
    EXPECT_EQ(Filled(false), c.shelf);
    EXPECT_EQ(Filled(true), c.floor);
    // Each article is the slot's stock item: its name carries the catalogue index.
    for (size_t k = 0; k < c.shelf.size(); ++k)
        EXPECT_EQ(Article(false, static_cast<int>(k) + 1)->name, std::to_string(static_cast<int>(k) % 19) + "(Clone)");
    EXPECT_FALSE(AnyFrameShown());
    EXPECT_EQ(wb().count, c.small);
    EXPECT_EQ(wb().number, c.small / 8);
    EXPECT_EQ(wb().balance, c.small % 8);
    EXPECT_EQ(wb().count1, c.big);
}

INSTANTIATE_TEST_SUITE_P(Stock, Placing,
                         ::testing::Values(PlacingCase{0, 0, 2, {}, {}},           // empty stock
                                           PlacingCase{5, 0, 2, Range(1, 5), {}},  // room 1 only
                                           PlacingCase{13, 3, 3, Range(1, 13), Range(1, 3)},
                                           PlacingCase{17, 6, 3, Range(1, 16), Range(1, 6)},  // beyond capacity
                                           PlacingCase{8, 4, 2, Range(1, 8), Range(1, 4)}));

TEST_F(WarehouseTest, RoomsAreNumberedInRowOrderAndRegisterTheirFramesInSlotOrder) {
    Prefs::SetInt("WarehouseCount", 3);
    Show();
    ASSERT_EQ(root().transform().childCount(), 3);
    EXPECT_EQ(root().transform().GetChild(0), wb().expansion.get());
    EXPECT_FLOAT_EQ(root().transform().GetChild(2)->transform().localPosition().x, 10.8f);
    EXPECT_FLOAT_EQ(wb().expansion->transform().localPosition().x, 21.6f);
    EXPECT_EQ(hb().posArray, (std::vector<float>{0.0f, -10.8f, -21.6f}));
    ASSERT_EQ(mm().frame.size(), 16u);
    ASSERT_EQ(mm().bigFrame.size(), 8u);
    ASSERT_EQ(mm().put.size(), 2u);
    ASSERT_EQ(mb().bg.size(), 2u);
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(mm().frame[i]->transform().parent()->name, std::to_string(i + 1));
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(mm().bigFrame[i]->transform().parent()->name, std::to_string(i + 1));
    EXPECT_EQ(mm().put[1]->gameObject()->name, "small");
    // Showing again builds nothing more.
    root().SetActive(false);
    Show();
    EXPECT_EQ(root().transform().childCount(), 3);
    EXPECT_EQ(hb().posArray.size(), 3u);
}

TEST_F(WarehouseTest, RefreshRebuildsFromTheRecordAndNeverDoublesAnArticle) {
    Prefs::SetInt("WarehouseCount", 3);
    for (int i = 0; i < 10; ++i) AddSmall(i);
    AddSmall(11, 500, 400, true);
    AddBig(30);
    Show();
    stock().smallObjects[0] = 12;  // the record changed behind the view
    wb().UpdateW();
    h.Frame();
    hb().Warehouse();  // shown again while the old articles are still going
    wb().UpdateW();    // and refreshed twice in a row
    h.Run(0.5);
    EXPECT_EQ(Filled(false), Range(1, 11));
    EXPECT_EQ(Filled(true), Range(1, 1));
    for (auto& g : mm().put)
        for (auto& slot : g->gameObject()->transform().children()) EXPECT_LE(slot->transform().childCount(), 2);
    EXPECT_EQ(mb().bg[0]->obj.size(), 9u);  // eight on the shelf and one on the floor
    EXPECT_EQ(mb().bg[1]->obj.size(), 3u);
    EXPECT_EQ(Article(false, 1)->name, "12(Clone)");
    // A repaired item keeps its repaired look after every refresh.
    EXPECT_EQ(Article(false, 11)->GetComponent<qm::SpriteRenderer>()->sprite->name, "item/11_new");
    EXPECT_EQ(Article(false, 10)->GetComponent<qm::SpriteRenderer>()->sprite->name, "item/9_old");
}

// Releasing the pan snaps to the stop nearest x + x * sensitivity; a tie keeps the earlier stop.
struct SnapCase {
    float x, sensitivity, target;
};
class Snap : public WarehouseTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(Snap, ReleaseGlidesToTheNearestStop) {
    const SnapCase& c = GetParam();
    Prefs::SetInt("WarehouseCount", 4);
    Show();
    SpriteDrag::Instance->sensitivity = c.sensitivity;
    SetRootX(c.x);
    qm::Vec3 at{0, 7, 0};  // above the shelves, clear of every article and control
    Press(at);
    Release(at);
    EXPECT_EQ(SpriteDrag::Instance->target, c.target);
    h.Run(0.1);
    EXPECT_NEAR(RootX(), (c.x + c.target) / 2, 0.1f);  // linear, over 0.2 seconds
    h.Run(0.12);
    EXPECT_EQ(RootX(), c.target);
}

INSTANTIATE_TEST_SUITE_P(Stops, Snap,
                         ::testing::Values(SnapCase{0.0f, 0.1f, 0.0f}, SnapCase{-4.9f, 0.1f, 0.0f},
                                           SnapCase{-5.0f, 0.1f, -10.8f}, SnapCase{-5.4f, 0.0f, 0.0f},  // the tie
                                           SnapCase{-5.41f, 0.0f, -10.8f}, SnapCase{-30.0f, 0.1f, -32.4f},
                                           SnapCase{-40.0f, 0.1f, -32.4f}, SnapCase{3.0f, 0.1f, 0.0f}));

TEST_F(WarehouseTest, HeldPointerSlidesTheRowLikeAJoystickAndPinsAtBothEnds) {
    Show();  // one room and the sign: stops 0 and -10.8
    SetRootX(-5.0f);
    Press({0, 7, 0});
    MoveTo({-0.1f, 7, 0});  // a tenth of a unit left of where it went down
    h.Run(0.5);
    // `speed` units a second per unit of offset.
    const float speed = SpriteDrag::Instance->speed;
    EXPECT_NEAR(RootX(), -5.0f - speed * 0.1f * (0.5f + 1.0f / 60), 0.1f);
    h.Run(3);
    EXPECT_EQ(RootX(), -10.8f);  // pinned at -limit
    EXPECT_FLOAT_EQ(SpriteDrag::Instance->limit, 10.8f);
    Release({-1, 7, 0});
    h.Run(0.3);

    SetRootX(0);
    Press({0, 7, 0});
    MoveTo({2, 7, 0});
    h.Run(1);
    EXPECT_EQ(RootX(), 0.0f);  // pinned at 0
    Release({2, 7, 0});
}

TEST_F(WarehouseTest, OnlyAPanFasterThanAJitterClearsTheSelection) {
    AddSmall(3);
    Show();
    struct Case {
        float offset;
        bool keeps;
    };
    // The row's speed is `speed` per unit of offset; a jitter stays under 0.5. Every pan clears the
    // selection made since the last one.
    const float speed = SpriteDrag::Instance->speed;
    for (Case c : {Case{0.375f / speed, true}, Case{0.75f / speed, false}, Case{0.75f / speed, false}}) {
        SetRootX(0);
        h.Do("tap small:1");
        ASSERT_TRUE(CardShown());
        ASSERT_TRUE(mm().frame[0]->activeSelf());
        Press({0, 7, 0});
        MoveTo({-c.offset, 7, 0});
        h.Run(0.2);
        Release({-c.offset, 7, 0});
        EXPECT_EQ(CardShown(), c.keeps) << c.offset;
        EXPECT_EQ(mm().frame[0]->activeSelf(), c.keeps) << c.offset;
        h.Run(0.3);
    }
}

TEST_F(WarehouseTest, DraggingFromAnArticlePansAndDoesNotOpenItsCard) {
    AddSmall(3);
    Show();
    qm::Vec3 at = Article(false, 1)->transform().position();
    Press(at);
    MoveTo(at + qm::Vec3{-1, 0, 0});
    h.Run(0.3);
    Release(at + qm::Vec3{-1, 0, 0});
    EXPECT_LT(RootX(), -0.5f);
    EXPECT_FALSE(CardShown());
}

TEST_F(WarehouseTest, PanIsInertWhileServingABuyer) {
    Show();
    SetRootX(-3);
    mb().isBuy = true;
    Press({0, 7, 0});
    MoveTo({-1, 7, 0});
    h.Run(0.5);
    Release({-1, 7, 0});
    h.Run(0.3);
    EXPECT_EQ(RootX(), -3.0f);
    mb().isBuy = false;
    DataManager::Instance->isExist = true;
    Press({0, 7, 0});
    Release({0, 7, 0});
    h.Run(0.3);
    EXPECT_EQ(RootX(), -3.0f);
}

}  // namespace
