#include "app/Books.h"

#include <algorithm>
#include <limits>

#include "cash/Money.h"
#include "cash/MoneyDrag.h"
#include "cash/Reset.h"
#include "data/CatalogueTables.h"
#include "data/DataManager.h"
#include "data/Denominations.h"
#include "data/Ledger.h"
#include "data/Prefs.h"
#include "data/Save.h"
#include "encounter/MainBtn.h"
#include "platform/World.h"
#include "shell/MainManager.h"

namespace {

std::string Str(int64_t v) { return std::to_string(v); }

// A stored amount as the game reads it; absent keys read as their defaults, and reading changes nothing.
int32_t Read(const std::string& key, int32_t absent = 0) { return Prefs::HasKey(key) ? Prefs::GetInt(key) : absent; }

void CheckFamily(const GameData& g, bool big, std::vector<Books::Fault>& out) {
    const char* name = big ? "big" : "small";
    const auto& objects = big ? g.bigObjects : g.smallObjects;
    const auto& type = big ? g.bigType : g.smallType;
    const auto& price = big ? g.bigPrice : g.smallPrice;
    const auto& income = big ? g.bigIncome : g.smallIncome;
    const size_t n = objects.size();
    if (type.size() != n || price.size() != n || income.size() != n ||
        (big ? g.isBigRepair : g.isSmallRepair).size() != n || (big ? g.isBig : g.isSmall).size() != n) {
        out.push_back(
            {std::string("lists:") + name, std::string("the ") + name + " stock lists disagree: " + g.ToJson()});
        return;
    }
    for (size_t k = 0; k < n; ++k) {
        if (objects[k] < 0 || objects[k] >= Catalogue::kItemCount || type[k] < 0 || type[k] >= Catalogue::kTypeCount ||
            price[k] < 0 || income[k] < 0) {
            out.push_back({std::string("entry:") + name, std::string(name) + " stock entry " +
                                                             Str(static_cast<int64_t>(k)) + " is item " +
                                                             Str(objects[k]) + ", type " + Str(type[k]) + ", value " +
                                                             Str(price[k]) + ", paid " + Str(income[k])});
            return;
        }
    }
}

}  // namespace

Books::Audit Books::Take() {
    Audit a;
    MainBtn* mb = MainBtn::Instance;
    MainManager* mm = MainManager::Instance;
    Money* money = Money::Instance;
    if (!DataManager::Instance || !mb || !mm || !money) return a;
    a.live = true;
    auto fault = [&](std::string key, std::string text) { a.faults.push_back({std::move(key), std::move(text)}); };

    int64_t drawer = 0;
    for (int i = 0; i < Denominations::kCount; ++i) {
        const std::string key(Denominations::At(i).key);
        const int32_t n = Read(key, Denominations::At(i).startCount);
        if (n < 0) fault("count:" + key, "the drawer holds " + Str(n) + " pieces of " + key);
        drawer += int64_t{n} * Denominations::Cents(i);
    }
    const int32_t coin = Read("Coin", 5000);
    a.drawer = drawer;
    // Amounts that only ever grow between two resets, or are paid out only when covered. Profit
    // ("Earn" less "Deficit") may be negative, and so may "Income": a sale lowers it by the price,
    // which can be more than the item added.
    for (const char* key : {"Coin", "Earn", "Deficit", "Dib", "Total"})
        if (const int32_t v = Read(key); v < 0)
            fault(std::string("amount:") + key, std::string("\"") + key + "\" is " + Str(v));

    // What a payment holds outside the drawer. Pieces paid out lie on the counter while money is
    // owed (those on their way back included, the one in the player's hand not). A buyer's sale has
    // raised the balance by the price before any cash comes in: from then until its change is paid
    // the drawer holds the cash taken in ("Total", less what is still in the air) and owes the change.
    int64_t counter = 0, mat = 0, flying = 0;
    if (qm::GameObject* bp = money->moneyBackpack.get())
        for (auto& ch : bp->transform().children())
            if (auto* r = ch->GetComponent<Reset>(); r && !ch->isDestroyed() && r->HandedOut())
                counter += Denominations::Cents(r->index);
    for (qm::GameObject* p : money->Pieces()) {
        auto* md = p->GetComponent<MoneyDrag>();
        int d = -1;
        const std::string& n = p->name;
        if (n.size() <= 7 || !Denominations::IndexOf(n.substr(0, n.size() - 7), d)) continue;
        // One on its way in counts until it lands, even when it is cleared away meanwhile.
        if (md && md->Flying())
            flying += Denominations::Cents(d);
        else if (!p->isDestroyed())
            mat += Denominations::Cents(d);
    }
    const bool owing = Prefs::HasKey("Dib"), takingIn = Prefs::HasKey("Total");
    // (Between the sale and the cash laid out, the warehouse is still serving the buyer.)
    const bool buyer =
        (mb->deal.Paying() && (mb->item == GuestKind::Buyer || mb->isBuy)) || takingIn || mat + flying > 0;
    const int32_t total = Read("Total"), price = money->finallyMoney;
    a.handOver = mb->deal.Paying() || owing || takingIn;
    a.imbalance = drawer - coin + (owing ? counter : 0) + (buyer ? flying - total + price : 0);
    if (owing) {
        const int64_t owed = buyer ? int64_t{total} - price : price;
        if (Read("Dib") + counter != owed)
            fault("dib", "\"Dib\" " + Str(Read("Dib")) + " with " + Str(counter) + " on the counter, " + Str(owed) +
                             " owed (price " + Str(price) + ", \"Total\" " + Str(total) + ")");
    }
    // Once laid out, the buyer's cash is on the mat or taken in.
    if (buyer && mat + total > 0 && mat + total != money->newMoney)
        fault("mat", "the buyer's cash: " + Str(mat) + " on the mat and \"Total\" " + Str(total) + " of " +
                         Str(money->newMoney));

    if (Save::Instance) {
        const GameData& g = Save::Instance->gameData;
        CheckFamily(g, false, a.faults);
        CheckFamily(g, true, a.faults);
        for (int32_t d : g.testArray)
            if (d < 0 || d >= Catalogue::kItemCount) {
                fault("deck", "the deck holds " + Str(d));
                break;
            }
    }
    return a;
}

bool Books::Seen::operator==(const Seen& o) const {
    if (audit.live != o.audit.live || audit.imbalance != o.audit.imbalance ||
        audit.faults.size() != o.audit.faults.size())
        return false;
    for (size_t i = 0; i < audit.faults.size(); ++i)
        if (audit.faults[i].key != o.audit.faults[i].key) return false;
    return coin == o.coin && level == o.level && stock == o.stock && guest == o.guest && paying == o.paying;
}

Books::Seen Books::Look() {
    Seen s;
    s.audit = Take();
    if (!s.audit.live) return s;
    s.coin = Read("Coin", 5000);
    s.level = Read("Level");
    if (Save::Instance)
        s.stock = Save::Instance->gameData.smallObjects.size() + Save::Instance->gameData.bigObjects.size();
    MainBtn* mb = MainBtn::Instance;
    s.guest = mb->guestPositive.get();
    s.paying = s.audit.handOver;
    return s;
}

void Books::Rebase(const Seen& now) {
    expectedImbalance_ = now.audit.imbalance;
    tolerated_.clear();
    for (const Fault& f : now.audit.faults) tolerated_.push_back(f.key);
}

bool Books::Tolerated(const std::string& key) const {
    return std::find(tolerated_.begin(), tolerated_.end(), key) != tolerated_.end();
}

void Books::BeginFrame() {
    Seen now = Look();
    if (started_ && now == last_) return;
    Rebase(now);
    if (!started_ || now.guest != last_.guest || now.level != last_.level) salesToGuest_ = 0;
    last_ = std::move(now);
    started_ = true;
}

std::string Books::EndFrame(const qm::Engine& game) {
    Seen now = Look();
    std::vector<std::string> found;
    if (now.audit.live && last_.audit.live) {
        // A balance at its ceiling cannot take in what the drawer does; a drawer left short of the
        // balance from outside may be unable to pay a cost in full.
        const bool capped =
            now.coin == std::numeric_limits<int32_t>::max() || last_.coin == std::numeric_limits<int32_t>::max();
        const int64_t coinDrop = int64_t{last_.coin} - now.coin, drawerDrop = last_.audit.drawer - now.audit.drawer;
        const bool shortCost = expectedImbalance_ < 0 && !now.audit.handOver && !last_.audit.handOver &&
                               drawerDrop >= 0 && drawerDrop < coinDrop && now.audit.drawer < coinDrop - drawerDrop &&
                               now.audit.imbalance <= 0;
        if (now.audit.imbalance != expectedImbalance_ && !capped && !shortCost)
            found.push_back(std::string(now.audit.handOver ? "during a hand-over the drawer, the counter and the mat"
                                                           : "the drawer") +
                            " and \"Coin\" " + Str(now.coin) + " moved apart by " +
                            Str(now.audit.imbalance - expectedImbalance_) + " cents");
        for (const Fault& f : now.audit.faults)
            if (!Tolerated(f.key)) found.push_back(f.text);
        // A buyer buys one item: the sale is the one the payment is for, or one booked at the buyer's
        // price while the buyer waits (a panel that outlived the buyer's card).
        MainBtn* mb = MainBtn::Instance;
        if (now.guest != last_.guest || now.level != last_.level) salesToGuest_ = 0;
        const bool buyer = mb->item == GuestKind::Buyer && now.guest;
        const int32_t price = Money::Instance->finallyMoney;
        const bool paymentBegun = now.paying && !last_.paying;
        const bool soldAtOffer = now.stock + 1 == last_.stock && int64_t{now.coin} - last_.coin == price;
        if (buyer && (paymentBegun || soldAtOffer) && ++salesToGuest_ > 1)
            found.push_back("a second sale to the same buyer (" + Str(price) + " cents)");
    } else if (now.audit.live) {
        salesToGuest_ = 0;  // the game scene came up: what it loaded is taken as found
    }
    Rebase(now);
    last_ = std::move(now);
    started_ = true;
    if (found.empty()) return {};
    std::string out = "the books: ";
    for (size_t i = 0; i < found.size(); ++i) out += (i ? "; " : "") + found[i];
    out += "\nlast postings:\n" + Ledger::RecentPostings(game);
    return out;
}
