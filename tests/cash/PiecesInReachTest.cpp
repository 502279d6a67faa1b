// Money lying on the counter and the mat is picked up by a finger, not a pin: a press beside a
// piece still reaches it, and pieces left behind stay where the finger expects them.
#include <sstream>

#include "cash/CashFixture.h"
#include "cash/CashKit.h"
#include "cash/MatPiece.h"
#include "cash/MoneyDrag.h"
#include "cash/Reset.h"
#include "data/Save.h"
#include "platform/Collider2D.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "shell/Screens.h"
#include "support/NextGuest.h"
#include "support/StockEntry.h"

namespace {

class PiecesInReach : public ::testing::Test {
protected:
    void SetUp() override { h.Boot(); }

    qm::Input& in() { return h.world().input(); }
    qm::Vec2 CentreOnScreen(qm::GameObject* g) {
        float x0, y0, x1, y1;
        g->GetComponent<qm::Collider2D>()->WorldRect(x0, y0, x1, y1);
        return in().WorldToScreen({(x0 + x1) / 2, (y0 + y1) / 2, 0});
    }
    // A point `dx`, `dy` canvas pixels (y up) from a screen point.
    qm::Vec2 Beside(qm::Vec2 screen, float dx, float dy) {
        const qm::Vec2 c = in().ScreenToCanvas(screen);
        return in().CanvasToScreen({c.x + dx, c.y + dy});
    }
    void Pointer(const char* what, qm::Vec2 s) {
        std::ostringstream line;
        line << what << " " << s.x << " " << s.y;
        h.Do(line.str());
    }
    // Press, a short drag to `to`, release: a quick flick.
    void QuickDrag(qm::Vec2 from, qm::Vec2 to) {
        Pointer("down", from);
        h.Frame();
        for (int i = 1; i <= 4; ++i) {
            Pointer("move", {from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
            h.Frame();
        }
        Pointer("up", to);
        h.Frame();
    }
    qm::GameObject* Compartment(const std::string& key) {
        auto fn = h.world().registry().FindTarget("drawer");
        return fn ? fn(key) : nullptr;
    }

    // A buyer served with an item from a full stock, paying whole dollars over the price plus `extra` cents:
    // 1234 lays $10, two $1 notes and 34 cents (25, 5 and four 1) on the mat.
    void ServeABuyerPayingOver(int32_t extra) {
        AddOneOfEveryType(Save::Instance->gameData);
        NextGuestIs(GuestKind::Buyer);
        h.Do("press-label open_shop");
        MainBtn::Instance->randomNumber = 1;
        ASSERT_TRUE(h.RunUntil(GameStates::GuestAtCounter(), 4));
        ASSERT_EQ(MainBtn::Instance->item, GuestKind::Buyer);
        h.Do("press-label deal");
        ASSERT_TRUE(h.RunUntil(GameStates::ChoosingForBuyer(), 3));
        h.Do("press-label sell_to_buyer");
        ASSERT_TRUE(h.RunUntil(GameStates::SellOutOpen(), 2));
        Money::Instance->money = (Money::Instance->finallyMoney / 100 + 1) * 100 + extra;
        h.Do("press-label wh_sell");
        ASSERT_TRUE(h.RunUntil(GameStates::CashLanded(), 3));
    }

    Harness h;
};

TEST_F(PiecesInReach, ACoinHandedOutIsTakenBackByAPressSixtyPixelsBesideIt) {
    NextGuestIs(GuestKind::SellerOrThief);
    MainBtn::Instance->randomNumber = 1;  // a girl: a seller, never a thief
    h.Do("press-label open_shop");
    ASSERT_TRUE(h.RunUntil(GameStates::GuestAtCounter(), 4));
    h.Do("press-label deal");
    ASSERT_TRUE(h.RunUntil(GameStates::HandOverOpen(), 3));
    ASSERT_TRUE(h.RunUntil({"the drawer up", [] { return MainManager::Instance->isBuy; }}, 2));
    const int32_t owed = Prefs::GetInt("Dib");
    ASSERT_GT(owed, 1);
    struct Case {
        const char* side;
        float dx, dy;
    };
    // Right (nothing there), left (toward the next column), and toward the player.
    for (const Case& c : {Case{"right", 60, 0}, Case{"left", -60, 0}, Case{"below", 0, -60}}) {
        SCOPED_TRACE(c.side);
        const int32_t pennies = DataManager::Instance->ReadMoneyNumData("1");
        h.Do("tap drawer:1");
        ASSERT_TRUE(
            h.RunUntil({"the penny on the counter", [&] { return h.world().registry().FindTarget("given")("1"); }}, 1));
        qm::GameObject* penny = h.world().registry().FindTarget("given")("1");
        EXPECT_EQ(Prefs::GetInt("Dib"), owed - 1);
        const qm::Vec2 at = Beside(CentreOnScreen(penny), c.dx, c.dy);
        Pointer("down", at);
        h.Frame();
        Pointer("up", at);
        ASSERT_TRUE(h.RunUntil({"the penny back in the drawer", [&] { return Prefs::GetInt("Dib") == owed; }}, 1));
        EXPECT_EQ(DataManager::Instance->ReadMoneyNumData("1"), pennies);
        h.Run(0.1);
    }
}

TEST_F(PiecesInReach, ThreeQuickDragsFromOneSpotOnTheMatEachTakeAPiece) {
    ServeABuyerPayingOver(1234);
    if (HasFatalFailure()) return;
    const std::vector<qm::Ref<qm::GameObject>> pennies = Money::Instance->specie5;
    ASSERT_GE(pennies.size(), 4u);
    // The spot: the last penny laid, the one on top of its fan; the drawer's penny compartment.
    const qm::Vec2 spot = CentreOnScreen(pennies.back().get());
    const qm::Vec2 drawer = in().WorldToScreen(Compartment("1")->transform().position());
    const int32_t total = Prefs::GetInt("Total"), inDrawer = DataManager::Instance->ReadMoneyNumData("1");
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        QuickDrag(spot, drawer);
        // Each drag picked a penny up and let it go over its compartment, whatever is still flying.
        EXPECT_EQ(Prefs::GetInt("Total"), total + n);
    }
    h.Run(0.3);
    EXPECT_EQ(DataManager::Instance->ReadMoneyNumData("1"), inDrawer + 3);
    int left = 0;
    for (const auto& p : pennies) left += p && !p->isDestroyed() ? 1 : 0;
    EXPECT_EQ(left, static_cast<int>(pennies.size()) - 3);
}

TEST_F(PiecesInReach, ADragFromTheTopEdgeOfTheTopNoteOfAFanTakesIt) {
    ServeABuyerPayingOver(1234);
    if (HasFatalFailure()) return;
    // The $1 drawn on top of its fan: the note the rules let the player take.
    qm::GameObject* top = nullptr;
    int topOrder = 0, ones = 0;
    h.world().ForEach([&](qm::GameObject* g) {
        if (g->name != "100(Clone)" || g->isDestroyed() || !g->activeInHierarchy()) return;
        auto* sr = g->GetComponent<qm::SpriteRenderer>();
        if (!sr || !g->GetComponent<MoneyDrag>()) return;
        ++ones;
        if (!top || sr->sortingOrder >= topOrder) top = g, topOrder = sr->sortingOrder;
    });
    ASSERT_GE(ones, 2);
    float x0, y0, x1, y1;
    top->GetComponent<qm::Collider2D>()->WorldRect(x0, y0, x1, y1);
    // Near the top edge of its picture, where the note under it is the nearer centre.
    const qm::Vec2 from = in().WorldToScreen({(x0 + x1) / 2, y1 - (y1 - y0) * 0.1f, 0});
    const int32_t total = Prefs::GetInt("Total");
    QuickDrag(from, in().WorldToScreen(Compartment("100")->transform().position()));
    EXPECT_EQ(Prefs::GetInt("Total"), total + 100);
}

// A banknote the rules keep (not the last one laid) looks kept, and a press on it says what to take first.
TEST_F(PiecesInReach, AKeptNoteIsShadedAndAPressOnItSaysWhatToTakeFirst) {
    ServeABuyerPayingOver(1234);  // $10, two $1, 25, 5 and four 1 cents over the price's dollars
    if (HasFatalFailure()) return;
    h.Frame();
    auto shaded = [](qm::GameObject* g) { return g->GetComponent<qm::SpriteRenderer>()->color == MatPiece::kShade; };
    auto note = [&]() -> std::string {
        for (auto& ch : Screens::Instance->main->transform().children())
            if (!ch->isDestroyed() && ch->name.rfind("Take", 0) == 0)
                return ch->GetComponentInChildren<qm::Text>()->text;
        return "";
    };
    std::vector<qm::GameObject*> notes;
    for (const auto& r : Money::Instance->banknote) notes.push_back(r.get());
    ASSERT_GE(notes.size(), 3u);
    for (size_t i = 0; i < notes.size(); ++i) EXPECT_EQ(shaded(notes[i]), i + 1 < notes.size()) << notes[i]->name;
    for (const auto& coin : Money::Instance->specie5) EXPECT_FALSE(shaded(coin.get()));
    struct Case {
        qm::GameObject* pressed;
        const char* reads;
    };
    const int32_t total = Prefs::GetInt("Total");
    for (const Case& c : {Case{notes.front(), "Take the smaller notes first"},
                          Case{notes[notes.size() - 2], "Take the top one first"}}) {
        SCOPED_TRACE(c.pressed->name);
        // Near its top edge, the part the note over it leaves in view.
        float x0, y0, x1, y1;
        c.pressed->GetComponent<qm::Collider2D>()->WorldRect(x0, y0, x1, y1);
        const qm::Vec2 at = in().WorldToScreen({(x0 + x1) / 2, y1 - (y1 - y0) * 0.08f, 0});
        QuickDrag(at, in().WorldToScreen(
                          Compartment(c.pressed->name.substr(0, c.pressed->name.size() - 7))->transform().position()));
        EXPECT_EQ(Prefs::GetInt("Total"), total);  // still the rules': nothing taken
        EXPECT_EQ(note(), c.reads);
        h.Run(CashKit::kRefusalSeconds + 0.1);
        EXPECT_EQ(note(), "");
    }
    // The top $1 taken, the one under it may be taken and shows so.
    QuickDrag(CentreOnScreen(notes.back()), in().WorldToScreen(Compartment("100")->transform().position()));
    EXPECT_EQ(Prefs::GetInt("Total"), total + 100);
    h.Frame();
    EXPECT_FALSE(shaded(notes[notes.size() - 2]));
    EXPECT_TRUE(shaded(notes.front()));
}

}  // namespace
