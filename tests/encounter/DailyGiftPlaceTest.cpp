// The daily gift button has one place: wherever the game shows it (the home screen, the counter,
// the counter while money is counted, the counter again after a sale) it stands at the same spot,
// and a press there opens the calendar. Storage, however reached, does not show it.
#include <gtest/gtest.h>

#include <string>

#include "encounter/DealFixture.h"
#include "platform/UIElement.h"
#include "support/CanvasRect.h"

namespace {

class DailyGift : public DealTest {
protected:
    CanvasRects::Rect Place() {
        qm::GameObject* g = hb().sign.get();
        return CanvasRects::OfElement(h.world().input(), *g->GetComponent<qm::UIElement>(), false);
    }
    // Shown at `home`, and pressed by its caption it opens the calendar (closed again after).
    void ExpectAtItsPlace(const CanvasRects::Rect& home, const std::string& when) {
        SCOPED_TRACE(when);
        h.Frame();
        ASSERT_TRUE(Shown(hb().sign)) << "the daily gift button is not shown";
        EXPECT_EQ(CanvasRects::Str(Place()), CanvasRects::Str(home));
        h.Do("press-label sign_in");
        EXPECT_TRUE(h.RunUntil(GameStates::CalendarOpen(), 2));
        h.Do("press-label sign_in/close");
        EXPECT_TRUE(h.RunUntil(GameStates::CalendarClosed(), 2));
    }
};

TEST_F(DailyGift, StandsInOnePlaceThroughAPurchaseAndASale) {
    Funds();
    h.Frame();
    const CanvasRects::Rect home = Place();
    ExpectAtItsPlace(home, "home");
    ArriveAs(kBoy, GuestKind::SellerOrThief);
    ExpectAtItsPlace(home, "a seller at the counter");
    h.Do("press-label deal");
    ASSERT_TRUE(h.RunUntil(GameStates::HandOverOpen(), 3));
    h.Run(0.5);
    ExpectAtItsPlace(home, "paying the seller");
    PayOut();
    ASSERT_TRUE(h.RunUntil(GameStates::PurchaseCardUp(), 10));
    h.Frame();
    EXPECT_FALSE(Shown(hb().sign)) << "storage shows the daily gift after a purchase";
    NextGuestIs(GuestKind::Buyer);
    h.Do("press-label wh_back");
    ASSERT_TRUE(h.RunUntil(GameStates::GuestAtCounter(), 10));
    ExpectAtItsPlace(home, "the next guest, a buyer, at the counter");
    Stock(FirstOfType(mb().typeNum), 900, 500);
    h.Do("press-label deal");
    ASSERT_TRUE(h.RunUntil(SearchDone(), 3));
    EXPECT_FALSE(Shown(hb().sign)) << "storage shows the daily gift while serving a buyer";
    h.Do("press-label sell_to_buyer");
    ASSERT_TRUE(h.RunUntil(GameStates::SellOutOpen(), 2));
    h.Do("press-label wh_sell");
    ASSERT_TRUE(h.RunUntil(GameStates::CashLanded(), 3));
    ExpectAtItsPlace(home, "the buyer's cash on the mat after the sale");
}

}  // namespace
