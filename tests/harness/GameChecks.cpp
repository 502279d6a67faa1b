#include "harness/GameChecks.h"

#include "app/Books.h"
#include "app/GameSession.h"
#include "cash/Money.h"
#include "data/DataManager.h"
#include "data/Denominations.h"
#include "data/Prefs.h"
#include "data/Save.h"
#include "encounter/MainBtn.h"
#include "home/HomeBtn.h"
#include "platform/KeyValueStore.h"
#include "shell/MainManager.h"

namespace GameChecks {

std::string Digest(const std::string& storeEntries, const std::string& stockBytes) {
    return storeEntries + "\nstock " + std::to_string(stockBytes.size()) + ":" + stockBytes;
}

GameSession::Config Config(const std::string& dir, uint64_t seed) {
    GameSession::Config c;
    c.dataDir = dir;
    c.seed = seed;
    c.now = qm::LocalTime{2026, 12, 23, 10, 0, 0};
    c.checkBooks = true;
    return c;
}

std::string StoreEntries(const qm::KeyValueStore& kv) {
    std::string out;
    for (const auto& k : kv.Keys()) {
        auto v = kv.Get(k);
        out += k + "=";
        if (auto* i = std::get_if<int32_t>(&*v))
            out += std::to_string(*i);
        else
            out += "'" + std::get<std::string>(*v) + "'";
        out += ";";
    }
    return out;
}

std::string FrameFaults() {
    const Books::Audit books = Books::Take();
    if (!books.faults.empty()) return books.faults.front().text;
    const bool dib = Prefs::HasKey("Dib"), total = Prefs::HasKey("Total");
    // While loading after a restart the game scene, which mends a payment cut short, is not up yet.
    if ((dib || total) && HomeBtn::Instance) {
        // A payment belongs to the guest at the counter: money owed out of the drawer once a deal
        // is decided, or the buyer's cash on its way in.
        HomeBtn* hb = HomeBtn::Instance;
        MainBtn* mb = MainBtn::Instance;
        MainManager* mm = MainManager::Instance;
        const bool cashOut = Money::Instance && !Money::Instance->Pieces().empty();
        const bool paying = hb && mb && mm && mb->guestPositive && (hb->isDie || mm->isBuy || cashOut);
        if (!paying) return std::string(dib ? "\"Dib\"" : "\"Total\"") + " exists outside a payment";
    }
    return {};
}

std::string Stage(bool adShowing) {
    HomeBtn* hb = HomeBtn::Instance;
    MainBtn* mb = MainBtn::Instance;
    MainManager* mm = MainManager::Instance;
    if (!hb || !mb || !mm) return "loading";
    if (mm->reportOpen) return adShowing ? "police: reward video" : "police: report";
    // The officer walks in; once there the arrested figure stands in for the guest and both walk out.
    if (mm->isCatch) {
        qm::GameObject* g = mb->guestPositive.get();
        return g && g->name.rfind("Arrested", 0) == 0 ? "police: arrest walk-out" : "police: officer walking in";
    }
    if (mm->isSettlement) return adShowing ? "day's end: bonus video" : "day's end: summary";
    qm::GameObject* guest = mb->guestPositive.get();
    const bool robber = guest && guest->CompareTag("Robber"), thief = guest && guest->CompareTag("Thieves");
    const char* kind = robber                                                ? "robber"
                       : mb->item == GuestKind::Buyer                        ? "sale"
                       : mb->item == GuestKind::SpecialOffer && !mb->article ? "special offer"
                       : thief                                               ? "stolen goods"
                                                                             : "purchase";
    const bool dib = Prefs::HasKey("Dib"), total = Prefs::HasKey("Total");
    const auto is = [&](const char* stage) { return std::string(kind) + ": " + stage; };
    switch (mb->deal.stage()) {
        case Deal::Stage::Offered:
            // A robber the balance cannot pay, also while the coin offer's videos play for it.
            if (adShowing && !(robber && mm->watchAd && mm->watchAd->activeInHierarchy()))
                return is(robber || thief ? "police video" : "offer video");
            return is(robber && (adShowing || hb->isDie || Prefs::GetInt("Coin") < RobberCost()) ? "cannot pay"
                                                                                                 : "offer");
        case Deal::Stage::Serving:
            return is(mm->sellOut && mm->sellOut->activeInHierarchy() ? "sell-out panel" : "choosing");
        case Deal::Stage::Paying:
            if (mb->item == GuestKind::Buyer) {
                if (dib) return is(Prefs::GetInt("Dib") > 0 ? "change" : "booking");
                return is(total ? "cash-in" : "cash arriving");
            }
            if (dib) return is(Prefs::GetInt("Dib") > 0 ? "paying" : "booking");
            return is("drawer coming");
        case Deal::Stage::Settled:
            // Until the figure is gone; then the shop is between guests (or in storage).
            if (guest) return is("walk-out");
            break;
        case Deal::Stage::None: break;
    }
    if (guest && !mb->deal.Open() && mm->isBuy) return is("paying");
    if (hb->mode == Mode::Warehouse) return adShowing ? "storage: video" : "storage";
    return guest ? "guest walking in" : "between guests";
}

int32_t RobberCost() { return 20000 + 5000 * Prefs::GetInt("RobberNum"); }

bool BetweenGuests() {
    MainBtn* mb = MainBtn::Instance;
    MainManager* mm = MainManager::Instance;
    return mb && mm && !mb->guestPositive && !Prefs::HasKey("Dib") && !Prefs::HasKey("Total") && !mm->isSettlement &&
           !mm->reportOpen && !mm->isCatch;
}

std::vector<std::string> DealKinds::Step(const std::string& st) {
    std::vector<std::string> done;
    if (!HomeBtn::Instance) {
        inGame_ = false;
        return done;
    }
    const int32_t robberNum = Prefs::GetInt("RobberNum"), coin = Prefs::GetInt("Coin");
    if (inGame_ && robberNum > robberNum_) done.emplace_back(coin < coin_ ? "robber paid" : "arrest");
    robberNum_ = robberNum;
    coin_ = coin;
    inGame_ = true;
    if (st == stage_) return done;
    if (st == "special offer: offer video") offerVideo_ = true;
    if (offerVideo_ && stage_.rfind("special offer", 0) == 0 && st.rfind("purchase: offer", 0) == 0)
        done.emplace_back("special offer taken");
    if (st.rfind("special offer", 0) != 0) offerVideo_ = false;
    const auto colon = stage_.find(": offer");
    if (colon != std::string::npos && st == stage_.substr(0, colon) + ": walk-out" && stage_.rfind("robber", 0) != 0)
        done.emplace_back("refused " + stage_.substr(0, colon));
    stage_ = st;
    return done;
}

DealWatch::Books DealWatch::Now() {
    Books b;
    DataManager* dm = DataManager::Instance;
    if (!dm) return b;
    b.coin = Prefs::GetInt("Coin");
    b.deficit = Prefs::GetInt("Deficit");
    b.income = Prefs::GetInt("Income");
    b.earn = Prefs::GetInt("Earn");
    for (size_t i = 0; i < Denominations::kKeys.size(); ++i)
        b.drawer += static_cast<int64_t>(Prefs::GetInt(Denominations::kKeys[i])) * Denominations::kCents[i];
    if (Save::Instance) {
        const GameData& g = Save::Instance->gameData;
        b.stock = g.smallObjects.size() + g.bigObjects.size();
        b.deck = g.testArray.size();
    }
    if (Money::Instance) b.price = Money::Instance->finallyMoney;
    if (MainBtn::Instance) {
        b.item = MainBtn::Instance->item;
        b.art = MainBtn::Instance->articleNum;
    }
    return b;
}

std::string DealWatch::Step() {
    // Deals happen in the game scene; a payment cut short by a restart is there from loading on
    // and is mended, not booked, when the game scene comes up.
    if (!DataManager::Instance || !HomeBtn::Instance) {
        paying_ = false;
        return {};
    }
    const bool paying = Prefs::HasKey("Dib") || Prefs::HasKey("Total");
    const int32_t coin = Prefs::GetInt("Coin"), signNum = Prefs::GetInt("signNum");
    const std::string signData = Prefs::HasKey("signData") ? Prefs::GetString("signData") : "";
    const size_t stock =
        Save::Instance ? Save::Instance->gameData.smallObjects.size() + Save::Instance->gameData.bigObjects.size() : 0;
    if (paying_ && (signNum != lastSignNum_ || signData != lastSignData_)) {
        // A purchase whose last piece went in the same frame took its price and added its item then too.
        const bool purchaseEnds = !paying && MainBtn::Instance && MainBtn::Instance->item != GuestKind::Buyer;
        claimed_ += int64_t{coin} - lastCoin_ + (purchaseEnds ? before_.price : 0);
        gifted_ += static_cast<int64_t>(stock) - static_cast<int64_t>(lastStock_) - (purchaseEnds ? 1 : 0);
    }
    lastCoin_ = coin;
    lastSignNum_ = signNum;
    lastSignData_ = signData;
    lastStock_ = stock;
    std::string fault;
    if (!paying_ && paying) {
        before_ = Now();
        claimed_ = gifted_ = 0;
    } else if (paying_ && !paying) {
        const Books after = Now();
        const int32_t price = before_.price;
        auto expect = [&](const char* what, int64_t got, int64_t want) {
            if (fault.empty() && got != want)
                fault = std::string(what) + " moved by " + std::to_string(got) + ", expected " + std::to_string(want) +
                        " (price " + std::to_string(price) + ")";
        };
        // A deal called off books nothing; one that books anything must book all of it.
        const int64_t coinMoved = int64_t{after.coin} - before_.coin - claimed_;
        const int64_t stockMoved = static_cast<int64_t>(after.stock) - static_cast<int64_t>(before_.stock) - gifted_;
        const bool booked =
            coinMoved != 0 || after.deficit != before_.deficit || after.income != before_.income || stockMoved != 0;
        // Money that came in meanwhile (a rewarded video's coins, a quick sale from the card) moves
        // the same books; such deals are counted but their figures are not checked...
        if (!booked) {
            ++calledOff;
        } else if (Prefs::GetInt("Earn") != before_.earn ||
                   (before_.item != GuestKind::Buyer && after.deficit - before_.deficit != price &&
                    after.deficit - before_.deficit == -coinMoved)) {
            // ...and so does a cost paid meanwhile (a decoration, a room): the balance down and
            // "Deficit" up by the same amount on top of the price.
            ++withOtherIncome;
        } else if (before_.item == GuestKind::Buyer) {
            ++completedSales;
            expect("the drawer", after.drawer - before_.drawer - claimed_, price);
            expect("\"Deficit\"", after.deficit - before_.deficit, price);
        } else {
            ++completedPurchases;
            const DataManager* dm = DataManager::Instance;
            const int32_t value = dm && before_.art >= 0 && static_cast<size_t>(before_.art) < dm->valuation.size()
                                      ? dm->valuation[static_cast<size_t>(before_.art)]
                                      : 0;
            expect("the balance", coinMoved, -static_cast<int64_t>(price));
            expect("the drawer", after.drawer - before_.drawer - claimed_, -static_cast<int64_t>(price));
            expect("\"Deficit\"", after.deficit - before_.deficit, price);
            expect("\"Income\"", after.income - before_.income, value);
            expect("the stock", stockMoved, 1);
            expect("the deck", static_cast<int64_t>(after.deck) - static_cast<int64_t>(before_.deck), -1);
        }
    }
    paying_ = paying;
    return fault;
}

}  // namespace GameChecks
