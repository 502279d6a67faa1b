// Moving between the home screen, the counter and the warehouse, and the coin offer's reward.
#include "data/DataManager.h"
#include "data/Denominations.h"
#include "data/Ledger.h"
#include "data/MoneyMath.h"
#include "data/Prefs.h"
#include "encounter/MainBtn.h"
#include "home/HomeBtn.h"
#include "home/ItemPanels.h"
#include "platform/Coroutine.h"
#include "platform/Registry.h"
#include "platform/TweenExt.h"
#include "platform/World.h"
#include "shell/ControllerKit.h"
#include "shell/MainManager.h"
#include "warehouse/WarehouseBtn.h"

namespace {

using ControllerKit::Play;
using ControllerKit::SetShown;
// An index past the end of the list is ignored, so a scene with fewer buttons does no harm here.
void ShowAt(const std::vector<qm::Ref<qm::GameObject>>& list, size_t i, bool on) {
    if (i < list.size()) SetShown(list[i], on);
}

}  // namespace

// The curtain of a screen change: fade to black with the emblem, the emblem shrinks away, and the
// warehouse is behind it. `fromCounter` picks the buttons of the counter screen over the home's.
qm::Task HomeBtn::Curtain(bool fromCounter) {
    MainManager& mm = uses_->main;
    if (mm.cutscenes && mm.cutscenesImg) {
        qm::Image& cut = *mm.cutscenes;
        qm::Image& emblem = *mm.cutscenesImg;
        cut.gameObject()->SetActive(true);
        emblem.gameObject()->SetActive(true);
        qm::DOFade(cut, 1.0f, 0.5f).SetEase(qm::Ease::Linear);
        co_await qm::DOFade(emblem, 1.0f, 0.5f).SetEase(qm::Ease::Linear);
        co_await qm::DOScale(*emblem.gameObject(), 0.0f, 1.0f).SetEase(qm::Ease::InBack);
    }
    if (auto* cut = mm.cutscenes.get()) {
        cut->gameObject()->SetActive(false);
        cut->gameObject()->transform().SetLocalScale({1, 1, 1});
        cut->color = {0, 0, 0, 0};
    }
    if (auto* emblem = mm.cutscenesImg.get()) {
        emblem->gameObject()->SetActive(false);
        emblem->gameObject()->transform().SetLocalScale({1, 1, 1});
        emblem->color = {1, 1, 1, 0};
    }
    WarehouseBtn& wb = uses_->storage;
    if (fromCounter) {
        mm.Hide();
        uses_->counter.ShowBtn();
        SetShown(wb.warehouseMain, false);
        // The purchase card came up behind the curtain: its own way back is the only one.
        const bool purchaseCard = wb.backWarehouse && wb.backWarehouse->activeSelf();
        if (!purchaseCard) SetShown(wb.backMain, true);
    } else {
        ShowAt(mm.showBtn, 1, false);
        SetShown(wb.warehouseHome, false);
        SetShown(wb.backHome, true);
    }
    Warehouse();
}

// The lambdas capture a raw this, so each operation is registered with the weak handle as its
// owner.
void HomeBtn::RegisterScreens() {
    auto& r = gameObject()->world().registry();
    auto o = weak_from_this();
    r.AddOperation("HomeBtn.OpenWarehouseHome", o, [this] { OpenWarehouseHome(); });
    r.AddOperation("HomeBtn.OpenWarehouseMain", o, [this] { OpenWarehouseMain(); });
    r.AddOperation("HomeBtn.BackHome", o, [this] { BackHome(); });
    r.AddOperation("HomeBtn.BackMain", o, [this] { BackMain(); });
    r.AddOperation("HomeBtn.BackWarehouse", o, [this] { BackWarehouse(); });
    r.AddOperation("HomeBtn.Warehouse", o, [this] { Warehouse(); });
    r.AddOperation("HomeBtn.Close", o, [this] { Close(); });
    r.AddOperation("HomeBtn.AddCoinAd", o, [this] { AddCoinAd(); });
}

void HomeBtn::OpenWarehouseHome() {
    Play("click");
    SetShown(decorationHomeBtn, false);
    SetShown(uses_->counter.begin, false);
    SetShown(sign, false);
    gameObject()->world().StartCoroutine(weak_from_this(), Curtain(false));
}

void HomeBtn::OpenWarehouseMain() {
    // Shut while a payment runs (the counter says why), and once on the way there or there.
    MainManager& mm = uses_->main;
    const bool curtain = mm.cutscenes && mm.cutscenes->gameObject()->activeSelf();
    if (uses_->counter.deal.StorageClosed() || curtain || (warehouse && warehouse->activeSelf())) return;
    Play("click");
    mode = Mode::Warehouse;
    SetShown(decorationBtn, false);
    SetShown(sign, false);
    gameObject()->world().StartCoroutine(weak_from_this(), Curtain(true));
}

void HomeBtn::Warehouse() { uses_->storage.BuildAndShow(); }

void HomeBtn::Close() {
    MainBtn& mb = uses_->counter;
    DataManager& dm = uses_->data;
    // Leaving while a buyer waits gives the counter back to that buyer.
    if (mb.isBuy || dm.isExist) {
        mb.isBuy = false;
        mb.deal.Unserve();
        dm.isExist = false;
        mode = Mode::Main;
        BackMain();
    }
    MainManager& mm = uses_->main;
    mm.HideFrames();
    SetShown(mm.information, false);
}

void HomeBtn::Back() {
    uses_->storage.DropSellOut();
    Close();
    SetShown(warehouse, false);
}

void HomeBtn::BackHome() {
    Play("click");
    Back();
    ShowAt(uses_->main.showBtn, 1, true);
    SetShown(decorationHomeBtn, DecorationCount(true) != static_cast<int32_t>(decorationHome.size()));
    SetShown(uses_->counter.begin, true);
    SetShown(sign, true);
    WarehouseBtn& wb = uses_->storage;
    SetShown(wb.warehouseHome, true);
    SetShown(wb.backHome, false);
    SetShown(main, false);
    SetShown(home, true);
}

void HomeBtn::BackMain() {
    Play("click");
    mode = Mode::Main;
    uses_->main.Show();
    Back();
    ShowDecorationBtn();
    SetShown(sign, true);
    WarehouseBtn& wb = uses_->storage;
    SetShown(wb.warehouseMain, true);
    SetShown(wb.backMain, false);
    SetShown(main, true);
    SetShown(home, false);

    MainBtn& mb = uses_->counter;
    mb.deal.Unserve();
    mb.RestoreGuestButtons();
}

void HomeBtn::BackWarehouse() {
    Play("click");
    // Also when the player had looked into the warehouse before the purchase card came up.
    mode = Mode::Main;
    Back();
    MainManager& mm = uses_->main;
    mm.Show();
    ShowDecorationBtn();
    SetShown(sign, true);
    SetShown(home, false);
    SetShown(main, true);
    WarehouseBtn& wb = uses_->storage;
    SetShown(wb.warehouseMain, true);
    SetShown(wb.backWarehouse, false);
    SetShown(wb.backMain, false);
    mm.ShowDaily();
}

void HomeBtn::AddCoinAd() {
    uses_->storage.PlayEffect(0);
    ControllerKit::Play("coin");
    // One 100-dollar banknote, into the balance, the drawer and the day's earnings alike.
    Ledger::Reward("coin offer", 10000, 10000, Denominations::IndexOfCents(10000), 1);
    RefreshCoin();
}

void HomeBtn::Message() { ItemPanels::Fill(*this, uses_->counter, uses_->data, uses_->language); }
