#include "harness/DealBot.h"

#include "app/ScriptDriver.h"
#include "cash/Money.h"
#include "data/DataManager.h"
#include "data/Denominations.h"
#include "data/Prefs.h"
#include "data/Save.h"

#include <algorithm>
#include <string_view>
#include <vector>
#include "encounter/MainBtn.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "shell/MainManager.h"

bool DealBot::Try(const std::string& line) {
    // A press of a control that is not shown cannot land: skip it without another look at the world.
    if (line.starts_with("press ") && !shown_.count(line.substr(6))) return false;
    std::string err;
    return driver_.Execute(line, err);
}

void DealBot::Look() {
    // One walk over the world per action: the operations of the controls shown now.
    shown_.clear();
    qm::Engine::Get().world->ForEach(
        [&](qm::GameObject* g) {
            auto* b = g->GetComponent<qm::Button>();
            if (b && g->activeInHierarchy() && !g->isDestroyed() && b->interactable && b->enabled &&
                !b->operation.empty())
                shown_.insert(b->operation);
        },
        true);
}

std::string DealBot::Act() {
    if (settle_) {
        settle_ = false;
        Try("wait 0.5");
        return "wait 0.5";
    }
    Look();
    // Actions that change nothing for a long while (a control that ignores its press, a guest
    // nothing can serve) give way to the ways out of an encounter, one after another.
    std::string now;
    for (const char* k : {"Level", "Coin", "Dib", "Total"}) now += std::to_string(Prefs::GetInt(k)) + ",";
    if (Save::Instance)
        now +=
            std::to_string(Save::Instance->gameData.smallObjects.size() + Save::Instance->gameData.bigObjects.size());
    stalled_ = now == last_ ? stalled_ + 1 : 0;
    last_ = now;
    if (stalled_ > 40) {
        static const char* const kWaysOut[] = {"press MainBtn.Refuse",
                                               "press MainBtn.CallPolice",
                                               "press HomeBtn.BackWarehouse",
                                               "press HomeBtn.BackMain",
                                               "press HomeBtn.Close",
                                               "press MainBtn.CloseDaily",
                                               "press HomeBtn.SetClose",
                                               "press WarehouseBtn.SellOutClose",
                                               "press WarehouseBtn.ExpansionClose"};
        for (size_t i = 0; i < std::size(kWaysOut); ++i) {
            const char* line = kWaysOut[(static_cast<size_t>(fallback_) + i) % std::size(kWaysOut)];
            if (Try(line)) {
                fallback_ = (fallback_ + static_cast<int>(i) + 1) % static_cast<int>(std::size(kWaysOut));
                stalled_ = 0;
                settle_ = std::string_view(line).ends_with("Close");
                return line;
            }
        }
    }
    return Choose();
}

std::string DealBot::Choose() {
    // A video on screen is watched to its end and closed: the reward is what was asked for.
    if (Try("ad watch")) return "ad watch";
    DataManager* dm = DataManager::Instance;
    MainManager* mm = MainManager::Instance;
    if (dm && mm && mm->isBuy && dm->ReadDibData() > 0) {
        const int32_t owed = dm->ReadDibData();
        for (size_t i = 0; i < Denominations::kKeys.size(); ++i) {
            const std::string& k = Denominations::kKeys[i];
            if (Denominations::kCents[i] <= owed && dm->ReadMoneyNumData(k) > 0 && Try("tap drawer:" + k))
                return "tap drawer:" + k;
        }
        // No piece small enough: change the smallest larger one into the next denomination down.
        for (size_t i = Denominations::kKeys.size() - 1; i-- > 0;) {
            const std::string& k = Denominations::kKeys[i];
            const std::string line = "drag drawer:" + k + " drawer:" + Denominations::kKeys[i + 1];
            if (dm->ReadMoneyNumData(k) > 0 && Try(line)) return line;
        }
        if (Try("press MainBtn.CallOff")) return "press MainBtn.CallOff";
    }
    if (auto cash = qm::Engine::Get().world->registry().FindTarget("cash"))
        for (const std::string& k : Denominations::kKeys)
            if (cash(k) && Try("tap cash:" + k)) return "tap cash:" + k;

    // A seller the balance cannot pay is sent away rather than accepted.
    MainBtn* mb = MainBtn::Instance;
    bool cannotPay = mb && Money::Instance && dm && mb->item != GuestKind::Buyer &&
                     Money::Instance->finallyMoney > dm->ReadCoinData();
    // A buyer asking for a type the warehouse does not hold is sent away too.
    if (mb && mb->item == GuestKind::Buyer && Save::Instance) {
        const GameData& g = Save::Instance->gameData;
        const bool held = std::count(g.smallType.begin(), g.smallType.end(), mb->typeNum) > 0 ||
                          std::count(g.bigType.begin(), g.bigType.end(), mb->typeNum) > 0;
        cannotPay = !held;
    }
    // Sells from the card only to the buyer being served; a purchase card just goes back.
    const bool serving = mb && mb->isBuy;
    const std::vector<const char*> kOrder = {
        // A full storage: another room, so the stock keeps growing for buyers (closed when it cannot be paid).
        "press WarehouseBtn.Expansion",
        "press WarehouseBtn.ExpansionClose",
        "press HomeBtn.AddCoin",  // the coin offer: watch the video for coins when the balance ran short
        "press HomeBtn.WatchAdClose",
        "press MainBtn.CloseDaily",
        serving ? "press WarehouseBtn.Sell" : "press WarehouseBtn.SellOutClose",
        serving ? "press WarehouseBtn.SellOut" : "press HomeBtn.BackWarehouse",
        "press HomeBtn.BackWarehouse",
        "press MainBtn.CallPolice",  // a robber: the police, whatever the balance
        "press MainBtn.GiveMoney",
        "press MainBtn.Catch",  // the arrest report's reward
        "press HomeBtn.SignClose",
        "press HomeBtn.SignGetClose",
        "press MainBtn.Begin",
    };
    if (cannotPay && Try("press MainBtn.Refuse")) return "press MainBtn.Refuse";
    if (!cannotPay && Try("press MainBtn.Accept")) return "press MainBtn.Accept";
    for (const char* line : kOrder)
        if (Try(line)) {
            // A panel on its way in or out takes a press only once it has arrived.
            settle_ = std::string_view(line).ends_with("Close") || std::string_view(line).ends_with("SellOut");
            return line;
        }
    Try("wait 0.1");
    return "wait 0.1";
}
