// The guest cycle: the first guest's street walk, the day strip, the kinds of guest and what each
// puts on the counter, refusals and the walk out that brings the next guest.
#include "encounter/CounterFixture.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "cash/Money.h"
#include "data/AmountText.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "scene/Glyphs.h"

namespace {

// Drives the counter through the test harness and checks its state after timed steps. Two tests
// play whole walks: they press a label, then advance the clock to the middle and just past the end
// of each three-second walk. The other two skip the walks and call Day or Item directly on a table
// of inputs. The rows of a table share one counter, one set of prefs and the Money singleton, so
// each row has to set or clear whatever the row before it could have left.
class GuestCycle : public CounterTest {};

TEST_F(GuestCycle, StreetWalkBringsTheFirstGuestToTheCounter) {
    // Reading the sounds also empties the list, so the check after the press hears only what the
    // press caused.
    Sounds();
    h.Do("press-label open_shop");
    EXPECT_TRUE(Has(Sounds(), "Sound/start"));
    EXPECT_FALSE(Shown(mb().begin));
    EXPECT_FALSE(Shown(hb().sign));
    qm::GameObject* street = mb().guestBack.get();
    ASSERT_TRUE(street);
    EXPECT_EQ(street->transform().parent(), hb().home.get());
    // The side is not fixed: num 1 means a start at 8 with the figure mirrored, any other value a
    // start at -8. The expectations follow num instead of forcing it.
    const float from = mb().num == 1 ? 8.0f : -8.0f;
    EXPECT_NEAR(street->transform().position().x, from, 0.2f);
    EXPECT_FLOAT_EQ(street->transform().position().y, -5.0f);
    EXPECT_EQ(street->transform().IsMirrored(), mb().num == 1);
    h.Run(1.5);
    EXPECT_NEAR(street->transform().position().x, from / 2, 0.2f);  // linear
    EXPECT_EQ(mm().dayNumber, 0);                                   // nothing counted until it arrives
    // Together with the 1.5 s above this makes 3.05 s, just past the three-second walk, so the
    // arrival has been handled by the time of the checks.
    h.Run(1.55);

    // Arrival swaps figures: the street one is gone, and a separate one stands under the counter's
    // own screen.
    EXPECT_FALSE(mb().guestBack);
    qm::GameObject* g = mb().guestPositive.get();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->transform().parent(), hb().main.get());
    EXPECT_NEAR(g->transform().position().x, -1.5f, 1e-4);
    EXPECT_NEAR(g->transform().position().y, dis(), 1e-4);
    EXPECT_TRUE(Shown(hb().main));
    EXPECT_FALSE(Shown(hb().home));
    EXPECT_TRUE(Shown(hb().sign));
    EXPECT_TRUE(Shown(mm().day));
    EXPECT_EQ(Prefs::GetInt("Level"), 1);
    EXPECT_EQ(TriggerOf(mb().animator), "idle");
    EXPECT_FALSE(hb().isDie);
    EXPECT_EQ(mm().num->text, "");
    EXPECT_EQ(mm().total->text, "");
}

TEST_F(GuestCycle, DayStripCountsFiveGuestsADay) {
    struct Case {
        int levelBefore, language;
        int guest, day;
        const char* caption;
    };
    // Day raises Level first, so with the level before the call the guest is level % 5 + 1 and the
    // day level / 5 + 1. From 4 that is guest 5 of day 1, from 5 guest 1 of day 2, and from 13
    // guest 4 of day 3.
    const Case cases[] = {
        {0, 1, 1, 1, "1day"},
        {4, 0, 5, 1, "第1天"},
        {5, 2, 1, 2, "2يوم"},
        {13, 1, 4, 3, "3day"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelBefore);
        Prefs::SetInt("Level", c.levelBefore);
        SetLanguage(c.language);
        mm().Day();
        EXPECT_EQ(Prefs::GetInt("Level"), c.levelBefore + 1);
        EXPECT_EQ(mm().differenceNum, c.guest);
        EXPECT_EQ(mm().dayNumber, c.day);
        EXPECT_EQ(mm().dayNum->text, c.caption);
        ASSERT_EQ(mm().dayImg.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            const qm::Image& cell = *mm().dayImg[static_cast<size_t>(i)];
            // Sprite 1 marks the present guest, 0 those already served and 2 those to come. For
            // guest 4 the strip reads 0, 0, 0, 1, 2.
            const int want = i + 1 == c.guest ? 1 : (i + 1 < c.guest ? 0 : 2);
            EXPECT_EQ(cell.sprite, dm().day[static_cast<size_t>(want)]) << "cell " << i;
            EXPECT_EQ(cell.size,
                      (qm::Vec2{static_cast<float>(cell.sprite->width), static_cast<float>(cell.sprite->height)}));
        }
    }
    // A language the game does not speak leaves the caption as it was.
    SetLanguage(7);
    // Level goes from 14 to 15, the fifth guest of day 3: the count moves on even when no caption
    // is written.
    mm().Day();
    EXPECT_EQ(mm().dayNum->text, "3day");
    EXPECT_EQ(mm().differenceNum, 5);
}

TEST_F(GuestCycle, EachKindLaysOutItsOwnCounter) {
    using K = GuestKind;
    struct Case {
        const char* kind;
        int figure, draw;               // the draws at the edges of the rules' bands
        std::optional<GuestKind> item;  // none: unchanged
        int dumped;                     // MainBtn.item in the dump
        std::vector<int> groups;
        int bubble;
        int panel;  // 0 shop sign, 1 seller's panel, 2 thief's panel
        bool itemOnCounter;
    };
    // For a boy or girl the draw decides: 14 still gives the special offer, 15 and 44 a buyer, 45
    // a seller. For the thief and the robber the figure decides, so their draw of 0 does not lead
    // to a special offer.
    const Case cases[] = {
        {"special offer", kBoy, 14, K::SpecialOffer, 0, {0}, 0, 0, false},
        {"buyer", kGirl, 15, K::Buyer, 1, {3}, 3, 0, false},
        {"buyer", kBoy, 44, K::Buyer, 1, {3}, 3, 0, false},
        {"seller", kGirl, 45, K::SellerOrThief, 2, {3}, 2, 1, true},
        {"thief", kThief, 0, K::SellerOrThief, 2, {2, 3}, 2, 2, true},
        {"robber", kRobber, 0, std::nullopt, 9, {1}, 1, 0, false},
    };
    ArriveAs(kBoy);
    mb().article->world().Destroy(mb().article.get());  // the seller's item: each case starts clear
    mb().article = {};
    Prefs::SetInt("RobberNum", 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.draw));
        // Item tells the figures apart by tag, so one guest object can play all six rows.
        mb().guestPositive->tag = Glyphs::GuestTag(c.figure);
        // A value none of the rows expects Item to assign. The robber row can thus show that the
        // field was left alone, and the dump then prints 9.
        const auto before = static_cast<GuestKind>(9);
        mb().item = before;
        mb().nextKindDraw = c.draw;
        mb().Item();
        EXPECT_EQ(mb().item, c.item.value_or(before));
        EXPECT_EQ(nlohmann::json::parse(h.Dump())["fields"]["MainBtn.item"], c.dumped);
        if (c.figure != kThief && c.figure != kRobber) {
            EXPECT_EQ(mb().randomNum, c.draw);
        }
        EXPECT_EQ(ShownIndices(mm().btn), c.groups);
        EXPECT_EQ(ShownIndices(mm().head), std::vector<int>{c.bubble});
        EXPECT_EQ(Shown(mb().shopName), c.panel == 0);
        EXPECT_EQ(Shown(mb().sell), c.panel == 1);
        EXPECT_EQ(Shown(mb().sharp), c.panel == 2);
        // A reference may still be set while its object is already destroyed, so both conditions
        // are needed to say that an item lies there.
        EXPECT_EQ(static_cast<bool>(mb().article) && !mb().article->isDestroyed(), c.itemOnCounter);
        if (c.itemOnCounter) {
            // The item lies where its template says, above the counter line.
            const qm::GameObject* tpl = dm().article[static_cast<size_t>(mb().articleNum)].get();
            EXPECT_NEAR(mb().article->transform().position().y, dis() + tpl->transform().localPosition().y, 1e-4);
            // Layer 8 on the template is what marks an item as big.
            EXPECT_EQ(hb().size, tpl->layer == 8 ? Size::Big : Size::Small);
            EXPECT_TRUE(Shown(mm().discount));
            EXPECT_EQ(mm().thievesText->text, PlainDollar(Money::Instance->finallyMoney));
            // The asking price is drawn from the whole price list and not tied to this item's
            // index, so only membership can be checked.
            EXPECT_NE(std::find(dm().giveMoney.begin(), dm().giveMoney.end(), Money::Instance->finallyMoney),
                      dm().giveMoney.end());
            EXPECT_EQ(mb().sellTitle->text, "<color=#" + dm().color[static_cast<size_t>(mb().articleNum)] + ">" +
                                                dm().itemName[static_cast<size_t>(mb().articleNum)] + "</color>");
            mb().article->world().Destroy(mb().article.get());
            mb().article = {};
        }
        if (c.item == K::Buyer) {
            const size_t a = static_cast<size_t>(mb().articleNum);
            EXPECT_EQ(mm().buyText->text, "I want to buy<color=#FF544A> " +
                                              dm().type[static_cast<size_t>(mb().typeNum)] + "</color>\r\n" +
                                              PlainDollar(dm().giveMoney[a]));
            EXPECT_EQ(Money::Instance->finallyMoney, dm().giveMoney[a]);
            // Amounts are in cents. The buyer hands over the price plus 1 to 50 cents, so a price
            // of 2689 is paid with 2690 to 2739 and some change is always due.
            const int32_t change = Money::Instance->money - Money::Instance->finallyMoney;
            EXPECT_GE(change, 1);
            EXPECT_LE(change, 50);
            EXPECT_EQ(mm().article->sprite, dm().articleImg[static_cast<size_t>(mb().typeNum)]);
            EXPECT_TRUE(Shown(mm().dou));
        }
        if (c.figure == kRobber) {
            EXPECT_EQ(Prefs::GetInt("Robber"), 1);
            EXPECT_EQ(mm().robberText->text, "Give me<color=#FF544A>\r\n350！</color>");
        }
        h.Frame();
    }
    // A guest who arrives while the warehouse is open gets no buttons until the player is back.
    hb().mode = Mode::Warehouse;
    // The last row left the robber's tag on the guest, and that would override the draw for a
    // buyer.
    mb().guestPositive->tag = "boy";
    NextGuestIs(GuestKind::Buyer);
    mb().Item();
    EXPECT_TRUE(ShownIndices(mm().btn).empty());
    EXPECT_EQ(ShownIndices(mm().head), std::vector<int>{3});
}

TEST_F(GuestCycle, RefusalWalksTheGuestOutAndBringsTheNext) {
    ArriveAs(kGirl, GuestKind::SellerOrThief);
    // These references outlive the walk on purpose: they turn empty once the objects are
    // destroyed, which is how the test sees the guest and the item go.
    qm::Ref<qm::GameObject> first = mb().guestPositive;
    qm::Ref<qm::GameObject> item = mb().article;
    ASSERT_TRUE(item);
    // Noted now because num is read afresh for the next guest further down.
    const int side = mb().num;
    Sounds();
    h.Do("press-label refuse");
    auto heard = Sounds();
    EXPECT_TRUE(Has(heard, "Sound/click"));
    EXPECT_TRUE(Has(heard, "Sound/sadGirl"));
    EXPECT_TRUE(hb().isDie);
    EXPECT_TRUE(ShownIndices(mm().btn).empty());
    EXPECT_TRUE(ShownIndices(mm().head).empty());
    EXPECT_EQ(TriggerOf(mb().animator), "sad");
    // The buttons are hidden by now, so the operation is called by name instead of through a
    // label.
    qm::Engine::Get().world->registry().FindOperation(
        "MainBtn.Refuse")();  // a second refusal of the same guest does nothing
    EXPECT_TRUE(Sounds().empty());

    h.Run(2.0);
    EXPECT_EQ(TriggerOf(mb().animator), "walk");
    EXPECT_FALSE(item);
    EXPECT_TRUE(Shown(mb().shopName));
    EXPECT_FALSE(Shown(mb().sell));
    h.Run(1.5);
    // Halfway from -1.5 to the edge: (-1.5 + 8) / 2 = 3.25 on one side, (-1.5 - 8) / 2 = -4.75 on
    // the other.
    EXPECT_NEAR(first->transform().position().x, side == 1 ? 3.25f : -4.75f, 0.2f);
    h.Run(1.55);
    EXPECT_FALSE(first);
    // The level counts arrivals, not departures, so it stays at 1 until the next guest comes in.
    EXPECT_EQ(Prefs::GetInt("Level"), 1);
    EXPECT_FALSE(Shown(mm().daily));

    h.Run(2.0);
    EXPECT_EQ(Prefs::GetInt("Level"), 2);
    EXPECT_TRUE(Has(Sounds(), "Sound/start"));
    qm::GameObject* next = mb().guestPositive.get();
    ASSERT_TRUE(next);
    // The signs are the reverse of the street walk: here num 1 enters from the left, at -8.
    const float enter = mb().num == 1 ? -8.0f : 8.0f;
    EXPECT_NEAR(next->transform().position().x, enter, 0.3f);
    EXPECT_EQ(next->transform().IsMirrored(), mb().num == 1);
    h.Run(3.05);
    EXPECT_NEAR(next->transform().position().x, -1.5f, 1e-4);
    EXPECT_EQ(TriggerOf(mb().animator), "idle");
    EXPECT_EQ(FiguresOnCounter(), 1);
}

}  // namespace
