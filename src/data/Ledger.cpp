/*
 * Turns deals, costs and rewards into signed moves, applies them to the stored figures and drawer
 * counts, and records them as one journal line. A posting fills a Moves and passes it to Book; one
 * that changes the stock edits and saves the record first. Payments at the counter also keep a
 * text copy of the open deal under one store key, which gathers each piece moved and a buyer's
 * sale until the payment ends and the key is deleted. UndoOpenDeal reads that text back and books
 * the opposite moves, so it has to run before new counter postings add to it.
 */
#include "data/Ledger.h"

#include <optional>
#include <sstream>
#include <vector>

#include "data/DataManager.h"
#include "data/MoneyMath.h"
#include "data/Prefs.h"
#include "data/Save.h"
#include "data/StockFamily.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace {

constexpr const char* kDealKey = "OpenDeal";

// Zero counts as positive, so a figure that moved by nothing reads "+0". The 64-bit parameter lets
// callers negate the lowest int32_t without overflow.
std::string Signed(int64_t v) { return (v >= 0 ? "+" : "") + std::to_string(v); }

// Without a DataManager the balance comes straight from the store, where a missing key counts as
// 5000.
int32_t ReadCoin() {
    if (DataManager* dm = DataManager::Instance) return dm->ReadCoinData();
    return Prefs::GetInt("Coin", 5000);
}
int32_t ReadCount(int i) {
    const std::string key = Denominations::Key(i);
    if (DataManager* dm = DataManager::Instance) return dm->ReadMoneyNumData(key);
    return Prefs::GetInt(key);
}

// What one posting moves. A figure left empty is not touched; one set is written even when it moves
// by nothing, as the figure is named by the posting.
struct Moves {
    std::string kind;
    std::optional<int32_t> coin, earn, deficit, income;
    // Signed change per denomination index; a zero entry leaves that count unread and unwritten.
    Ledger::Pieces drawer{};
    std::string stock;  // what the stock record did, for the journal
};

// The reader is passed in because Coin goes through DataManager when there is one, while the other
// figures come from the store. The journal shows the requested delta, even where SatAdd clamped
// the sum.
void Figure(std::string& line, const char* key, const std::optional<int32_t>& delta, int32_t (*read)()) {
    if (!delta) return;
    Prefs::SetInt(key, SatAdd(read(), *delta));
    line += std::string(" ") + key + " " + Signed(*delta);
}

// Books the moves and writes the journal line; returns the drawer moves as made (a count never goes
// below zero, so a take-out can move less than it asked).
Ledger::Pieces Book(const Moves& m) {
    std::string line = m.kind + ":";
    Figure(line, "Coin", m.coin, ReadCoin);
    Figure(line, "Earn", m.earn, [] { return Prefs::GetInt("Earn"); });
    Figure(line, "Deficit", m.deficit, [] { return Prefs::GetInt("Deficit"); });
    Figure(line, "Income", m.income, [] { return Prefs::GetInt("Income"); });
    Ledger::Pieces made{};
    std::string pieces;
    for (int i = 0; i < Denominations::kCount; ++i) {
        const int32_t d = m.drawer[static_cast<size_t>(i)];
        if (d == 0) continue;
        const int32_t before = ReadCount(i);
        int32_t after = SatAdd(before, d);
        // With 2 pieces stored and a move of -5, the sum is -3, the count is raised to 0 and made
        // records -2.
        if (after < 0) after = 0;
        Prefs::SetInt(Denominations::Key(i), after);
        made[static_cast<size_t>(i)] = SatSub(after, before);
        pieces += " " + Denominations::Key(i) + Signed(made[static_cast<size_t>(i)]);
    }
    if (!pieces.empty()) line += " drawer" + pieces;
    if (!m.stock.empty()) line += " " + m.stock;
    Ledger::Journal(line);
    return made;
}

GameData* Record() { return Save::Instance ? &Save::Instance->gameData : nullptr; }
void SaveRecord() {
    if (Save::Instance) Save::Instance->SaveData();
}
const char* Family(bool big) { return big ? "big" : "small"; }
// The family that holds stock entry k, when there is a record and it holds one.
std::optional<StockFamily> Holding(bool big, int32_t k) {
    GameData* gd = Record();
    // Has(k) is what lets the callers index the parallel lists by k without a check of their own.
    if (!gd || !StockFamily::Of(*gd, big).Has(k)) return std::nullopt;
    return StockFamily::Of(*gd, big);
}

// The open deal as the store keeps it: "drawer=c0,...,c9" and, for a buyer, ";sale=" followed by
// big, stock index, catalogue index, type, value, paid, repaired, closed and the price.
struct OpenDeal {
    bool open = false;
    Ledger::Pieces drawer{};
    bool sale = false;
    bool big = false;
    int32_t k = 0, price = 0;
    Ledger::Item item;
};

// Fills out as it goes, so a false result can leave earlier numbers in it. Comparing used with the
// length rejects "12x", which stoll alone reads as 12; an empty part or a number too large throws
// and gives false too.
bool ParseInts(const std::string& text, std::vector<int64_t>& out) {
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        try {
            size_t used = 0;
            out.push_back(std::stoll(part, &used));
            if (used != part.size()) return false;
        } catch (...) {
            return false;
        }
    }
    return true;
}

OpenDeal ReadDeal() {
    OpenDeal d;
    if (!Prefs::HasKey(kDealKey)) return d;
    const std::string text = Prefs::GetString(kDealKey);
    const size_t semi = text.find(';');
    // Without a semicolon substr takes the whole text as the drawer part, and the empty sale part
    // means a deal in which nothing was sold.
    const std::string drawer = text.substr(0, semi), sale = semi == std::string::npos ? "" : text.substr(semi + 1);
    std::vector<int64_t> c, s;
    const bool drawerOk = drawer.rfind("drawer=", 0) == 0 && ParseInts(drawer.substr(7), c) &&
                          c.size() == static_cast<size_t>(Denominations::kCount);
    const bool saleOk = sale.empty() || (sale.rfind("sale=", 0) == 0 && ParseInts(sale.substr(5), s) && s.size() == 9);
    // All or nothing: d still has its defaults here, so a damaged text comes back as a deal that
    // is not open.
    if (!drawerOk || !saleOk) {
        qm::Log::Error("the open payment record \"" + text + "\" is damaged; nothing of it is undone");
        return d;
    }
    d.open = true;
    for (size_t i = 0; i < c.size(); ++i) d.drawer[i] = ClampToMoney(c[i]);
    if (!s.empty()) {
        d.sale = true;
        d.big = s[0] != 0;
        d.k = ClampToMoney(s[1]);
        d.item = {ClampToMoney(s[2]), ClampToMoney(s[3]), ClampToMoney(s[4]), ClampToMoney(s[5]), s[6] != 0, s[7] != 0};
        d.price = ClampToMoney(s[8]);
    }
    return d;
}

// The field order must match the indices s[0] to s[8] in ReadDeal. One piece of index 0 taken in,
// with no sale, is stored as "drawer=1,0,0,0,0,0,0,0,0,0".
void WriteDeal(const OpenDeal& d) {
    std::string text = "drawer=";
    for (int i = 0; i < Denominations::kCount; ++i)
        text += (i ? "," : "") + std::to_string(d.drawer[static_cast<size_t>(i)]);
    if (d.sale) {
        const Ledger::Item& it = d.item;
        text += ";sale=" + std::to_string(d.big ? 1 : 0) + "," + std::to_string(d.k) + "," + std::to_string(it.object) +
                "," + std::to_string(it.type) + "," + std::to_string(it.value) + "," + std::to_string(it.paid) + "," +
                std::to_string(it.repaired ? 1 : 0) + "," + std::to_string(it.closed ? 1 : 0) + "," +
                std::to_string(d.price);
    }
    Prefs::SetString(kDealKey, text);
}

void EndDeal() {
    if (Prefs::HasKey(kDealKey)) Prefs::DeleteKey(kDealKey);
}

// A move of the payment at the counter: booked, and kept with the open deal in the same frame.
void PieceMove(const char* kind, const Ledger::Pieces& drawer) {
    Moves m{kind};
    m.drawer = drawer;
    const Ledger::Pieces made = Book(m);
    OpenDeal d = ReadDeal();
    d.open = true;
    // Adds what Book really moved, not what was asked. Handing out from an empty compartment moves
    // 0; keeping -1 would make an undo add a piece that never left.
    for (size_t i = 0; i < made.size(); ++i) d.drawer[i] = SatAdd(d.drawer[i], made[i]);
    WriteDeal(d);
}

// An invalid index gives all zeros, so the posting moves no pieces but still books its other
// figures.
Ledger::Pieces One(int index, int32_t n) {
    Ledger::Pieces p{};
    if (Denominations::Valid(index)) p[static_cast<size_t>(index)] = n;
    return p;
}

}  // namespace

std::string Ledger::RecentPostings(const qm::Engine& game) {
    std::string out;
    for (const auto& l : game.journal) out += "frame " + std::to_string(l.frame) + ": " + l.text + "\n";
    return out;
}

namespace {
// The frame a posting is made in: the world's frame count, or the frames ended where there is no world.
uint64_t Now(const qm::Engine& e) { return e.world ? e.world->time().frameCount : e.journalFrame; }

// Lines are in frame order, so dropping from the front is enough. At frame 40 a line from frame 10
// goes and one from frame 11 stays.
void Forget(qm::Engine& e) {
    const uint64_t now = Now(e);
    while (!e.journal.empty() && e.journal.front().frame + Ledger::kJournalFrames <= now) e.journal.pop_front();
}
}  // namespace

void Ledger::EndFrame(qm::Engine& game) {
    ++game.journalFrame;
    Forget(game);
}

void Ledger::Journal(const std::string& line) {
    qm::Engine& e = qm::Engine::Get();
    // A loop that never ends its frames here still keeps only the last ones.
    Forget(e);
    e.journal.push_back({Now(e), line});
}

// Greedy, so it relies on the denominations running from largest to smallest. At a value of 1000,
// 2500 cents give 2 pieces and pass 500 on. Zero or negative cents give no pieces.
Ledger::Pieces Ledger::FewestPieces(int32_t cents) {
    Pieces p{};
    int32_t left = cents;
    for (int i = 0; i < Denominations::kCount && left > 0; ++i) {
        const int32_t v = Denominations::Cents(i);
        p[static_cast<size_t>(i)] = left / v;
        left %= v;
    }
    return p;
}

void Ledger::Purchase(int32_t price, bool stocked, bool big, const Item& item, int32_t deckPos) {
    Moves m{"purchase"};
    m.coin = SatSub(0, price);
    m.deficit = price;
    m.income = item.value;
    // Without a record the money figures are still booked; only stock and deck are left out.
    if (GameData* gd = Record()) {
        if (stocked) {
            StockFamily::Of(*gd, big).Append(item.object, item.type, item.value, item.paid);
            m.stock = std::string("stock ") + Family(big) + "+1";
        }
        // A deckPos that is negative or past the end leaves the deck alone, which keeps the erase
        // iterator inside the list.
        if (deckPos >= 0 && static_cast<size_t>(deckPos) < gd->testArray.size()) {
            gd->testArray.erase(gd->testArray.begin() + deckPos);
            m.stock += std::string(m.stock.empty() ? "" : " ") + "deck -1";
        }
        SaveRecord();
    }
    Book(m);
    // From here the drawer moves of the payment are final, as no stored deal is left to undo.
    EndDeal();
}

void Ledger::SaleToBuyer(bool big, int32_t k, int32_t price) {
    std::optional<StockFamily> held = Holding(big, k);
    if (!held) return;
    StockFamily& stock = *held;
    const size_t ks = static_cast<size_t>(k);
    // Starts from the stored deal, so pieces moved before the sale stay part of what an undo
    // reverses.
    OpenDeal d = ReadDeal();
    d.open = true;
    d.sale = true;
    d.big = big;
    d.k = k;
    d.price = price;
    // Copied before Erase removes the entry; an undo rebuilds the item from these values.
    d.item = {stock.objects[ks], stock.type[ks],     stock.price[ks],
              stock.income[ks],  stock.repaired[ks], stock.closed[ks]};
    Moves m{"sale to a buyer"};
    m.income = SatSub(0, price);
    m.coin = price;
    m.earn = price;
    stock.Erase(k);
    SaveRecord();
    m.stock = std::string("stock ") + Family(big) + "-1";
    Book(m);
    WriteDeal(d);
}

// Income already fell by the price in SaleToBuyer. For a price of 3000 and a value of 2500 it
// moves -3000 there and +2500 here, -500 in all.
void Ledger::SalePaid(int32_t price, int32_t value) {
    Moves m{"buyer paid"};
    m.income = value;
    m.deficit = price;
    Book(m);
    EndDeal();
}

void Ledger::DealAbandoned() {
    Journal("payment given up");
    EndDeal();
}

void Ledger::TakeIn(int index) { PieceMove("piece taken in", One(index, 1)); }
void Ledger::HandOut(int index) { PieceMove("piece handed out", One(index, -1)); }
void Ledger::TakeBack(int index) { PieceMove("piece taken back", One(index, 1)); }
void Ledger::CallBack(int index) { PieceMove("piece called back", One(index, 1)); }

void Ledger::Exchange(int from, int32_t given, const Pieces& got) {
    Pieces p = got;
    // Subtracts from what got already holds at this index: 1 piece received and 3 given nets -2.
    if (Denominations::Valid(from)) p[static_cast<size_t>(from)] = SatSub(p[static_cast<size_t>(from)], given);
    PieceMove("exchange", p);
}

void Ledger::DropNegativeAmounts() {
    // Index -1 stands for the balance. Absent keys are skipped, since writing 0 would override the
    // 5000 default in ReadCoin.
    for (int i = -1; i < Denominations::kCount; ++i) {
        const std::string key = i < 0 ? std::string("Coin") : Denominations::Key(i);
        if (!Prefs::HasKey(key)) continue;
        const int32_t v = Prefs::GetInt(key);
        if (v >= 0) continue;
        qm::Log::Warn("stored \"" + key + "\" = " + std::to_string(v) + " cannot be " +
                      (i < 0 ? "a balance" : "a count of pieces") + "; set to 0");
        Prefs::SetInt(key, 0);
        Journal("damage repaired: " + key + " " + Signed(-int64_t{v}));
    }
}

void Ledger::UndoOpenDeal() {
    const OpenDeal d = ReadDeal();
    // Covers both no deal and a damaged one; deleting the damaged text keeps it from being read
    // again at the next start.
    if (!d.open) {
        EndDeal();
        return;
    }
    Moves m{"payment cut short, undone"};
    // A piece taken in (+1) becomes -1. One handed out and tapped back has netted to 0, so Book
    // passes over it.
    for (size_t i = 0; i < d.drawer.size(); ++i) m.drawer[i] = SatSub(0, d.drawer[i]);
    if (d.sale) {
        // Mirrors SaleToBuyer only. The figures of SalePaid need no reversal, because that posting
        // ends the deal.
        m.coin = SatSub(0, d.price);
        m.earn = SatSub(0, d.price);
        m.income = d.price;
        if (GameData* gd = Record()) {
            const Item& it = d.item;
            StockFamily::Of(*gd, d.big).Insert(d.k, it.object, it.type, it.value, it.paid, it.repaired, it.closed);
            SaveRecord();
            m.stock = std::string("stock ") + Family(d.big) + "+1";
        }
    }
    Book(m);
    EndDeal();
}

void Ledger::QuickSale(bool big, int32_t k, int32_t amount) {
    std::optional<StockFamily> held = Holding(big, k);
    if (!held) return;
    StockFamily& stock = *held;
    Moves m{"quick sale"};
    // The stock loses the item's value, whatever the sale brought.
    m.income = SatSub(0, stock.price[static_cast<size_t>(k)]);
    m.coin = amount;
    m.earn = amount;
    m.drawer = FewestPieces(amount);
    // Must follow the read of the price above, since k no longer names this item afterwards.
    stock.Erase(k);
    SaveRecord();
    m.stock = std::string("stock ") + Family(big) + "-1";
    Book(m);
}

void Ledger::Repair(bool big, int32_t k, int32_t value, bool repaired, bool closed) {
    std::optional<StockFamily> held = Holding(big, k);
    if (!held) return;
    StockFamily& stock = *held;
    const size_t ks = static_cast<size_t>(k);
    Moves m{"repair"};
    const int32_t old = stock.price[ks];
    // A value going from 5000 to 6500 moves Income by +1500. Closing an offer at an unchanged
    // value leaves Income out of the posting, while a repair names it even at +0.
    if (value != old || repaired) m.income = SatSub(value, old);
    stock.price[ks] = value;
    // The flags are only ever set here; passing false keeps an earlier mark.
    if (repaired) stock.repaired[ks] = true;
    if (closed) stock.closed[ks] = true;
    SaveRecord();
    m.stock = std::string("stock ") + Family(big) + " #" + std::to_string(k) + " value " + std::to_string(value) +
              (repaired ? " repaired" : "") + (closed ? " offer closed" : "");
    Book(m);
}

namespace {
// Books the balance side alone; the pieces leave the drawer through separate take-out postings.
void Cost(const char* kind, int32_t cents) {
    Moves m{kind};
    m.coin = SatSub(0, cents);
    m.deficit = cents;
    Book(m);
}
}  // namespace

void Ledger::Expansion(int32_t price) { Cost("expansion", price); }
void Ledger::Robbery(int32_t cents) { Cost("robbery", cents); }
void Ledger::Decoration(int32_t price) { Cost("decoration", price); }

void Ledger::TakeOut(int index, int32_t pieces) {
    Moves m{"take-out"};
    m.drawer = One(index, SatSub(0, pieces));
    Book(m);
}

// The guard keeps the change between 1 cent and just under the piece's value, so the change never
// includes that same piece. With 300 owed on a piece of 1000, 700 comes back and one piece goes.
void Ledger::TakeOutWithChange(int index, int32_t owed) {
    if (!Denominations::Valid(index) || owed <= 0 || owed >= Denominations::Cents(index)) return;
    Moves m{"take-out with change"};
    m.drawer = FewestPieces(Denominations::Cents(index) - owed);
    m.drawer[static_cast<size_t>(index)] -= 1;
    Book(m);
}

void Ledger::Reward(const char* kind, int32_t coin, int32_t earn, int index, int32_t pieces) {
    Moves m{kind};
    m.coin = coin;
    // A reward that earns nothing leaves Earn out of the posting, whereas Coin is named even at 0.
    if (earn) m.earn = earn;
    m.drawer = One(index, pieces);
    Book(m);
}

// A profit of 0 or less takes the compensation branch. The bonus is not added to Earn, which
// CloseDay then resets.
void Ledger::DailyBonus(int32_t profit) {
    Moves m{profit >= 1 ? "daily profit" : "daily compensation"};
    if (profit >= 1) {
        m.coin = profit;
        m.drawer = FewestPieces(profit);
    } else {
        m.coin = 3000;
        m.drawer = One(Denominations::IndexOfCents(1000), 3);
    }
    Book(m);
    CloseDay();
}

void Ledger::CloseDay() {
    // Read before the reset so that the journal can show what the day's close took away.
    const int32_t earn = Prefs::GetInt("Earn"), deficit = Prefs::GetInt("Deficit");
    Prefs::SetInt("Earn", 0);
    Prefs::SetInt("Deficit", 0);
    Journal("day closed: Earn " + Signed(-int64_t{earn}) + " Deficit " + Signed(-int64_t{deficit}));
}

// For 2 pieces of 1000 the balance gains 2000 and that compartment 2; the product clamps instead
// of wrapping.
void Ledger::SignInClaim(int32_t cents, int32_t pieces) {
    Moves m{"sign-in claim"};
    m.coin = SatMul(cents, pieces);
    m.drawer = One(Denominations::IndexOfCents(cents), pieces);
    Book(m);
}

// Without a record nothing is booked at all, so Income cannot rise for an item that was not
// stored.
void Ledger::Gift(bool big, const Item& item) {
    GameData* gd = Record();
    if (!gd) return;
    Moves m{"gift"};
    StockFamily::Of(*gd, big).Append(item.object, item.type, item.value, item.paid);
    SaveRecord();
    m.income = item.value;
    m.stock = std::string("stock ") + Family(big) + "+1";
    Book(m);
}

// Changes the record in memory only, with no save and no journal line.
void Ledger::DeckAppend(int32_t index) {
    if (GameData* gd = Record()) gd->testArray.push_back(index);
}
