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
#include "harness/GameChecks.h"
#include "home/HomeBtn.h"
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
        // The largest denomination that fits missing from the drawer while several of it are owed: a
        // larger piece is changed down first rather than counting the amount out in small coins.
        for (size_t i = 0; i < Denominations::kKeys.size(); ++i) {
            if (Denominations::kCents[i] > owed) continue;
            if (dm->ReadMoneyNumData(Denominations::kKeys[i]) == 0 && owed >= 2 * Denominations::kCents[i])
                for (size_t j = i; j-- > 0;) {
                    const std::string line =
                        "drag drawer:" + Denominations::kKeys[j] + " drawer:" + Denominations::kKeys[j + 1];
                    if (dm->ReadMoneyNumData(Denominations::kKeys[j]) > 0 && Try(line)) return line;
                }
            break;
        }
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

    MainBtn* mb = MainBtn::Instance;
    qm::GameObject* guest = mb ? mb->guestPositive.get() : nullptr;
    // Each guest gets its own way of being dealt with, drawn once.
    if (guest != guest_) {
        guest_ = guest;
        policy_ = Roll();
        if (guest) browsedThisGap_ = false;
    }
    // (No guest, or one no rule knows, is dealt with as a seller: only the other kinds have ways of their own.)
    const Guest who = guest && mb ? GuestKinds::Who(*guest, mb->item).value_or(Guest::Seller) : Guest::Seller;
    const int32_t coin = Prefs::GetInt("Coin");
    const int32_t demand = GameChecks::RobberCost();
    const bool robber = who == Guest::Robber, payRobber = robber && policy_ < payRobbers;
    // The coin offer is watched for what a robber to be paid asks; otherwise it is closed.
    if (payRobber) wantCoins_ = demand;
    if (shown_.count("HomeBtn.WatchAdClose")) {
        if (coin < wantCoins_ || roomVideos_ > 0) {
            // A press that started no video (the next one still loading) is followed by a wait.
            if (coin == addCoinAt_ && !waited_) {
                waited_ = true;
                Try("wait 0.5");
                return "wait 0.5";
            }
            waited_ = false;
            if (Try("press HomeBtn.AddCoin")) {
                addCoinAt_ = coin;
                --roomVideos_;
                loading_ = 0;
                return "press HomeBtn.AddCoin";
            }
            // The next video may still be loading.
            if (loading_++ < 20 && Try("wait 0.5")) return "wait 0.5";
        }
        if (Try("press HomeBtn.WatchAdClose")) {
            settle_ = true;
            wantCoins_ = roomVideos_ = loading_ = 0;
            addCoinAt_ = -1;
            return "press HomeBtn.WatchAdClose";
        }
    }
    if (robber) {
        if (payRobber && Try("press MainBtn.GiveMoney")) return "press MainBtn.GiveMoney";
        if (!payRobber && Try("press MainBtn.CallPolice")) return "press MainBtn.CallPolice";
    }
    // A seller the balance cannot pay is sent away rather than accepted.
    bool cannotPay = mb && Money::Instance && dm && mb->item != GuestKind::Buyer &&
                     Money::Instance->finallyMoney > dm->ReadCoinData();
    // A buyer asking for a type the warehouse does not hold is sent away too.
    if (mb && mb->item == GuestKind::Buyer && Save::Instance) {
        const GameData& g = Save::Instance->gameData;
        const bool held = std::count(g.smallType.begin(), g.smallType.end(), mb->typeNum) > 0 ||
                          std::count(g.bigType.begin(), g.bigType.end(), mb->typeNum) > 0;
        cannotPay = !held;
    }
    // The offers by video now and then: a thief reported, a special offer taken, a price halved or doubled.
    // Of the thieves not reported, some are sent away and the rest bought from.
    if (who == Guest::Thief && policy_ < reportThieves && Try("press MainBtn.CallPolice"))
        return "press MainBtn.CallPolice";
    if (who == Guest::Thief && policy_ >= std::max(90, reportThieves) && Try("press MainBtn.Refuse"))
        return "press MainBtn.Refuse";
    if (who == Guest::SpecialOffer && policy_ < takeOffers && Try("press MainBtn.Vip")) return "press MainBtn.Vip";
    if (policy_ % 10 == 0 && Try("press MainBtn.Discount")) return "press MainBtn.Discount";
    if (policy_ % 10 == 1 && Try("press MainBtn.Double")) return "press MainBtn.Double";
    if (policy_ % 4 == 0 && Try("press MainBtn.CatchDouble")) return "press MainBtn.CatchDouble";
    if (policy_ % 4 == 0 && Try("press MainBtn.DailyBtn")) return "press MainBtn.DailyBtn";

    // Between guests, now and then a look around the storage.
    const std::string stage = GameChecks::Stage(false);
    if (browsing_ > 0 || (!browsedThisGap_ && (GameChecks::BetweenGuests() || stage == "guest walking in") &&
                          (browsedThisGap_ = true, Roll() < browse)))
        if (std::string line = Browse(); !line.empty()) return line;

    // Sells from the card only to the buyer being served; a purchase card just goes back.
    const bool serving = mb && mb->isBuy;
    const std::vector<const char*> kOrder = {
        // A full storage: another room, so the stock keeps growing for buyers (closed when it cannot be paid).
        serving ? "" : "press WarehouseBtn.Expansion",
        "press WarehouseBtn.ExpansionClose",
        "press MainBtn.CloseDaily",
        serving ? "press WarehouseBtn.Sell" : "press WarehouseBtn.SellOutClose",
        serving ? "press WarehouseBtn.SellOut" : "press HomeBtn.BackWarehouse",
        "press HomeBtn.BackWarehouse",
        serving ? "" : "press HomeBtn.BackMain",
        "press MainBtn.CallPolice",  // a robber that is not paid: the police, whatever the balance
        "press MainBtn.Catch",       // the arrest report's reward
        "press HomeBtn.SignClose",
        "press HomeBtn.SignGetClose",
        "press WarehouseBtn.Ok",  // a repair's outcome seen
        "press WarehouseBtn.No",  // a repair offer declined
        "press MainBtn.Begin",
    };
    if (cannotPay && Try("press MainBtn.Refuse")) return "press MainBtn.Refuse";
    if (!cannotPay && Try("press MainBtn.Accept")) return "press MainBtn.Accept";
    for (const char* line : kOrder)
        if (*line && Try(line)) {
            // Another room is worth a few videos when the balance falls short.
            if (std::string_view(line) == "press WarehouseBtn.Expansion") roomVideos_ = 6;
            // A panel on its way in or out takes a press only once it has arrived.
            const std::string_view l(line);
            settle_ = l.ends_with("Close") || l.ends_with("SellOut") || l.ends_with(".Sell") ||
                      l.ends_with("CloseDaily") || l.ends_with("Catch");
            return line;
        }
    // Nothing to do while a guest walks: a longer look.
    const char* wait = stage.ends_with("walk-out") || stage.ends_with("walking in") || stage == "between guests" ||
                               stage.rfind("police: ", 0) == 0
                           ? "wait 6"
                           : "wait 0.2";
    Try(wait);
    return wait;
}

std::string DealBot::Browse() {
    HomeBtn* hb = HomeBtn::Instance;
    MainBtn* mb = MainBtn::Instance;
    if (!hb || !mb || mb->isBuy) return {};
    if (hb->mode != Mode::Warehouse) {
        browsing_ = std::uniform_int_distribution<int>(2, 6)(rng_);
        return Try("press HomeBtn.OpenWarehouseMain") ? "press HomeBtn.OpenWarehouseMain" : (browsing_ = 0, "");
    }
    if (browsing_ <= 0) return {};
    --browsing_;
    // A card opened by a look is closed again; a quick sale is left to the players who mean it.
    if (Try("press WarehouseBtn.SellOutClose")) {
        settle_ = true;
        return "press WarehouseBtn.SellOutClose";
    }
    if (browsing_ == 0) return Try("press HomeBtn.BackMain") ? "press HomeBtn.BackMain" : "";
    const int r = Roll();
    if (r < 30) {
        const std::string line = r < 15 ? "swipe 0.8 0.5 0.2 0.5" : "swipe 0.2 0.5 0.8 0.5";
        return Try(line) ? line : "";
    }
    const bool big = r >= 75;
    const std::string line =
        (big ? "tap big:" : "tap small:") + std::to_string(std::uniform_int_distribution<int>(1, big ? 4 : 8)(rng_));
    Try(line);
    return line;
}

void DealBot::Cast(Guest guest, uint64_t pick) {
    MainBtn* mb = MainBtn::Instance;
    DataManager* dm = DataManager::Instance;
    if (!mb || !dm) return;
    std::vector<int32_t> figures;
    for (size_t i = 0; i < dm->guestPositive.size(); ++i)
        if (qm::GameObject* g = dm->guestPositive[i].get()) {
            const std::optional<Guest> by = GuestKinds::ByFigure(*g);
            if (guest == Guest::Robber || guest == Guest::Thief ? by == guest : !by)
                figures.push_back(static_cast<int32_t>(i));
        }
    if (figures.empty()) return;
    mb->nextFigure = figures[pick % figures.size()];
    mb->nextKindDraw.reset();
    if (guest == Guest::SpecialOffer) mb->nextKindDraw = GuestKinds::FirstDrawOf(GuestKind::SpecialOffer);
    if (guest == Guest::Buyer) mb->nextKindDraw = GuestKinds::FirstDrawOf(GuestKind::Buyer);
    // A buyer asks for a type the storage holds, when it holds any.
    mb->nextTypeDraw.reset();
    if (guest == Guest::Buyer)
        if (const std::vector<int32_t> types = HeldTypes(); !types.empty())
            mb->nextTypeDraw = types[(pick >> 8) % types.size()];
    if (guest == Guest::Seller) mb->nextKindDraw = GuestKinds::FirstDrawOf(GuestKind::SellerOrThief);
}

std::vector<int32_t> DealBot::HeldTypes() {
    if (!Save::Instance) return {};
    const GameData& g = Save::Instance->gameData;
    std::vector<int32_t> types(g.smallType.begin(), g.smallType.end());
    types.insert(types.end(), g.bigType.begin(), g.bigType.end());
    return types;
}
