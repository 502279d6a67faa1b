// The way out of a hand-over that the drawer cannot cover.
#include "cash/CashKit.h"
#include "cash/Money.h"
#include "cash/Reset.h"
#include "data/DataManager.h"
#include "data/Ledger.h"
#include "data/Prefs.h"
#include "encounter/MainBtn.h"
#include "platform/Registry.h"
#include "platform/TweenExt.h"
#include "platform/World.h"
#include "shell/ControllerKit.h"
#include "shell/MainManager.h"
#include "shell/Screens.h"
#include "warehouse/WarehouseBtn.h"

namespace {
// A hand-over is running and the drawer, exchanges included, can no longer pay what is still owed.
bool Stuck(const MainManager& mm, DataManager& dm) {
    if (!mm.isBuy) return false;
    const int32_t owed = dm.ReadDibData();
    return owed > 0 && CashKit::DrawerTotal(dm) < owed;
}
}  // namespace

void MainBtn::RegisterCallOff() {
    auto& r = gameObject()->world().registry();
    auto o = weak_from_this();
    r.Add("MainBtn.callOff", o, &callOff);
    r.AddOperation("MainBtn.CallOff", o, [this] { CallOff(); });
}

void MainBtn::RefreshCallOff() {
    qm::GameObject* c = callOff.get();
    if (ControllerKit::Lacks({{"MainBtn.callOff", c}, {"MainManager", manager_.get()}})) return;
    const bool stuck = Stuck(*manager_.get(), uses_->data);
    if (c->activeSelf() != stuck) c->SetActive(stuck);
}

void MainBtn::CallOff() {
    if (!Stuck(uses_->main, uses_->data)) return;
    MainManager& mm = uses_->main;
    // The guest goes as after a refusal (the click, the sad reaction, the walk out).
    SendAway();
    if (qm::GameObject* bp = uses_->money.moneyBackpack.get())
        for (auto& ch : bp->transform().children())
            if (auto* r = ch->GetComponent<Reset>(); r && !ch->isDestroyed()) r->CallOff();
    Prefs::DeleteKey("Dib");
    Prefs::DeleteKey("Total");
    CashKit::ClearGiven();
    Ledger::DealAbandoned();
    mm.Cleared();
    CashKit::SetNum(mm, "");
    CashKit::SetTotal(mm, "");
    mm.isBuy = false;
    if (auto* box = mm.box.get()) box->enabled = false;
    if (auto* c = callOff.get()) c->SetActive(false);
    qm::GameObject* strip = uses_->screens.main.get();
    if (ControllerKit::Lacks({{"HomeBtn.main", strip}})) return;
    // The movement may end after the scene is gone: it finds the controllers again.
    qm::DOMoveY(*strip, CashKit::Dis(), 0.5f).OnComplete([] {
        if (Screens* h = Screens::Instance) h->ShowDecorationBtn();
        if (WarehouseBtn::Instance)
            if (auto* w = WarehouseBtn::Instance->warehouseMain.get()) w->SetActive(true);
        if (MainManager::Instance) MainManager::Instance->Show();
    });
}
