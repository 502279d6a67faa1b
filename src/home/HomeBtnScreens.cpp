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
void ShowAt(const std::vector<qm::Ref<qm::GameObject>>& list, size_t i, bool on) {
    if (i < list.size()) SetShown(list[i], on);
}

// The curtain of a screen change: fade to black with the emblem, the emblem shrinks away, and the
// warehouse is behind it. `fromCounter` picks the buttons of the counter screen over the home's.
qm::Task Curtain(HomeBtn* hb, bool fromCounter) {
    MainManager* mm = MainManager::Instance;
    if (mm && mm->cutscenes && mm->cutscenesImg) {
        qm::Image& cut = *mm->cutscenes;
        qm::Image& emblem = *mm->cutscenesImg;
        cut.gameObject()->SetActive(true);
        emblem.gameObject()->SetActive(true);
        qm::DOFade(cut, 1.0f, 0.5f).SetEase(qm::Ease::Linear);
        co_await qm::DOFade(emblem, 1.0f, 0.5f).SetEase(qm::Ease::Linear);
        co_await qm::DOScale(*emblem.gameObject(), 0.0f, 1.0f).SetEase(qm::Ease::InBack);
    }
    mm = MainManager::Instance;
    if (mm) {
        if (auto* cut = mm->cutscenes.get()) {
            cut->gameObject()->SetActive(false);
            cut->gameObject()->transform().SetLocalScale({1, 1, 1});
            cut->color = {0, 0, 0, 0};
        }
        if (auto* emblem = mm->cutscenesImg.get()) {
            emblem->gameObject()->SetActive(false);
            emblem->gameObject()->transform().SetLocalScale({1, 1, 1});
            emblem->color = {1, 1, 1, 0};
        }
    }
    WarehouseBtn* wb = WarehouseBtn::Instance;
    if (fromCounter) {
        if (mm) mm->Hide();
        if (MainBtn::Instance) MainBtn::Instance->ShowBtn();
        if (wb) {
            SetShown(wb->warehouseMain, false);
            // The purchase card came up behind the curtain: its own way back is the only one.
            const bool purchaseCard = wb->backWarehouse && wb->backWarehouse->activeSelf();
            if (!purchaseCard) SetShown(wb->backMain, true);
        }
    } else {
        if (mm) ShowAt(mm->showBtn, 1, false);
        if (wb) {
            SetShown(wb->warehouseHome, false);
            SetShown(wb->backHome, true);
        }
    }
    hb->Warehouse();
}

}  // namespace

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
    if (MainBtn::Instance) SetShown(MainBtn::Instance->begin, false);
    SetShown(sign, false);
    gameObject()->world().StartCoroutine(weak_from_this(), Curtain(this, false));
}

void HomeBtn::OpenWarehouseMain() {
    // Shut while a payment runs (the counter says why), and once on the way there or there.
    MainBtn* mb = MainBtn::Instance;
    MainManager* mm = MainManager::Instance;
    const bool curtain = mm && mm->cutscenes && mm->cutscenes->gameObject()->activeSelf();
    if ((mb && mb->deal.StorageClosed()) || curtain || (warehouse && warehouse->activeSelf())) return;
    Play("click");
    mode = Mode::Warehouse;
    SetShown(decorationBtn, false);
    SetShown(sign, false);
    gameObject()->world().StartCoroutine(weak_from_this(), Curtain(this, true));
}

void HomeBtn::Warehouse() {
    if (WarehouseBtn::Instance) WarehouseBtn::Instance->BuildAndShow();
}

void HomeBtn::Close() {
    MainBtn* mb = MainBtn::Instance;
    DataManager* dm = DataManager::Instance;
    // Leaving while a buyer waits gives the counter back to that buyer.
    if ((mb && mb->isBuy) || (dm && dm->isExist)) {
        if (mb) {
            mb->isBuy = false;
            mb->deal.Unserve();
        }
        if (dm) dm->isExist = false;
        mode = Mode::Main;
        BackMain();
    }
    if (MainManager* mm = MainManager::Instance) {
        mm->HideFrames();
        SetShown(mm->information, false);
    }
}

void HomeBtn::Back() {
    if (WarehouseBtn* wb = WarehouseBtn::Instance) wb->DropSellOut();
    Close();
    SetShown(warehouse, false);
}

void HomeBtn::BackHome() {
    Play("click");
    Back();
    MainManager* mm = MainManager::Instance;
    if (mm) ShowAt(mm->showBtn, 1, true);
    SetShown(decorationHomeBtn, DecorationCount(true) != static_cast<int32_t>(decorationHome.size()));
    if (MainBtn::Instance) SetShown(MainBtn::Instance->begin, true);
    SetShown(sign, true);
    if (WarehouseBtn* wb = WarehouseBtn::Instance) {
        SetShown(wb->warehouseHome, true);
        SetShown(wb->backHome, false);
    }
    SetShown(main, false);
    SetShown(home, true);
}

void HomeBtn::BackMain() {
    Play("click");
    mode = Mode::Main;
    MainManager* mm = MainManager::Instance;
    if (mm) mm->Show();
    Back();
    ShowDecorationBtn();
    SetShown(sign, true);
    if (WarehouseBtn* wb = WarehouseBtn::Instance) {
        SetShown(wb->warehouseMain, true);
        SetShown(wb->backMain, false);
    }
    SetShown(main, true);
    SetShown(home, false);

    if (MainBtn* mb = MainBtn::Instance) {
        mb->deal.Unserve();
        mb->RestoreGuestButtons();
    }
}

void HomeBtn::BackWarehouse() {
    Play("click");
    // Also when the player had looked into the warehouse before the purchase card came up.
    mode = Mode::Main;
    Back();
    MainManager* mm = MainManager::Instance;
    if (mm) mm->Show();
    ShowDecorationBtn();
    SetShown(sign, true);
    SetShown(home, false);
    SetShown(main, true);
    if (WarehouseBtn* wb = WarehouseBtn::Instance) {
        SetShown(wb->warehouseMain, true);
        SetShown(wb->backWarehouse, false);
        SetShown(wb->backMain, false);
    }
    if (mm) mm->ShowDaily();
}

void HomeBtn::AddCoinAd() {
    WarehouseBtn::PlayEffect(0);
    ControllerKit::Play("coin");
    DataManager* dm = DataManager::Instance;
    if (ControllerKit::Lacks({{"DataManager", dm}})) return;
    // One 100-dollar banknote, into the balance, the drawer and the day's earnings alike.
    Ledger::Reward("coin offer", 10000, 10000, Denominations::IndexOfCents(10000), 1);
    RefreshCoin();
}

void HomeBtn::Message() { ItemPanels::Fill(*this); }
