// The counter's operations called at the wrong moment (during walks, twice in a row, after the
// encounter is decided) change nothing: one guest at a time, one step of the day per guest.
#include "encounter/CounterFixture.h"

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/World.h"

namespace {

class CounterRobustness : public CounterTest {
protected:
    // Every operation of the counter, straight through the registry, shown or not.
    void PressEverything() {
        for (const char* op : {"MainBtn.Begin", "MainBtn.Accept", "MainBtn.GiveMoney", "MainBtn.Refuse", "MainBtn.Left",
                               "MainBtn.Right", "MainBtn.CloseDaily"})
            qm::Engine::Get().world->registry().FindOperation(op)();
    }
    struct Snapshot {
        int32_t level, coin;
        bool die;
        int figures;
    };
    Snapshot Take() { return {Prefs::GetInt("Level"), dm().ReadCoinData(), hb().isDie, FiguresOnCounter()}; }
    void ExpectSame(const Snapshot& a) {
        Snapshot b = Take();
        EXPECT_EQ(a.level, b.level);
        EXPECT_EQ(a.coin, b.coin);
        EXPECT_EQ(a.die, b.die);
        EXPECT_EQ(a.figures, b.figures);
    }
};

TEST_F(CounterRobustness, OperationsOutOfTurnChangeNothing) {
    Prefs::SetInt("Coin", 1000000);
    h.Do("press-label open_shop");
    h.Run(1.0);
    Snapshot walking = Take();  // on the street: nobody at the counter yet
    PressEverything();
    ExpectSame(walking);
    EXPECT_FALSE(mb().guestPositive);
    ASSERT_TRUE(h.RunUntil(GameStates::GuestAtCounter(), 3));
    ASSERT_EQ(FiguresOnCounter(), 1);
    EXPECT_EQ(Prefs::GetInt("Level"), 1);

    // Sent away: whatever is pressed during the walk out, the next guest is the only one to come.
    const qm::Ref<qm::GameObject> first = mb().guestPositive;
    if (mb().guestPositive->CompareTag("Robber")) {
        h.Do("press-label pay");
    } else {
        h.Do("press-label refuse");
    }
    const int32_t coin = dm().ReadCoinData();
    for (int i = 0; i < 5; ++i) {
        PressEverything();
        h.Run(1.0);
    }
    EXPECT_EQ(dm().ReadCoinData(), coin);
    ASSERT_TRUE(h.RunUntil(GameStates::NextGuestOnCounter(first), 3));  // 2 s after the walk out
    EXPECT_EQ(Prefs::GetInt("Level"), 2);
    Snapshot comingIn = Take();
    PressEverything();
    ExpectSame(comingIn);
    ASSERT_TRUE(h.RunUntil(GameStates::GuestAtCounter(), 4));
    EXPECT_EQ(FiguresOnCounter(), 1);
    h.Run(10);
    EXPECT_EQ(Prefs::GetInt("Level"), 2);
}

TEST_F(CounterRobustness, ABuyersAcceptCountsOnce) {
    ArriveAs(kBoy, GuestKind::Buyer);
    Sounds();
    h.Do("press-label deal");
    qm::Engine::Get().world->registry().FindOperation("MainBtn.Accept")();
    ASSERT_TRUE(h.RunUntil(GameStates::InWarehouse(), 3));
    auto heard = Sounds();
    // One from the accept button, one from opening the warehouse; the second accept adds none.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Sound/click"), 2);
    EXPECT_TRUE(Shown(hb().warehouse));
}

}  // namespace
