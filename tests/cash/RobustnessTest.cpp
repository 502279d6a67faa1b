// Taps and drags at any moment of a hand-over: whatever the order and timing, the drawer, "Dib", the
// record of handed-out pieces and the pieces on the counter agree once things come to rest.
#include <random>

#include "cash/CashFixture.h"
#include "cash/Reset.h"
#include "data/CatalogueTables.h"
#include "data/Save.h"
#include "platform/Collider2D.h"
#include "platform/Input.h"

namespace {

// Drives the hand-over with pointer events queued on the input and frames run one by one, so a
// press can land while pieces are still moving. CheckAtRest then compares the scene, the stored
// record and the counters with each other.
class CashRobustness : public CashTest {
protected:
    qm::Vec2 Screen(qm::GameObject* g) {
        auto* col = g->GetComponent<qm::Collider2D>();
        float x0, y0, x1, y1;
        col->WorldRect(x0, y0, x1, y1);
        return h.world().input().WorldToScreen({(x0 + x1) / 2, (y0 + y1) / 2, 0});
    }
    // Press and release go into separate frames, so one tap takes two frames of game time.
    void Tap(qm::Vec2 s) {
        qm::Input& in = h.world().input();
        in.QueuePress(s);
        h.Frame();
        in.QueueRelease(s);
        h.Frame();
    }
    // `steps` must be at least 1. With 4 steps the pointer stops at a quarter, a half, three
    // quarters and the end, one frame each, and the release follows in a frame of its own.
    void DragBetween(qm::Vec2 a, qm::Vec2 b, int steps) {
        qm::Input& in = h.world().input();
        in.QueuePress(a);
        h.Frame();
        for (int i = 1; i <= steps; ++i) {
            in.QueueMove(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
            h.Frame();
        }
        in.QueueRelease(b);
        h.Frame();
    }
    int64_t DrawerValue() {
        int64_t t = 0;
        // Sums count times cents over the ten denominations, widening each count first so that the
        // product is worked out in 64 bits.
        for (int i = 0; i < 10; ++i)
            t += int64_t{Count(Denominations::kKeys[static_cast<size_t>(i)])} *
                 Denominations::kCents[static_cast<size_t>(i)];
        return t;
    }
    // Pieces lying on the counter, by key, and the checks that must hold at rest.
    void CheckAtRest(int32_t price) {
        // Both maps hold a key only once a piece of it was counted, so comparing them shows a
        // piece missing from either side as well as one recorded twice.
        std::map<std::string, int> lying, recorded;
        int notes = 0, coins[5] = {};
        int32_t paid = 0;
        for (auto& ch : money().moneyBackpack->transform().children()) {
            if (ch->isDestroyed()) continue;
            auto* r = ch->GetComponent<Reset>();
            ASSERT_TRUE(r && r->Lying()) << "a piece left on the counter that was never paid: " << ch->name;
            ++lying[r->moneyName];
            paid += Denominations::kCents[static_cast<size_t>(r->index)];
            // Indexes 0 to 4 are notes, counted together; 5 to 9 are coins with a counter each.
            // Index 7 raises coins[2], which is compared with specie3.
            if (r->index < 5)
                ++notes;
            else
                ++coins[r->index - 5];
        }
        // The record is a comma-separated list: "100,1,1" counts 100 once and 1 twice. An empty
        // record skips the loop, and a trailing comma adds no empty key.
        std::string rec = Prefs::GetString("GivenOut");
        for (size_t a = 0; a < rec.size();) {
            size_t b = rec.find(',', a);
            if (b == std::string::npos) b = rec.size();
            ++recorded[rec.substr(a, b - a)];
            a = b + 1;
        }
        if (!Prefs::HasKey("Dib")) return;  // completed
        EXPECT_EQ(lying, recorded);
        // With 1100 cents lying out of a price of 2468, 1368 must still be owed.
        EXPECT_EQ(Prefs::GetInt("Dib"), price - paid);
        EXPECT_EQ(mm().banknote, notes);
        const int32_t counters[5] = {mm().specie1, mm().specie2, mm().specie3, mm().specie4, mm().specie5};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(counters[i], coins[i]);
    }
};

TEST_F(CashRobustness, RandomTapsAndDragsNeverCountAPieceTwice) {
    const int32_t price = 2468;
    // The first item that is not big, so the finished deal adds to smallObjects, which is checked
    // at the end.
    int item = 0;
    while (Catalogue::IsBigItem(item)) ++item;
    MainBtn::Instance->item = GuestKind::SellerOrThief;
    MainBtn::Instance->articleNum = item;
    money().finallyMoney = price;
    StartHandOver(price);
    const int64_t startTotal = DrawerValue();
    std::mt19937 rng(12345);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 120 && Prefs::HasKey("Dib"); ++step) {
        SCOPED_TRACE(step);
        const std::string key = Denominations::kKeys[static_cast<size_t>(pick(10))];
        qm::GameObject* slot = Target("drawer", key);
        // Three of the six outcomes tap a compartment; the others drag to the zone, drag to a
        // random compartment, or tap a piece on the counter.
        switch (pick(6)) {
            case 0:
            case 1:
            case 2: Tap(Screen(slot)); break;
            case 3: DragBetween(Screen(slot), Screen(Target("zone", "")), 1 + pick(12)); break;
            case 4:
                DragBetween(Screen(slot), Screen(Target("drawer", Denominations::kKeys[static_cast<size_t>(pick(10))])),
                            1 + pick(12));
                break;
            default: {
                // A tap on whatever piece lies or moves on the counter now, ready or not.
                std::vector<qm::GameObject*> pieces;
                for (auto& ch : money().moneyBackpack->transform().children())
                    if (!ch->isDestroyed()) pieces.push_back(ch.get());
                if (!pieces.empty())
                    Tap(h.world().input().WorldToScreen(
                        pieces[static_cast<size_t>(pick(static_cast<int>(pieces.size())))]->transform().position()));
                break;
            }
        }
        // Waits 0 to 0.15 seconds, so the next action may come before the last one has settled.
        h.Run(pick(4) * 0.05);
        if (step % 8 == 7) {
            // The checks hold only at rest, so pieces get time to land first. A failed ASSERT
            // leaves just CheckAtRest, hence the test for a fatal failure after it.
            h.Run(0.6);
            CheckAtRest(price);
            if (HasFatalFailure()) return;
        }
    }
    h.Run(1.0);
    CheckAtRest(price);
    // Then pay what is left, largest pieces first, so that the deal completes.
    for (int i = 0; i < 10 && Prefs::HasKey("Dib"); ++i) {
        const std::string& key = Denominations::kKeys[static_cast<size_t>(i)];
        // "Dib" disappears when the deal completes, so the key is tested before its value. A piece
        // worth more than the rest owed is passed over: at 368 owed, a 1000 is not tapped.
        while (Prefs::HasKey("Dib") && Prefs::GetInt("Dib") >= Denominations::kCents[static_cast<size_t>(i)] &&
               Count(key) > 0) {
            Tap(Screen(Target("drawer", key)));
            h.Run(0.05);
        }
    }
    h.Run(1.0);
    ASSERT_FALSE(Prefs::HasKey("Dib")) << "the drawer could not pay the rest: " << Prefs::GetInt("Dib");
    // Completed: exactly the price left the drawer, exchanges or not.
    EXPECT_EQ(startTotal - DrawerValue(), price);
    EXPECT_EQ(dm().ReadCoinData(), 5000 - price);
    EXPECT_EQ(Save::Instance->gameData.smallObjects.size(), 1u);
    EXPECT_FALSE(Prefs::HasKey("GivenOut"));
}

}  // namespace
