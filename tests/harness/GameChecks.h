#pragma once
// What must hold in every frame of the game, and after every completed deal, whatever the player
// does: checked by the monkey after each event and by the crash test after each restart.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/GuestKind.h"

#include "app/GameSession.h"

namespace qm {
class KeyValueStore;
}

namespace GameChecks {

// A game on dir with seed, the clock fixed as in the tests.
GameSession::Config Config(const std::string& dir, uint64_t seed);

// The persisted state as one comparable text: every store entry and the stock file's bytes.
std::string Digest(const std::string& storeEntries, const std::string& stockBytes);
// Every entry of a store, sorted, as text.
std::string StoreEntries(const qm::KeyValueStore& store);

// The books' standing faults (counts and amounts below zero, the stock record unsound); "Dib" and
// "Total" only while the guest at the counter is being paid or is paying. Empty when all hold, else
// the fault. (Whether a frame kept the drawer and the balance together the session checks itself.)
std::string FrameFaults();

// Where the deal with the guest stands, as "kind: stage" (a purchase being paid, a buyer's cash coming
// in, the police on the way...), or what the shop is doing between deals. adShowing: a video is on screen.
std::string Stage(bool adShowing);
// What paying the robber at the counter costs now, in cents.
int32_t RobberCost();
// No guest at the counter or on the way there, nothing owed, no summary or report up: the shop between deals.
bool BetweenGuests();

// Watches deals: the balance, the drawer, "Deficit", "Income", the stock and the deck before a
// payment starts, and on its completion checks the bookkeeping of a purchase (balance and drawer
// down by the price, "Deficit" up by it, "Income" up by the item's valuation, one more item, the
// deck one shorter) or of a sale (drawer up and "Deficit" up by the agreed price). Deals during
// which other money moved (a reward, a quick sale, a cost) are counted in withOtherIncome instead.
//
// Exchanges keep the drawer's total (a 25 onto the 10s gives two 10s and a 5), so they need no
// allowance.
//
// The sign-in calendar stays at hand during a payment, and a claim pays its banknotes into the
// balance and the drawer without touching the day's earnings (day 7's gift adds an item instead);
// a claim is recognised by the streak it records, in the frame it happens, and what it paid is
// expected on top of the deal's own figures.
// The deals with no payment at the drawer, told frame by frame: a robber paid (a rise of "RobberNum"
// with the balance down), an arrest (the rise that comes with the report's reward), a special offer
// taken (its video watched, the guest turns into a seller with a bargain). Also refusals ("refused sale"
// for a buyer sent away...). Call after
// every frame with its stage; returns what completed in it.
class DealKinds {
public:
    std::vector<std::string> Step(const std::string& stage);

private:
    bool inGame_ = false, offerVideo_ = false;
    int32_t robberNum_ = 0, coin_ = 0;
    std::string stage_;
};

class DealWatch {
public:
    // Call after every frame; returns the fault of a deal that just completed, if any.
    std::string Step();
    int completedPurchases = 0, completedSales = 0, calledOff = 0, withOtherIncome = 0;

private:
    struct Books {
        int32_t coin = 0, deficit = 0, income = 0, earn = 0;
        int64_t drawer = 0;
        size_t stock = 0, deck = 0;
        int32_t price = 0, art = -1;
        std::optional<GuestKind> item;
    };
    static Books Now();
    bool paying_ = false;
    Books before_;
    // The streak as last seen, and what claims paid or gave during the payment under way.
    int32_t lastCoin_ = 0, lastSignNum_ = 0;
    std::string lastSignData_;
    size_t lastStock_ = 0;
    int64_t claimed_ = 0, gifted_ = 0;
};

}  // namespace GameChecks
