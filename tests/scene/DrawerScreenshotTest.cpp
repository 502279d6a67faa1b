// The drawer while money is counted, compared with golden pictures (support/Golden.h).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cash/Money.h"
#include "cash/MoneyMove.h"
#include "data/AmountText.h"
#include "data/Prefs.h"
#include "encounter/MainBtn.h"
#include "home/HomeBtn.h"
#include "platform/World.h"
#include "shell/GameCamera.h"
#include "shell/MainManager.h"
#include "support/EveryValue.h"
#include "support/GameStates.h"
#include "support/Golden.h"
#include "support/Harness.h"

namespace {

// The drawer while money is counted, with the money panel: paying a seller, and giving a buyer
// change, at a phone's shape and a landscape window's, left to right and right to left.
struct DrawerShot {
    int w, h;
    const char* language;
    const char* tag;
};

class DrawerScreenshot : public ::testing::TestWithParam<DrawerShot> {
protected:
    void SetUp() override {
        Harness::Setup s;
        s.screenW = GetParam().w;
        s.screenH = GetParam().h;
        s.language = GetParam().language;
        s.seed = 3;
        h = std::make_unique<Harness>(s);
        h->Boot();
        // The first guest at the counter; whoever it is, the deal below is set up as accepted.
        h->Do("press-label open_shop");
        MainManager& mm = *MainManager::Instance;
        ASSERT_TRUE(h->RunUntil([&] {
            for (auto& g : mm.btn)
                if (g->activeSelf()) return true;
            return false;
        }));
        for (auto& g : mm.btn) g->SetActive(false);
        for (auto& b : mm.head) b->SetActive(false);
        mm.Hide();
        h->Frame();
    }
    // Money owed at the counter with the drawer in view, as when a hand-over starts.
    void Owe(GuestKind item, int32_t price, int32_t owed, int32_t takenIn, const std::string& caption) {
        MainManager& mm = *MainManager::Instance;
        MainBtn::Instance->item = item;
        Money::Instance->finallyMoney = price;
        Money::Instance->newMoney = takenIn;
        if (takenIn > 0) Prefs::SetInt("Total", takenIn);
        Prefs::SetInt("Dib", owed);
        mm.isBuy = true;
        mm.box->enabled = true;
        mm.total->text = caption;
        mm.num->text = "$" + PlainDollar(owed);
        HomeBtn::Instance->main->transform().SetPosition({0, -GameCamera::Instance->dis, 0});
        h->Frame();
    }
    std::string Name(const char* phase) {
        const DrawerShot& p = GetParam();
        return std::string("drawer_") + phase + "_" + p.tag + "_" + std::to_string(p.w) + "x" + std::to_string(p.h);
    }
    std::unique_ptr<Harness> h;
};

TEST_P(DrawerScreenshot, PayingASeller) {
    Owe(GuestKind::SellerOrThief, 1548, 1548, 0, "Change：");
    for (const char* key : {"1000", "100", "100", "25", "10"}) h->Do(std::string("tap drawer:") + key);
    h->Run(0.5);
    ExpectLooksLike(h->world(), Name("pay"), GetParam().w, GetParam().h);
}

TEST_P(DrawerScreenshot, GivingChange) {
    Owe(GuestKind::Buyer, 1548, 452, 2000, "Change：");
    for (const char* key : {"100", "100", "100", "100", "25", "25"}) h->Do(std::string("tap drawer:") + key);
    h->Run(0.5);
    ExpectLooksLike(h->world(), Name("change"), GetParam().w, GetParam().h);
}

// Every value handed out, up to four pieces of one: each value in its column, each piece countable.
TEST_P(DrawerScreenshot, AHandedOutPileOfManyValues) {
    const int32_t owed = EveryValue::FillDrawer();
    Owe(GuestKind::SellerOrThief, owed, owed, 0, "Change：");
    for (const auto& [key, n] : EveryValue::kOut)
        for (int i = 0; i < n; ++i) h->Do("tap drawer:" + key);
    h->Run(0.5);
    ExpectLooksLike(h->world(), Name("pile"), GetParam().w, GetParam().h);
}

// A buyer's cash of eight values on the mat, flown into reach.
TEST_P(DrawerScreenshot, ABuyersCashOnTheMat) {
    Money& m = *Money::Instance;
    MainBtn::Instance->item = GuestKind::Buyer;
    MainManager::Instance->total->text = "Total：";
    m.money = 12990;
    m.finallyMoney = 1548;
    m.GenerateMoney();
    HomeBtn::Instance->main->transform().SetPosition({0, -GameCamera::Instance->dis, 0});
    for (qm::GameObject* g : m.Pieces()) g->GetComponent<MoneyMove>()->Move();
    ASSERT_TRUE(h->RunUntil(GameStates::CashLanded(), 1));
    h->Run(0.3);
    ExpectLooksLike(h->world(), Name("mat"), GetParam().w, GetParam().h);
}

INSTANTIATE_TEST_SUITE_P(Shapes, DrawerScreenshot,
                         ::testing::Values(DrawerShot{1080, 1920, "English", "en"},
                                           DrawerShot{1440, 1080, "English", "en"},
                                           DrawerShot{1080, 1920, "Arabic", "ar"},
                                           DrawerShot{1440, 1080, "Arabic", "ar"}));

}  // namespace
