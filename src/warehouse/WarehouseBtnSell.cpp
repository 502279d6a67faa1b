// Selling from the item card: the sell-out panel, the sale itself and the way back to a waiting buyer.
#include "data/AmountText.h"
#include "data/DataManager.h"
#include "data/Ledger.h"
#include "data/MoneyMath.h"
#include "data/Prefs.h"
#include "data/Save.h"
#include "data/StockFamily.h"
#include "platform/World.h"
#include "shell/ControllerKit.h"
#include "shell/Encounter.h"
#include "shell/MainManager.h"
#include "shell/Screens.h"
#include "warehouse/WarehouseBtn.h"

namespace {
constexpr double kReturnDelay = 0.2;

using ControllerKit::SetShown;
using ControllerKit::SetText;
}  // namespace

void WarehouseBtn::SellOut() {
    ControllerKit::Play("click");
    OpenSellOutPanel();
}

void WarehouseBtn::OpenSellOutPanel() {
    MainManager& mm = uses_->main;
    Encounter& mb = uses_->encounter;
    DataManager& dm = uses_->data;
    StockFamily stock = StockFamily::Of(uses_->save.gameData, card.big);
    const int32_t k = card.stockIndex;
    if (!stock.Has(k)) return;  // nothing selected that is still in stock
    const size_t ks = static_cast<size_t>(k);
    const size_t item = static_cast<size_t>(mm.index);
    const auto& pictures = stock.repaired[ks] ? dm.sellOutNewArticle : dm.sellOutArticle;
    if (auto* picture = mm.sellOutImg.get()) {
        if (mm.index >= 0 && item < pictures.size()) picture->sprite = pictures[item];
        picture->SetNativeSize();
    }
    const int32_t paid = stock.income[ks];
    SetText(mm.buyPriceText, PlainDollar(paid));
    SetText(mm.sellOutText, PlainDollar(mb.sellOutNum));
    profit = SatSub(mb.sellOutNum, paid);
    SetText(mm.profitText, PlainDollar(profit));
    if (mm.index >= 0 && item < dm.itemName.size()) SetText(mm.sellOutName, dm.itemName[item]);
    mm.OpenPanel(mm.sellOut.get(), mm.sellOutOpenTween);
    sellOutOpen_ = true;
    sale_ = card;
    saleAmount_ = mb.sellOutNum;
    saleForBuyer_ = mb.isBuy;
}

void WarehouseBtn::SellOutClose() {
    ControllerKit::Play("click");
    sellOutOpen_ = false;
    MainManager& mm = uses_->main;
    mm.ClosePanel(mm.sellOutCloseTween);
}

void WarehouseBtn::DropSellOut() {
    if (!sellOutOpen_) return;
    sellOutOpen_ = false;
    MainManager& mm = uses_->main;
    mm.ClosePanel(mm.sellOutCloseTween);
}

void WarehouseBtn::Sell() {
    Encounter& mb = uses_->encounter;
    Screens& hb = uses_->screens;
    if (!sellOutOpen_) return;
    // The panel sells what it showed when it opened, whatever was selected since.
    StockFamily stock = StockFamily::Of(uses_->save.gameData, sale_.big);
    const int32_t a = saleAmount_;
    const int32_t k = sale_.stockIndex;
    SellOutClose();
    if (!stock.Has(k) || stock.objects[static_cast<size_t>(k)] != sale_.item) return;
    // A buyer's sale stays one: never booked as a quick sale once the buyer is no longer served, and a
    // quick sale never books as a buyer's.
    if (saleForBuyer_ != mb.isBuy) return;

    PlayEffect(0);
    ControllerKit::Play("coin");
    // A quick sale pays the drawer in the fewest pieces; a buyer's cash comes in at the counter instead.
    if (mb.isBuy)
        Ledger::SaleToBuyer(sale_.big, k, a);
    else
        Ledger::QuickSale(sale_.big, k, a);
    mb.StockRemoved(sale_.big, k);
    hb.RefreshCoin();
    RefreshAfterSale(sale_.big, k);
    // A buyer's sale is made: from here the deal is the buyer's payment, which ends at the counter.
    if (mb.isBuy) {
        mb.deal.Pay();
        SetShown(backMain, false);
    }
    gameObject()->world().Invoke(weak_from_this(), kReturnDelay, [this] { Return(); });
}

void WarehouseBtn::Return() {
    Encounter& mb = uses_->encounter;
    DataManager& dm = uses_->data;
    Screens& hb = uses_->screens;
    if (!mb.isBuy && !dm.isExist) return;  // a quick sale stays in the warehouse
    hb.mode = Mode::Main;
    mb.isBuy = false;
    mb.ShowHead();
    SetShown(hb.warehouse, false);
    SetShown(hb.home, false);
    SetShown(hb.main, true);
    // Every way back to the counter brings the daily gift button back with it.
    SetShown(hb.sign, true);
    // The warehouse stays shut until the buyer's payment is done (the counter shows why).
    SetShown(backMain, false);
    if (auto* an = mb.animator.get()) an->SetTrigger("idle");
    mb.Return();
}
