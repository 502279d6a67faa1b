// Arabic as a player reads it: the pair of trade buttons in reading order, and the item card
// following a language change made while it is open.
#include <gtest/gtest.h>

#include "cash/MoneyPanel.h"
#include "data/CatalogueTables.h"
#include "data/Save.h"
#include "encounter/MainBtn.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "shell/MainManager.h"
#include "support/CanvasRect.h"
#include "support/GameStates.h"
#include "support/Harness.h"
#include "support/NextGuest.h"
#include "support/StockEntry.h"
#include "warehouse/WarehouseBtn.h"

namespace {

float CentreX(Harness& h, const char* group, const char* button) {
    qm::GameObject* g = MainManager::Instance->btn[group[3] - '0'].get();
    qm::GameObject* b = g ? g->transform().Find(button) : nullptr;
    auto* ui = b ? b->GetComponent<qm::UIElement>() : nullptr;
    EXPECT_TRUE(ui) << group << "/" << button;
    return ui ? CanvasRects::OfElement(h.world().input(), *ui, false).centre().x : 0;
}

// The deal comes first in reading order: left of "No thanks" left to right, right of it in Arabic;
// pressed by its label it still deals.
TEST(RightToLeft, TradeButtonsInReadingOrder) {
    for (const char* language : {"English", "Chinese", "Arabic"}) {
        SCOPED_TRACE(language);
        Harness::Setup s;
        s.language = language;
        Harness h(s);
        h.Boot();
        NextGuestIs(GuestKind::SellerOrThief);
        h.Do("press-label open_shop");
        // From the first frame the pair shows: a press then must not land on the other button.
        ASSERT_TRUE(h.RunUntil([] { return MainManager::Instance->btn[3]->activeInHierarchy(); }, 10));
        const bool rtl = std::string(language) == "Arabic";
        const float deal = CentreX(h, "Btn3", "Accept"), refuse = CentreX(h, "Btn3", "Refuse");
        EXPECT_EQ(deal > refuse, rtl) << "deal at " << deal << ", no thanks at " << refuse;
        h.Do("press-label deal");
        EXPECT_TRUE(h.RunUntil([] { return GameStates::CountingPhase() == MoneyPanel::Phase::PayOut; }, 5));
    }
}

// A buyer's matches page in reading order: "next" sits on the side the reading runs to and points
// there (right in English, left in Arabic), and pressed by its label it shows the next match.
TEST(RightToLeft, PagingArrowsInReadingOrder) {
    for (const char* language : {"English", "Arabic"}) {
        SCOPED_TRACE(language);
        Harness::Setup s;
        s.language = language;
        Harness h(s);
        h.Boot();
        NextGuestIs(GuestKind::Buyer);
        h.Do("press-label open_shop");
        ASSERT_TRUE(h.RunUntil(GameStates::GuestAtCounter()));
        // Two small items of the type asked for.
        for (int item = 0, n = 0; item < Catalogue::kItemCount && n < 2; ++item)
            if (!Catalogue::IsBigItem(item) && Catalogue::TypeOfItem(item) == MainBtn::Instance->typeNum) {
                AddSmallItem(Save::Instance->gameData, item);
                ++n;
            }
        h.Do("press-label deal");
        ASSERT_TRUE(h.RunUntil(GameStates::ChoosingForBuyer(), 3));
        h.Frame();
        qm::GameObject* select = MainBtn::Instance->informationSelect.get();
        qm::GameObject* next = select->transform().Find("Right");
        qm::GameObject* previous = select->transform().Find("Left");
        ASSERT_TRUE(next && previous);
        auto x = [&](qm::GameObject* g) {
            return CanvasRects::OfElement(h.world().input(), *g->GetComponent<qm::UIElement>(), false).centre().x;
        };
        auto arrow = [](qm::GameObject* g) { return g->transform().Find("Arrow")->GetComponent<qm::Text>()->text; };
        const bool rtl = std::string(language) == "Arabic";
        EXPECT_EQ(x(next) < x(previous), rtl) << "next at " << x(next) << ", previous at " << x(previous);
        EXPECT_EQ(arrow(next), rtl ? "<" : ">");
        EXPECT_EQ(arrow(previous), rtl ? ">" : "<");
        ASSERT_EQ(MainBtn::Instance->index, 0);
        h.Do("press-label next");
        h.Frame();
        EXPECT_EQ(MainBtn::Instance->index, 1);
        h.Do("press-label previous");
        h.Frame();
        EXPECT_EQ(MainBtn::Instance->index, 0);
    }
}

// The card's own texts (name, type, condition) follow a language change made over it in the
// settings, as its labels do.
TEST(RightToLeft, OpenCardFollowsTheLanguage) {
    Harness h;  // English
    h.Boot();
    const int item = 0;
    AddSmallItem(Save::Instance->gameData, item);
    h.Do("press-label warehouse");
    ASSERT_TRUE(h.RunUntil([] { return WarehouseBtn::Instance->backHome->activeInHierarchy(); }, 5));
    h.Run(0.5);
    h.Do("tap small:1");
    ASSERT_TRUE(h.RunUntil([] { return MainManager::Instance->information->activeInHierarchy(); }, 2));
    MainManager& mm = *MainManager::Instance;
    EXPECT_EQ(mm.selectTitle->text, Catalogue::ItemNames(1)->at(item));
    h.Do("press-label settings");
    h.Run(1.0);
    h.Do("press-label language");  // English to Arabic
    h.Run(0.5);
    ASSERT_TRUE(mm.information->activeInHierarchy());
    EXPECT_EQ(mm.selectTitle->text, Catalogue::ItemNames(2)->at(item));
    EXPECT_EQ(mm.selectType->text, Catalogue::TypeNames(2)->at(static_cast<size_t>(Catalogue::TypeOfItem(item))));
    EXPECT_EQ(mm.finenessText->text, Catalogue::Fineness(2));
}

}  // namespace
