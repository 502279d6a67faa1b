// The decoration button between guests: inert and greyed while the next guest walks in, and a
// purchase short of money opens the coin offer saying what the money is for, in the player's
// language; the coin offer opened by its own button says nothing of the kind.
#include "cash/Money.h"
#include "data/AmountText.h"
#include "home/MetaFixture.h"
#include "platform/Button.h"
#include "platform/UIElement.h"
#include "shell/InertWhile.h"
#include "support/NextGuest.h"

namespace {

struct Lang {
    const char* name;
    const char* decoration;  // the line a $50 balance gets for the first piece
};

class CoinOfferNeed : public MetaTest, public ::testing::WithParamInterface<Lang> {
protected:
    static Harness::Setup In(const char* language) {
        Harness::Setup s;
        s.language = language;
        return s;
    }
    CoinOfferNeed() : MetaTest(In(GetParam().name)) {}
    void SetUp() override { h.Boot(); }
    bool OfferOpen() { return Shown(mm().watchAd); }
    std::string NeedLine() {
        qm::Text* t = hb().needText.get();
        return t && t->gameObject()->activeInHierarchy() ? t->text : "";
    }
};

TEST_P(CoinOfferNeed, TheDecorationButtonRestsWhileAGuestWalksInThenSaysWhatItCosts) {
    OpenCounter();
    ASSERT_TRUE(h.RunUntil(GameStates::GuestAtCounter()));
    qm::GameObject* deco = hb().decorationBtn.get();
    ASSERT_TRUE(Shown(hb().decorationBtn));
    qm::Image* plate = deco->GetComponent<qm::Image>();
    const qm::Color rest = plate->color;
    ASSERT_LT(Prefs::GetInt("Coin"), 12000);

    // The first guest is sent away: the next one walks in while the button stays shown.
    NextGuestIs(GuestKind::SellerOrThief);
    h.Do("press-label refuse");
    ASSERT_TRUE(h.RunUntil({"the next guest walking in", [this] { return mb().GuestWalkingIn(); }}, 10));
    h.Frame();
    ASSERT_TRUE(Shown(hb().decorationBtn));
    EXPECT_FALSE(deco->GetComponent<qm::Button>()->interactable);
    EXPECT_EQ(plate->color.a, InertWhile::Greyed(rest).a);
    EXPECT_LT(plate->color.a, rest.a);
    EXPECT_FALSE(h.Try("press-label decoration"));
    // A tap on it does nothing at all.
    h.Do("tap HomeBtn.decorationBtn");
    h.Run(0.5);
    EXPECT_FALSE(OfferOpen());
    EXPECT_EQ(Prefs::GetInt("Decoration"), 0);

    // At the counter it acts again and looks as before.
    ASSERT_TRUE(h.RunUntil(GameStates::GuestAtCounter()));
    h.Frame();
    EXPECT_TRUE(deco->GetComponent<qm::Button>()->interactable);
    EXPECT_EQ(plate->color.r, rest.r);
    EXPECT_EQ(plate->color.a, rest.a);
    EXPECT_EQ(TextOf(hb().decorationText), "120");
    h.Do("press-label decoration");
    ASSERT_TRUE(h.RunUntil(GameStates::PanelOpen("the coin offer", mm().watchAd, mm().watchAdOpenTween), 3));
    EXPECT_EQ(NeedLine(), GetParam().decoration);
    EXPECT_EQ(Prefs::GetInt("Decoration"), 0);

    // Opened by its own button, the offer has nothing to explain.
    h.Do("press-label close");
    ASSERT_TRUE(h.RunUntil(GameStates::PanelClosed("the coin offer", mm().watchAd), 3));
    h.Do("press-label coin_offer");
    ASSERT_TRUE(h.RunUntil(GameStates::PanelOpen("the coin offer", mm().watchAd, mm().watchAdOpenTween), 3));
    EXPECT_EQ(NeedLine(), "");
}

INSTANTIATE_TEST_SUITE_P(Languages, CoinOfferNeed,
                         ::testing::Values(Lang{"English", "You need $120 for this decoration"},
                                           Lang{"Chinese", "这件装饰需要 $120"},
                                           Lang{"Arabic", "تحتاج إلى $120 لهذه الزينة"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A seller's price or a room the balance cannot pay: the offer names the amount and what it is for.
TEST_F(MetaTest, TheCoinOfferSaysWhatASellersPriceOrARoomNeeds) {
    auto line = [this] {
        qm::Text* t = hb().needText.get();
        return t && t->gameObject()->activeInHierarchy() ? t->text : std::string("<hidden>");
    };
    h.Boot();
    OpenCounter();
    ASSERT_TRUE(h.RunUntil(GameStates::GuestAtCounter()));
    NextGuestIs(GuestKind::SellerOrThief);
    h.Do("press-label refuse");
    ASSERT_TRUE(h.RunUntil(GameStates::GuestAtCounter()));
    ASSERT_EQ(mb().item, GuestKind::SellerOrThief);
    Prefs::SetInt("Coin", 1);
    const int32_t price = Money::Instance->finallyMoney;
    ASSERT_GT(price, 1);
    h.Do("press-label deal");
    ASSERT_TRUE(h.RunUntil(GameStates::PanelOpen("the coin offer", mm().watchAd, mm().watchAdOpenTween), 3));
    EXPECT_EQ(line(), "You need $" + PlainDollar(price) + " to buy this item");
    h.Do("press-label close");
    ASSERT_TRUE(h.RunUntil(GameStates::PanelClosed("the coin offer", mm().watchAd), 3));

    h.Do("press-label warehouse");
    ASSERT_TRUE(h.RunUntil(GameStates::InWarehouse(), 5));
    hb().warehouse->transform().SetPosition({hb().posArray.back(), 0, 0});
    h.Frame();
    h.Do("press-label expansion");
    ASSERT_TRUE(h.RunUntil(GameStates::ExpansionOpen(), 3));
    h.Do("press-label wh_expand");
    ASSERT_TRUE(h.RunUntil(GameStates::PanelOpen("the coin offer", mm().watchAd, mm().watchAdOpenTween), 3));
    EXPECT_EQ(line(), "You need $500 for another room");
}

}  // namespace
