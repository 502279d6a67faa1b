// Days of guests played through the real input path with trips to the warehouse at random moments
// of every kind of deal. After each guest the balance, the drawer, the stock and the day's figures
// must have changed exactly as that guest's deal (and any quick sale made meanwhile) says, and no
// payment may be left behind.
#include "encounter/DealFixture.h"

#include <array>
#include <cmath>
#include <random>

#include "cash/Money.h"
#include "support/RewardedAd.h"

namespace {

// One family of the stock as the ledger keeps it: catalogue index, value, price paid.
struct Entry {
    int32_t item, value, paid;
    bool operator==(const Entry&) const = default;
};

struct Books {
    int32_t coin = 0, earn = 0, deficit = 0, income = 0;
    std::array<int32_t, Denominations::kCount> drawer{};
    std::vector<Entry> small, big;
    bool operator==(const Books&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Books& b) {
    o << "coin " << b.coin << " earn " << b.earn << " deficit " << b.deficit << " income " << b.income << " drawer";
    for (int32_t c : b.drawer) o << " " << c;
    o << " small";
    for (const Entry& e : b.small) o << " " << e.item << "/" << e.value << "/" << e.paid;
    o << " big";
    for (const Entry& e : b.big) o << " " << e.item << "/" << e.value << "/" << e.paid;
    return o;
}

// What the guest's deal is made of; nothing the player does in the warehouse may change it.
struct Terms {
    GuestKind item;
    int32_t articleNum, typeNum, testArrayNum, tagNum, price, cash;
    Size size;
    bool operator==(const Terms&) const = default;
};

class DealRandom : public DealTest {
protected:
    std::mt19937 rng{20261224};
    Books want;
    int kinds[6] = {};  // seller, thief, buyer, robber, special offer, summary
    int visits = 0, quickSales = 0, refusedStorage = 0;
    bool leftPurchaseCard = false;  // BackWarehouse was pressed since the last purchase

    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    double Delay(double most) { return std::uniform_real_distribution<double>(0, most)(rng); }

    static int Index(const std::string& key) {
        int i = -1;
        Denominations::IndexOf(key, i);
        return i;
    }
    Books Read() {
        Books b;
        b.coin = dm().ReadCoinData();
        b.earn = Prefs::GetInt("Earn");
        b.deficit = Prefs::GetInt("Deficit");
        b.income = Prefs::GetInt("Income");
        for (int i = 0; i < Denominations::kCount; ++i)
            b.drawer[static_cast<size_t>(i)] = dm().ReadMoneyNumData(Denominations::kKeys[static_cast<size_t>(i)]);
        for (size_t k = 0; k < stock().smallObjects.size(); ++k)
            b.small.push_back({stock().smallObjects[k], stock().smallPrice[k], stock().smallIncome[k]});
        for (size_t k = 0; k < stock().bigObjects.size(); ++k)
            b.big.push_back({stock().bigObjects[k], stock().bigPrice[k], stock().bigIncome[k]});
        return b;
    }
    Terms TermsNow() {
        return {mb().item,
                mb().articleNum,
                mb().typeNum,
                mb().testArrayNum,
                mb().tagNum,
                Money::Instance->finallyMoney,
                Money::Instance->money,
                hb().size};
    }
    // Between guests: the books agree and no payment is left over.
    void CheckBooks(const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(Read(), want);
        EXPECT_FALSE(Prefs::HasKey("Dib"));
        EXPECT_FALSE(Prefs::HasKey("Total"));
        EXPECT_FALSE(Prefs::HasKey("GivenOut"));
        want = Read();  // one slip is reported once
    }
    void PayIntoDrawer(int32_t cents) {
        for (int i = 0; i < Denominations::kCount; ++i) {
            const int32_t d = Denominations::kCents[static_cast<size_t>(i)];
            want.drawer[static_cast<size_t>(i)] += cents / d;
            cents %= d;
        }
    }
    // The robber's demand taken out of the drawer, largest pieces first, as far as the drawer goes.
    void DeductFromDrawer(double dollars) {
        for (int i = 0; i < Denominations::kCount && dollars > 0; ++i) {
            int32_t& n = want.drawer[static_cast<size_t>(i)];
            const double v = Denominations::kCents[static_cast<size_t>(i)] * 0.01;
            if (dollars >= v * n) {
                dollars -= v * n;
                n = 0;
            } else {
                const int32_t taken = static_cast<int32_t>(std::trunc(dollars / v));
                dollars -= v * taken;
                n -= taken;
            }
        }
    }

    bool GuestWaits() { return mb().deal.Open() && FiguresOnCounter() == 1; }
    bool SummaryUp() { return mm().isSettlement && Shown(mm().daily); }
    Harness::State NextGuestOrSummary() {
        return {"a guest waiting or the day's summary", [this] { return GuestWaits() || SummaryUp(); }};
    }

    // ---- the warehouse ----

    // Taps an article that stands in a slot, perhaps quick-sells it; the deal's terms stay as they are.
    void Browse() {
        // Only a guest that waits all along keeps its terms; one may also walk in meanwhile.
        const bool waiting = GuestWaits();
        const qm::GameObject* guest = mb().guestPositive.get();
        const Terms before = TermsNow();
        for (int round = 0; round < 2 && Chance(0.7); ++round) {
            const bool big = Chance(0.4);
            const size_t count = (big ? stock().bigObjects : stock().smallObjects).size();
            const size_t shown =
                std::min(count, static_cast<size_t>((WarehouseBtn::WarehouseCount() - 1) * (big ? 4 : 8)));
            if (shown == 0 || mm().sellOut->activeSelf()) continue;
            // The open card covers half the room: it is closed before another article is tapped.
            if (Shown(mm().information)) h.Do("press-label close");
            const int slot = Pick(static_cast<int>(shown)) + 1;
            if (!h.Try(std::string("tap ") + (big ? "big:" : "small:") + std::to_string(slot))) continue;
            EXPECT_EQ(wb().card.big, big);
            EXPECT_EQ(wb().card.stockIndex, slot - 1);
            if (Chance(0.4))
                QuickSale();
            else if (Chance(0.4))
                h.Do("press-label close");
        }
        if (waiting && GuestWaits() && mb().guestPositive.get() == guest) {
            EXPECT_EQ(TermsNow(), before) << "a look into the warehouse changed the guest's deal";
        }
    }
    // Sells what the card shows, at its value, into the drawer.
    void QuickSale() {
        if (!h.Try("press-label quick_sell")) return;
        // The panel sells what the card showed now, whatever the purchase card selects meanwhile.
        const CardSelection c = wb().card;
        ASSERT_TRUE(h.RunUntil(GameStates::SellOutOpen(), 2));
        if (Chance(0.25)) {
            h.Do("press-label close");
            ASSERT_TRUE(h.RunUntil(GameStates::SellOutClosed(), 2));
            return;
        }
        std::vector<Entry>& family = c.big ? want.big : want.small;
        ASSERT_LT(static_cast<size_t>(c.stockIndex), family.size());
        const int32_t value = family[static_cast<size_t>(c.stockIndex)].value;
        h.Do("press-label wh_sell");
        family.erase(family.begin() + c.stockIndex);
        want.coin += value;
        want.earn += value;
        want.income -= value;
        PayIntoDrawer(value);
        ++quickSales;
        ASSERT_TRUE(h.RunUntil(GameStates::SellOutClosed(), 2));
    }
    // The warehouse button, if it can be used now: a look around, then perhaps back at once.
    bool VisitStorage(bool stay) {
        if (!h.Try("press-label warehouse")) return false;
        ++visits;
        EXPECT_TRUE(h.RunUntil(
            [&] {
                return (Shown(wb().backMain) || Shown(wb().backWarehouse)) &&
                       !mm().cutscenes->gameObject()->activeSelf();
            },
            3));
        if (!SummaryUp()) Browse();
        if (!stay) BackToCounter();
        return true;
    }
    // Every way back leaves the counter as if the player had never left.
    void BackToCounter() {
        for (int guard = 0; guard < 400 && InWarehouse(); ++guard) {
            if (SummaryUp()) return;  // the day's close came up over the warehouse
            if (Shown(mm().expansion) && mm().expansion->transform().localScale().x > 0.99f) {
                h.Do("press-label close");
                ASSERT_TRUE(h.RunUntil(GameStates::ExpansionClosed(), 2));
            } else if (Shown(wb().backWarehouse) && h.Try("press-label wh_back")) {
                leftPurchaseCard = true;
            } else if (Shown(wb().backMain) && h.Try("press-label wh_back")) {
            } else {
                h.Run(0.1);
            }
        }
        ASSERT_FALSE(InWarehouse());
        EXPECT_EQ(hb().mode, Mode::Main);
        EXPECT_FALSE(Shown(wb().backMain));
        EXPECT_FALSE(Shown(wb().backWarehouse));
        if (GuestWaits() && !hb().isDie) {
            EXPECT_EQ(Groups(), GroupsOfGuest());
        }
    }
    // While money moves the warehouse and the guest's decision buttons are out of reach, even to a
    // stale press; the payment goes on untouched.
    void TryLeavingMidPayment() {
        if (!Chance(0.3)) return;
        const int32_t dib = dm().ReadDibData(), total = dm().ReadTotalData();
        EXPECT_FALSE(h.Try("press-label warehouse"));
        EXPECT_FALSE(h.Try("press-label refuse"));
        EXPECT_FALSE(h.Try("press-label deal"));
        if (Chance(0.5)) {
            qm::Engine::Get().world->registry().FindOperation("HomeBtn.OpenWarehouseMain")();
            qm::Engine::Get().world->registry().FindOperation("MainBtn.Refuse")();
            h.Run(1.6);
            EXPECT_FALSE(InWarehouse());
        }
        EXPECT_EQ(dm().ReadDibData(), dib);
        EXPECT_EQ(dm().ReadTotalData(), total);
        ++refusedStorage;
    }

    // ---- money at the counter ----

    void TakeIn() {
        for (int guard = 0; guard < 200; ++guard) {
            std::vector<std::string> ready;
            for (const std::string& key : Denominations::kKeys)
                if (Available("cash", key)) ready.push_back(key);
            if (ready.empty()) return;
            const std::string& key = ready[0];
            if (Chance(0.3))
                h.Do("drag cash:" + key + " drawer:" + key);
            else
                h.Do("tap cash:" + key);
            h.Run(0.25);
            ++want.drawer[static_cast<size_t>(Index(key))];
            TryLeavingMidPayment();
        }
    }
    void PayOutRandomly() {
        for (int guard = 0; guard < 400 && dm().ReadDibData() > 0; ++guard) {
            const int32_t owed = dm().ReadDibData();
            std::string key;
            for (int i = 0; i < Denominations::kCount && key.empty(); ++i)
                if (Denominations::kCents[static_cast<size_t>(i)] <= owed &&
                    dm().ReadMoneyNumData(Denominations::kKeys[static_cast<size_t>(i)]) > 0)
                    key = Denominations::kKeys[static_cast<size_t>(i)];
            ASSERT_FALSE(key.empty()) << "the drawer cannot pay " << owed;
            const bool last = Denominations::kCents[static_cast<size_t>(Index(key))] == owed;
            if (Chance(0.2))
                h.Do("drag drawer:" + key + " zone");
            else
                h.Do("tap drawer:" + key);
            h.Run(0.25);
            --want.drawer[static_cast<size_t>(Index(key))];
            if (last) return;
            // Now and then a piece is taken back off the counter.
            if (Chance(0.15) && Available("given", key)) {
                h.Do("tap given:" + key);
                h.Run(0.3);
                ++want.drawer[static_cast<size_t>(Index(key))];
            }
            TryLeavingMidPayment();
        }
    }
    void WaitForPaymentEnd() {
        ASSERT_TRUE(h.RunUntil({"nothing owed", [] { return !Prefs::HasKey("Dib"); }}, 3));
        h.Frame();
        EXPECT_FALSE(mb().deal.StorageClosed());
    }
    // A look into the warehouse while the decided guest walks out, or none.
    void MaybeVisitDuringExit(double longest) {
        if (!Chance(0.5)) return;
        h.Run(Delay(longest));
        VisitStorage(Chance(0.5));
    }

    // ---- the guests ----

    void Robber() {
        ++kinds[3];
        const int32_t robbers = Prefs::GetInt("RobberNum");
        h.Do("press-label pay");
        const int32_t cost = 20000 + 5000 * robbers;
        want.coin -= cost;
        want.deficit += cost;
        DeductFromDrawer(200.0 + 50.0 * robbers);
        MaybeVisitDuringExit(4.5);
    }
    void Special() {
        ++kinds[4];
        if (Chance(0.5) && AdReady()) {
            // The bargain taken: from here the guest sells like a seller, at the item's own price.
            h.Do("press-label take_offer");
            h.Do("ad watch");
            ASSERT_TRUE(mb().article);
            EXPECT_EQ(Money::Instance->finallyMoney, dm().vipGiveMoney[static_cast<size_t>(mb().articleNum)]);
            EXPECT_EQ(Groups(), std::vector<int>{3});
            if (Chance(0.5)) VisitStorage(false);
            Purchase(-1);
            return;
        }
        h.Do("press-label refuse");
        MaybeVisitDuringExit(4.5);
    }
    // kind: 0 seller, 1 thief, -1 a special offer taken.
    void Purchase(int kind) {
        if (kind >= 0) ++kinds[kind];
        if (Chance(0.25)) {
            h.Do("press-label refuse");
            MaybeVisitDuringExit(4.5);
            return;
        }
        const Terms t = TermsNow();
        h.Do("press-label deal");
        ASSERT_TRUE(h.RunUntil(Owes(t.price), 2));
        TryLeavingMidPayment();
        PayOutRandomly();
        WaitForPaymentEnd();
        const int32_t value = dm().valuation[static_cast<size_t>(t.articleNum)];
        (Catalogue::IsBigItem(t.articleNum) ? want.big : want.small).push_back({t.articleNum, value, t.price});
        want.coin -= t.price;
        want.deficit += t.price;
        want.income += value;
        leftPurchaseCard = false;
        MaybeVisitDuringExit(5.2);
        if (leftPurchaseCard) return;  // the look into the warehouse ended on the purchase card
        // The purchase card, perhaps reached from a look into the warehouse during the walk-out.
        ASSERT_TRUE(h.RunUntil(GameStates::PurchaseCardUp(), 8));
        h.Run(0.6);
        if (Shown(mm().information) && Chance(0.4)) QuickSale();
        BackToCounter();
    }
    void Buyer() {
        ++kinds[2];
        if (Chance(0.15)) {
            h.Do("press-label refuse");
            MaybeVisitDuringExit(4.5);
            return;
        }
        const Terms t = TermsNow();
        h.Do("press-label deal");
        ASSERT_TRUE(h.RunUntil(SearchDone(true), 3));
        // Every match is of the asked type.
        for (size_t i = 0; i < mb().existed.size(); ++i) {
            const auto& types = mb().isType[i] ? stock().bigType : stock().smallType;
            EXPECT_EQ(types[static_cast<size_t>(mb().existed[i])], t.typeNum);
        }
        if (dm().isExist || Chance(0.15)) {
            // Nothing to offer (or the player thinks better of it): the card's close, then No thanks.
            h.Do("press-label close");
            BackToCounter();
            EXPECT_EQ(Groups(), std::vector<int>{3});
            h.Do("press-label refuse");
            MaybeVisitDuringExit(4.5);
            return;
        }
        for (int i = Pick(3); i > 0; --i) h.Do(Chance(0.6) ? "press-label next" : "press-label previous");
        const CardSelection c = wb().card;
        EXPECT_EQ(mb().sellOutNum, t.price);
        h.Do("press-label sell_to_buyer");
        ASSERT_TRUE(h.RunUntil(GameStates::SellOutOpen(), 2));
        h.Do("press-label wh_sell");
        std::vector<Entry>& family = c.big ? want.big : want.small;
        ASSERT_LT(static_cast<size_t>(c.stockIndex), family.size());
        family.erase(family.begin() + c.stockIndex);
        want.coin += t.price;
        want.earn += t.price;
        want.income -= t.price;
        TryLeavingMidPayment();
        ASSERT_TRUE(h.RunUntil({"back at the counter", [&] { return !InWarehouse(); }}, 1));
        ASSERT_TRUE(h.RunUntil(GameStates::CashLanded(), 3));
        TakeIn();
        ASSERT_EQ(dm().ReadDibData(), t.cash - t.price);
        PayOutRandomly();
        WaitForPaymentEnd();
        want.income += dm().valuation[static_cast<size_t>(t.articleNum)];
        want.deficit += t.price;
        MaybeVisitDuringExit(4.5);
    }
    void Summary() {
        ++kinds[5];
        // Storage can be reached only while the summary is still fading in; it opens behind it.
        if (Chance(0.5) && VisitStorage(true)) {
            EXPECT_TRUE(SummaryUp());
        }
        h.Run(0.6 + Delay(1.0));
        EXPECT_FALSE(h.Try("press-label warehouse"));  // under the summary
        h.Do("press-label carry_on");
        want.earn = 0;
        want.deficit = 0;
        ASSERT_TRUE(h.RunUntil(GameStates::DailyClosed(), 2));
    }

    // Until a guest waits with its offer or the day's summary is up; a look into the warehouse now
    // and then while the next guest walks in.
    ::testing::AssertionResult WaitForNext() {
        if (Chance(0.35) && !InWarehouse()) {
            h.Run(Delay(4.0));
            VisitStorage(true);
        }
        return h.RunUntil(NextGuestOrSummary(), 15);
    }
};

TEST_F(DealRandom, TripsToTheWarehouseNeverBendADeal) {
    Prefs::SetInt("Coin", 2000000);
    for (const std::string& k : Denominations::kKeys) Prefs::SetInt(k, k == "1" ? 300 : 60);
    for (int item : {0, 6, 12, 18, 24, 30, 36}) Stock(item, 1500 + 100 * item, 900);
    want = Read();
    h.Do("press-label open_shop");
    constexpr int kGuests = 30;
    for (int guest = 0; guest < kGuests && !HasFatalFailure(); ++guest) {
        ASSERT_TRUE(WaitForNext()) << "nothing came after guest " << guest;
        CheckBooks(("before guest " + std::to_string(guest)).c_str());
        if (SummaryUp()) {
            Summary();
            --guest;
            continue;
        }
        BackToCounter();
        if (Chance(0.3)) VisitStorage(false);
        qm::GameObject* g = mb().guestPositive.get();
        if (g->CompareTag("Robber"))
            Robber();
        else if (g->CompareTag("Thieves"))
            Purchase(1);
        else if (mb().item == GuestKind::SpecialOffer)
            Special();
        else if (mb().item == GuestKind::Buyer)
            Buyer();
        else
            Purchase(0);
    }
    ASSERT_TRUE(h.RunUntil(NextGuestOrSummary(), 15));
    CheckBooks("the last guest");
    const char* names[] = {"seller", "thief", "buyer", "robber", "special offer", "summary"};
    for (int k = 0; k < 6; ++k) EXPECT_GT(kinds[k], 0) << "no " << names[k] << " met";
    EXPECT_GT(visits, 10);
    EXPECT_GT(quickSales, 0);
    EXPECT_GT(refusedStorage, 0);
}

}  // namespace
