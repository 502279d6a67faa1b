// The buyer's cash: laid out on the counter, flown into reach, taken into the drawer piece by piece.
#include <cmath>
#include <map>

#include "cash/CashFixture.h"
#include "cash/MoneyDrag.h"
#include "platform/Collider2D.h"
#include "platform/SpriteRenderer.h"

namespace {

struct Layout {
    int32_t cash;
    std::vector<std::string> names;  // laid out, banknotes first
    int32_t index;
};

TEST_F(CashTest, CashIsSplitLargestFirstIntoOnePileOfNotesAndThreePilesOfCoins) {
    const Layout cases[] = {
        {16000, {"10000", "5000", "1000"}, 2},
        {41, {"25", "10", "5", "1"}, -1},  // set at every denomination laid out, coins too
        {1189, {"1000", "100", "50", "25", "10", "1", "1", "1", "1"}, 1},
    };
    for (const Layout& c : cases) {
        SCOPED_TRACE(c.cash);
        money().money = c.cash;
        money().GenerateMoney();
        std::vector<std::string> names;
        for (qm::GameObject* g : money().Pieces()) names.push_back(g->name.substr(0, g->name.size() - 7));
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(money().money, 0);
        EXPECT_EQ(money().newMoney, c.cash);
        EXPECT_EQ(money().index, c.index);
        for (auto& r : money().moneyBackpack->transform().children()) h.world().Destroy(r.get());
        h.Frame();
    }
}

TEST_F(CashTest, EachValueLandsInAColumnOfItsOwnOnTheMatWithItsPiecesFannedAFixedStepApart) {
    LayOutCash(2004, 100);  // 1000, 1000, 1, 1, 1, 1
    const float d = dis();
    ASSERT_EQ(money().banknote.size(), 2u);
    ASSERT_EQ(money().specie5.size(), 4u);
    auto at = [](const qm::Ref<qm::GameObject>& r) { return r->transform().position(); };
    // The notes: one column, the later one lower and drawn above, only it within reach.
    const qm::Vec3 n0 = at(money().banknote[0]), n1 = at(money().banknote[1]);
    EXPECT_NEAR(n0.x, n1.x, 1e-4);
    EXPECT_LT(n1.y, n0.y - 0.15f);
    EXPECT_EQ(money().banknote[1]->GetComponent<qm::SpriteRenderer>()->sortingOrder,
              money().banknote[0]->GetComponent<qm::SpriteRenderer>()->sortingOrder + 1);
    EXPECT_TRUE(money().banknote[1]->GetComponent<MoneyDrag>()->enabled);
    EXPECT_FALSE(money().banknote[0]->GetComponent<MoneyDrag>()->enabled);
    for (auto& n : money().banknote) EXPECT_EQ(n->tag, "Money");
    // The pennies: a column beside the notes', each a fixed step below the one before.
    float step = 0;
    for (size_t s = 0; s < 4; ++s) {
        const qm::Vec3 c = at(money().specie5[s]);
        EXPECT_NEAR(c.x, at(money().specie5[0]).x, 1e-4);
        EXPECT_GT(std::fabs(c.x - n0.x), 0.8f + 0.36f) << "a penny lies under a note";
        if (s == 1) step = c.y - at(money().specie5[0]).y;
        if (s > 0) {
            EXPECT_NEAR(c.y - at(money().specie5[s - 1]).y, step, 1e-4);
        }
        EXPECT_EQ(money().specie5[s]->GetComponent<qm::SpriteRenderer>()->sortingOrder, static_cast<int>(s) + 21);
        EXPECT_EQ(money().specie5[s]->tag, "Untagged");
    }
    EXPECT_LT(step, -0.1f);
    // All of it on the mat, under the money panel (whose foot is 10.3 below the counter line).
    for (qm::GameObject* g : money().Pieces()) EXPECT_LT(g->transform().position().y + d, -10.6f) << g->name;

    // Taking one leaves the others where they lie.
    std::map<qm::GameObject*, qm::Vec3> before;
    for (qm::GameObject* g : money().Pieces()) before[g] = g->transform().position();
    h.Do("drag cash:1 drawer:1");
    h.Run(0.3);
    int left = 0;
    for (qm::GameObject* g : money().Pieces())
        if (!g->isDestroyed()) {
            ++left;
            EXPECT_EQ(g->transform().position(), before[g]) << g->name << " moved";
        }
    EXPECT_EQ(left, 5);
}

TEST_F(CashTest, AFlightLiftsThenDropsThePieceIntoReachAndOnlyTheTopNoteCanBeTaken) {
    money().money = 1100;
    money().GenerateMoney();
    DrawerUp();
    qm::GameObject* low = money().banknote[0].get();
    qm::GameObject* top = money().banknote[1].get();
    const qm::Vec3 start = top->transform().position();
    Sounds();
    low->GetComponent<MoneyMove>()->Move();
    top->GetComponent<MoneyMove>()->Move();
    EXPECT_TRUE(Has(Sounds(), "arrowShoot"));
    EXPECT_FALSE(top->GetComponent<qm::Collider2D>()->enabled);
    h.Run(0.2);
    EXPECT_NEAR(top->transform().position().y, start.y + 0.5f, 1e-3);
    h.Run(0.22);
    EXPECT_NEAR(top->transform().position().x, start.x + 2.0f, 1e-3);
    EXPECT_NEAR(top->transform().position().y, start.y - 11.0f, 1e-3);
    EXPECT_TRUE(top->GetComponent<qm::Collider2D>()->enabled);
    EXPECT_TRUE(top->GetComponent<MoneyDrag>()->enabled);
    EXPECT_FALSE(low->GetComponent<MoneyDrag>()->enabled);
    EXPECT_EQ(Target("cash", "1000"), nullptr);
    EXPECT_EQ(Target("cash", "100"), top);
}

TEST_F(CashTest, CashGoesIntoItsOwnCompartmentByTapOrDragAndAWrongOneIsRefused) {
    MainBtn::Instance->item = GuestKind::Buyer;
    LayOutCash(1150, 1113);  // 1000, 100, 50; change 37
    const auto before = Drawer();

    // Dropped on the 25-cent compartment: refused where it was dropped, back to its place, nothing counted.
    qm::GameObject* fifty = Target("cash", "50");
    ASSERT_NE(fifty, nullptr);
    const qm::Vec3 home = fifty->transform().position();
    Sounds();
    h.Do("drag cash:50 drawer:25");
    EXPECT_TRUE(Has(Sounds(), "error"));
    ASSERT_EQ(CountNamed(strip(), "Wrong"), 1);
    qm::Vec3 marker{};
    for (auto& ch : strip().transform().children())
        if (ch->name.rfind("Wrong", 0) == 0) marker = ch->transform().position();
    qm::Vec3 slot25 = mm().target[6]->gameObject()->transform().position();
    EXPECT_NEAR(marker.x, slot25.x, 1e-4);
    EXPECT_NEAR(marker.y, slot25.y, 1e-4);
    h.Run(0.45);
    EXPECT_NEAR(fifty->transform().position().x, home.x, 1e-3);
    EXPECT_NEAR(fifty->transform().position().y, home.y, 1e-3);
    EXPECT_FALSE(Prefs::HasKey("Total"));
    EXPECT_EQ(Drawer(), before);
    h.Run(0.3);
    EXPECT_EQ(CountNamed(strip(), "Wrong"), 0);  // the marker removes itself

    // A tap takes the top note in; the count changes when it lands, with the running total shown.
    h.Do("tap cash:100");
    EXPECT_EQ(Prefs::GetInt("Total"), 100);
    EXPECT_EQ(Count("100"), before.at("100"));
    h.Run(0.2);
    EXPECT_EQ(Count("100"), before.at("100") + 1);
    EXPECT_EQ(mm().tagText[4]->text, std::to_string(before.at("100") + 1));
    EXPECT_EQ(Num(), "$1");
    EXPECT_FALSE(mm().isBuy);

    // The note below is free now; a drag onto its compartment takes it in too.
    h.Do("drag cash:1000 drawer:1000");
    h.Do("drag cash:50 drawer:50");
    h.Run(0.25);
    EXPECT_EQ(Prefs::GetInt("Total"), 1150);
    EXPECT_EQ(Count("1000"), before.at("1000") + 1);
    EXPECT_EQ(Count("50"), before.at("50") + 1);
    // All in: the change is owed and the counter hands out.
    EXPECT_TRUE(mm().isBuy);
    EXPECT_EQ(Prefs::GetInt("Dib"), 37);
    EXPECT_EQ(Num(), "$0.37");
    EXPECT_EQ(mm().total->text, "Change：");
    EXPECT_TRUE(mm().box->enabled);
    EXPECT_EQ(Backpack(), 0);
}

TEST_F(CashTest, TheChangeSwitchIsMadeOnceWhenTheLastPieceLands) {
    LayOutCash(1150, 1113);
    // Three pieces in the air at once: "Total" is complete before the first lands, but only the last
    // landing switches to handing out, so a later landing cannot reset what was handed out since.
    h.Do("tap cash:100");
    h.Do("tap cash:50");
    h.Do("tap cash:1000");
    h.Run(0.18);
    EXPECT_EQ(Prefs::GetInt("Total"), 1150);
    EXPECT_EQ(Backpack(), 1);
    EXPECT_FALSE(mm().isBuy);
    h.Run(0.1);
    EXPECT_TRUE(mm().isBuy);
    EXPECT_EQ(Prefs::GetInt("Dib"), 37);
}

TEST_F(CashTest, APieceClearedAwayOnItsWayInIsStillCounted) {
    LayOutCash(1150, 1113);
    const auto before = Drawer();
    h.Do("tap cash:50");
    for (auto& ch : money().moneyBackpack->transform().children()) h.world().Destroy(ch.get());
    h.Run(0.3);
    EXPECT_EQ(Prefs::GetInt("Total"), 50);
    EXPECT_EQ(Count("50"), before.at("50") + 1);
}

TEST_F(CashTest, PressesOnPiecesThatAreMovingOrWereNeverPressedDoNothing) {
    LayOutCash(1150, 1113);
    qm::GameObject* fifty = Target("cash", "50");
    auto* md = fifty->GetComponent<MoneyDrag>();
    md->OnMouseUp();  // a release without a press
    EXPECT_FALSE(Prefs::HasKey("Total"));
    // Refused and on its way back: a second press there neither picks it up nor moves its way home.
    h.Do("drag cash:50 drawer:10");
    const qm::Vec3 p = fifty->transform().position();
    md->OnMouseDown();
    md->OnMouseUp();
    EXPECT_FALSE(Prefs::HasKey("Total"));
    EXPECT_EQ(Target("cash", "50"), nullptr);
    h.Run(0.45);
    EXPECT_NE(fifty->transform().position().y, p.y);
    EXPECT_EQ(Target("cash", "50"), fifty);
    // Taken in and flying: a press on it cannot count it twice.
    h.Do("tap cash:50");
    md->OnMouseDown();
    md->OnMouseUp();
    h.Run(0.3);
    EXPECT_EQ(Prefs::GetInt("Total"), 50);
}

}  // namespace
