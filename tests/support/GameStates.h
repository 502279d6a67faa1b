#pragma once
// States of the running game that tests wait for with Harness::RunUntil, each named for the failure
// message of a wait that never ends: ASSERT_TRUE(h.RunUntil(GameStates::GuestAtCounter())).
#include <string>

#include "cash/Money.h"
#include "cash/MoneyDrag.h"
#include "cash/MoneyPanel.h"
#include "encounter/MainBtn.h"
#include "home/HomeBtn.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/TweenHandle.h"
#include "shell/MainManager.h"
#include "support/Harness.h"
#include "warehouse/SpriteDrag.h"
#include "warehouse/WarehouseBtn.h"

namespace GameStates {

using State = Harness::State;

inline bool Shown(const qm::Ref<qm::GameObject>& g) { return g && g->activeInHierarchy(); }

// A guest stands at the counter with its buttons live (not walking in or leaving).
inline State GuestAtCounter() {
    return {"a guest waiting at the counter", [] { return MainBtn::Instance && MainBtn::Instance->AtCounter(); }};
}
// A guest figure is on the counter strip, walking in, waiting or leaving.
inline State GuestOnCounter() {
    return {"a guest on the counter", [] { return MainBtn::Instance && MainBtn::Instance->guestPositive; }};
}
// A guest other than `previous` is on the counter (the next one walking in or there).
inline State NextGuestOnCounter(const qm::Ref<qm::GameObject>& previous) {
    return {"the next guest on the counter", [previous] {
                MainBtn* mb = MainBtn::Instance;
                return mb && mb->guestPositive && mb->guestPositive.get() != previous.get();
            }};
}
// The last guest has walked off and the next one is not yet on its way in.
inline State CounterEmpty() {
    return {"the counter without a guest", [] { return MainBtn::Instance && !MainBtn::Instance->guestPositive; }};
}
// The deal with the guest at the counter is decided; only its exit remains.
inline State DealSettled() {
    return {"the deal settled",
            [] { return MainBtn::Instance && MainBtn::Instance->deal.stage() == Deal::Stage::Settled; }};
}
// What the money panel counts now; None outside the game scene (a wait may start on the loading screen).
inline MoneyPanel::Phase CountingPhase() {
    MainManager* mm = MainManager::Instance;
    MainBtn* mb = MainBtn::Instance;
    HomeBtn* hb = HomeBtn::Instance;
    return mm && mb && hb ? MoneyPanel::Of(*mm, *hb, *mb) : MoneyPanel::Phase::None;
}
// No screen-change curtain is up.
inline bool CurtainDown() {
    MainManager* mm = MainManager::Instance;
    return mm && mm->cutscenes && !mm->cutscenes->gameObject()->activeSelf();
}
inline State CurtainDone() {
    return {"the curtain done", [] { return CurtainDown(); }};
}
// The warehouse is in view and the curtain that brought it is gone.
inline State InWarehouse() {
    return {"the warehouse in view",
            [] { return HomeBtn::Instance && Shown(HomeBtn::Instance->warehouse) && CurtainDown(); }};
}
// The warehouse lists the items of the type the buyer asked for.
inline State ChoosingForBuyer() {
    return {"the warehouse listing the buyer's wanted type",
            [] { return InWarehouse().holds() && MainBtn::Instance && Shown(MainBtn::Instance->informationSelect); }};
}
// The row of rooms has come to rest at the stop it was last sent to.
inline State RowAtRest() {
    return {"the row of rooms at rest", [] {
                return SpriteDrag::Instance && HomeBtn::Instance && HomeBtn::Instance->warehouse &&
                       HomeBtn::Instance->warehouse->transform().position().x == SpriteDrag::Instance->target;
            }};
}
// The card of an item just bought is up in the warehouse, with its own way back.
inline State PurchaseCardUp() {
    return {"the purchase card", [] { return WarehouseBtn::Instance && Shown(WarehouseBtn::Instance->backWarehouse); }};
}
// Every piece of the buyer's cash has flown into the player's reach.
inline State CashLanded() {
    return {"the buyer's cash landed in reach", [] {
                if (!Money::Instance) return false;
                auto pieces = Money::Instance->Pieces();
                if (pieces.empty()) return false;
                for (qm::GameObject* g : pieces)
                    if (!g->GetComponent<MoneyDrag>()) return false;
                return true;
            }};
}
// No piece of the buyer's cash is on its way into a compartment.
inline State NoCashInFlight() {
    return {"no piece of the buyer's cash in flight", [] {
                if (!Money::Instance) return false;
                for (qm::GameObject* g : Money::Instance->Pieces())
                    if (auto* md = g->GetComponent<MoneyDrag>(); md && !g->isDestroyed() && md->Flying()) return false;
                return true;
            }};
}
// The drawer is up and takes the pieces the player hands out.
inline State HandOverOpen() {
    return {"the drawer up for a hand-over", [] {
                MainManager* mm = MainManager::Instance;
                return mm && mm->box && mm->box->enabled;
            }};
}
// A panel of MainManager has grown to full size (its open tween has run out).
inline State PanelOpen(const std::string& name, const qm::Ref<qm::GameObject>& panel, const qm::TweenHandle& open) {
    return {name + " open", [&panel, &open] { return Shown(panel) && open.IsComplete(); }};
}
// A panel has shrunk away (its close tween hides it at the end).
inline State PanelClosed(const std::string& name, const qm::Ref<qm::GameObject>& panel) {
    return {name + " closed", [&panel] { return !Shown(panel); }};
}
// The panels of the home screen, the counter and the warehouse.
inline MainManager& Panels() { return *MainManager::Instance; }
inline State SellOutOpen() { return PanelOpen("the sell-out panel", Panels().sellOut, Panels().sellOutOpenTween); }
inline State SellOutClosed() { return PanelClosed("the sell-out panel", Panels().sellOut); }
inline State DailyOpen() { return PanelOpen("the day's summary", Panels().daily, Panels().dailyOpenTween); }
inline State DailyClosed() { return PanelClosed("the day's summary", Panels().daily); }
inline State ReportOpen() { return PanelOpen("the arrest report", Panels().arrest, Panels().catchOpenTween); }
inline State ReportClosed() { return PanelClosed("the arrest report", Panels().arrest); }
inline State ExpansionOpen() {
    return PanelOpen("the expansion panel", Panels().expansion, Panels().expansionOpenTween);
}
inline State ExpansionClosed() { return PanelClosed("the expansion panel", Panels().expansion); }
inline State RepairOpen() { return PanelOpen("the repair panel", Panels().repair, Panels().repairOpenTween); }
inline State RepairClosed() { return PanelClosed("the repair panel", Panels().repair); }
inline State SettingsOpen() { return PanelOpen("the settings panel", Panels().set, Panels().setOpenTween); }
inline State SettingsClosed() { return PanelClosed("the settings panel", Panels().set); }
inline State CoinOfferOpen() { return PanelOpen("the coin offer", Panels().watchAd, Panels().watchAdOpenTween); }
inline State CoinOfferClosed() { return PanelClosed("the coin offer", Panels().watchAd); }
inline State CalendarOpen() { return PanelOpen("the sign-in calendar", Panels().sign, Panels().signOpenTween); }
inline State CalendarClosed() { return PanelClosed("the sign-in calendar", Panels().sign); }
inline State SignRewardOpen() { return PanelOpen("the sign-in reward", Panels().signGet, Panels().signGetOpenTween); }
inline State SignRewardClosed() { return PanelClosed("the sign-in reward", Panels().signGet); }

}  // namespace GameStates
