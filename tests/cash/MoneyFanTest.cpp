// The buyer's cash on the mat is spread into fans, one a pile, and follows every piece that moves.
#include "cash/CashFixture.h"
#include "cash/MoneyFan.h"
#include "platform/SpriteRenderer.h"

namespace {

class MoneyFanTest : public CashTest {
protected:
    // The pieces on the mat whose names start with `key`, in laying order.
    std::vector<qm::GameObject*> OnMat(const std::string& key) {
        std::vector<qm::GameObject*> out;
        for (auto& ch : money().moneyBackpack->transform().children())
            if (!ch->isDestroyed() && ch->name.rfind(key, 0) == 0) out.push_back(ch.get());
        return out;
    }
    // How many steps of `step` each piece's picture is shifted by (-1 where it is off the line).
    static std::vector<int> Steps(const std::vector<qm::GameObject*>& pieces, qm::Vec2 step) {
        std::vector<int> out;
        for (qm::GameObject* g : pieces) {
            const qm::Vec2 o = g->GetComponent<qm::SpriteRenderer>()->offset;
            const int k = static_cast<int>(std::lround(o.x / step.x));
            const bool on = std::fabs(o.x - step.x * k) < 1e-5f && std::fabs(o.y - step.y * k) < 1e-5f;
            out.push_back(on ? k : -1);
        }
        return out;
    }
    MoneyFan& fan() { return *money().moneyBackpack->GetComponent<MoneyFan>(); }
};

TEST_F(MoneyFanTest, EachPileFansOutAndClosesUpAsPiecesMoveOrGo) {
    LayOutCash(20220, 100);  // two $100 and two $1 notes in one pile, two dimes in a column
    const std::vector<qm::GameObject*> notes = OnMat("10"), dimes = OnMat("10(");
    ASSERT_EQ(dimes.size(), 2u);
    std::vector<qm::GameObject*> banknotes;
    for (qm::GameObject* g : notes)
        if (g->name != "10(Clone)") banknotes.push_back(g);
    ASSERT_EQ(banknotes.size(), 4u);
    const qm::Vec2 note = fan().noteStep, coin = fan().coinStep;
    EXPECT_EQ(Steps(banknotes, note), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Steps(dimes, coin), (std::vector<int>{0, 0}));  // a coin's height apart: two piles

    // The bottom note carried off the pile: it lies alone, the rest close up at once.
    qm::GameObject* bottom = banknotes[0];
    const qm::Vec3 home = bottom->transform().position();
    bottom->transform().SetPosition(home + qm::Vec3{0, 3, 0});
    h.Frame();
    EXPECT_EQ(Steps(banknotes, note), (std::vector<int>{0, 0, 1, 2}));
    EXPECT_EQ(Steps(dimes, coin), (std::vector<int>{0, 0}));
    // Put back, it is the pile's first again.
    bottom->transform().SetPosition(home);
    h.Frame();
    EXPECT_EQ(Steps(banknotes, note), (std::vector<int>{0, 1, 2, 3}));
    // The upper dime dropped onto the lower one's pile.
    dimes[1]->transform().SetPosition(dimes[0]->transform().position() + qm::Vec3{0, 0.1f, 0});
    h.Frame();
    EXPECT_EQ(Steps(dimes, coin), (std::vector<int>{0, 1}));
    // A piece put away leaves no gap.
    banknotes[1]->SetActive(false);
    h.Frame();
    EXPECT_EQ(Steps({banknotes[0], banknotes[2], banknotes[3]}, note), (std::vector<int>{0, 1, 2}));
    // The whole mat moved: still the same fans.
    money().moneyBackpack->transform().SetPosition(money().moneyBackpack->transform().position() +
                                                   qm::Vec3{0.5f, 0, 0});
    h.Frame();
    EXPECT_EQ(Steps({banknotes[0], banknotes[2], banknotes[3]}, note), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Steps(dimes, coin), (std::vector<int>{0, 1}));
}

}  // namespace
