// The counter's decoration button after a hand-over at the counter: back only while pieces remain.
#include "cash/Money.h"
#include "encounter/DealFixture.h"

namespace {

class HandOver : public DealTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HandOver, TheButtonComesBackOnlyWhilePiecesRemain) {
    const bool complete = GetParam();
    Prefs::SetInt("Decoration", complete ? static_cast<int32_t>(hb().decoration.size()) : 2);
    ArriveAs(kBoy, GuestKind::SellerOrThief);
    ASSERT_LE(Money::Instance->finallyMoney, dm().ReadCoinData());
    h.Do("press-label deal");
    ASSERT_TRUE(h.RunUntil(GameStates::HandOverOpen(), 2));
    EXPECT_FALSE(Shown(hb().decorationBtn));
    PayOut();
    ASSERT_TRUE(h.RunUntil(GameStates::DealSettled(), 2));
    EXPECT_EQ(Shown(hb().decorationBtn), !complete);
}

INSTANTIATE_TEST_SUITE_P(Sets, HandOver, ::testing::Bool());

}  // namespace
