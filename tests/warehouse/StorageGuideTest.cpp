// The arrows at storage's edges point to the rooms and the sign out of view, and an empty storage
// says where bought items go, in the rooms but not at the sign, where there are no places.
#include "warehouse/StorageGuide.h"

#include <array>
#include <string>

#include "platform/Button.h"

#include "warehouse/WarehouseFixture.h"

namespace {

class StorageGuideTest : public WarehouseTest {
protected:
    StorageGuide& guide() { return *h.world().FindByName("Guide")->GetComponent<StorageGuide>(); }
    // Left arrow, right arrow, empty-storage line.
    std::array<bool, 3> Shown() {
        return {guide().left->activeSelf(), guide().right->activeSelf(), guide().emptyHint->activeSelf()};
    }
    void Swipe(bool onwards) {
        h.Do(onwards ? "swipe 0.67 0.5 0.33 0.5" : "swipe 0.33 0.5 0.67 0.5");
        h.Frame();  // the release is taken in the next frame
        ASSERT_TRUE(h.RunUntil(GameStates::RowAtRest(), 0.4));
    }
};

TEST_F(StorageGuideTest, ArrowsPointToWhatLiesOffScreenAndTheEmptyLineStaysInTheRooms) {
    Prefs::SetInt("WarehouseCount", 3);  // two rooms and the sign
    Show();
    h.Frame();
    EXPECT_EQ(Shown(), (std::array<bool, 3>{false, true, true}));
    Swipe(true);
    ASSERT_FLOAT_EQ(RootX(), -10.8f);
    EXPECT_EQ(Shown(), (std::array<bool, 3>{true, true, true}));
    Swipe(true);
    ASSERT_FLOAT_EQ(RootX(), -21.6f);
    EXPECT_EQ(Shown(), (std::array<bool, 3>{true, false, false}));
    // One item in stock: no line anywhere.
    AddSmall(0);
    Swipe(false);
    EXPECT_EQ(Shown(), (std::array<bool, 3>{true, true, false}));
    // Leaving storage takes the guide with it.
    root().SetActive(false);
    h.Frame();
    EXPECT_EQ(Shown(), (std::array<bool, 3>{false, false, false}));
}

// The arrows are buttons: held they look pressed, and a tap slides the row one stop, as a swipe
// does, in the same time and to the same place; where there is nothing further, there is no arrow.
TEST_F(StorageGuideTest, ArrowTapSlidesTheRowOneStopLikeASwipe) {
    Prefs::SetInt("WarehouseCount", 3);
    Show();
    h.Frame();
    qm::Button& next = *guide().right->GetComponent<qm::Button>();
    const qm::Vec3 c = next.gameObject()->transform().position();
    const qm::Vec2 at = input().CanvasToScreen({c.x, c.y});
    h.Do("down " + std::to_string(at.x) + " " + std::to_string(at.y));
    h.Frame();
    EXPECT_TRUE(next.pressed());
    EXPECT_FLOAT_EQ(RootX(), 0.0f);  // held, not yet tapped
    h.Do("up " + std::to_string(at.x) + " " + std::to_string(at.y));
    h.Frame();
    h.Frame();
    EXPECT_FALSE(next.pressed());
    EXPECT_LT(RootX(), 0.0f);  // slides, no jump
    EXPECT_GT(RootX(), -10.8f);
    ASSERT_TRUE(h.RunUntil(GameStates::RowAtRest(), 0.25));
    EXPECT_FLOAT_EQ(RootX(), -10.8f);

    h.Do("press-label next_room");
    ASSERT_TRUE(h.RunUntil(GameStates::RowAtRest(), 0.25));
    EXPECT_FLOAT_EQ(RootX(), -21.6f);
    h.Frame();
    EXPECT_FALSE(h.Try("press-label next_room"));  // at the sign
    h.Do("press-label previous_room");
    ASSERT_TRUE(h.RunUntil(GameStates::RowAtRest(), 0.25));
    EXPECT_FLOAT_EQ(RootX(), -10.8f);
    // Two quick taps: two stops.
    h.Do("press-label previous_room");
    h.Frame();
    h.Do("press-label next_room");
    ASSERT_TRUE(h.RunUntil(GameStates::RowAtRest(), 0.25));
    EXPECT_FLOAT_EQ(RootX(), -10.8f);
    Swipe(true);
    EXPECT_FLOAT_EQ(RootX(), -21.6f);
}

}  // namespace
