#pragma once
// Every movement of the balance ("Coin"), the day's figures ("Earn", "Deficit"), the stock value
// ("Income"), the ten drawer counts and the stock record is one posting here, stating what it moves.
// Controllers decide; the ledger books. The journal keeps the postings of the last frames.
//
// A payment at the counter is an open deal until it is done: the drawer moves it makes (pieces taken
// in, handed out, taken back, exchanged) and, for a buyer, the sale booked before the cash comes in
// are kept in the store ("OpenDeal") with each posting, so that a start after a stop mid-payment can
// undo exactly that deal and nothing else.
#include <array>
#include <cstdint>
#include <string>

#include "data/Denominations.h"

namespace qm {
struct Engine;
}

class Ledger {
public:
    // Frames the journal keeps.
    static constexpr int kJournalFrames = 30;

    // The game's postings of the last frames, oldest first, one line each ("frame 812: purchase: Coin -2785 ...").
    static std::string RecentPostings(const qm::Engine& game);
    // Closes the game's frame: its journal forgets what is older than kJournalFrames.
    static void EndFrame(qm::Engine& game);
    // Adds one line to the journal under the current frame.
    static void Journal(const std::string& line);

    // One entry of the stock record, as the six parallel lists hold it.
    struct Item {
        int32_t object = 0;  // catalogue index
        int32_t type = 0;
        int32_t value = 0;  // cents
        int32_t paid = 0;   // cents
        bool repaired = false;
        bool closed = false;
        bool operator==(const Item&) const = default;
    };
    using Pieces = std::array<int32_t, Denominations::kCount>;  // drawer counts by denomination index

    // --- The counter
    // A seller's, thief's or special guest's item paid for: Coin -price, Deficit +price, Income +value;
    // the item enters its family (when it has one) and deck entry deckPos goes (when there is one).
    // Ends the open deal.
    static void Purchase(int32_t price, bool stocked, bool big, const Item& item, int32_t deckPos);
    // A buyer's item sold from the card at the buyer's price: Coin +price, Earn +price, Income -price,
    // stock entry k out. Opens the deal that the buyer's payment then completes.
    static void SaleToBuyer(bool big, int32_t k, int32_t price);
    // The buyer's payment done: Deficit +price, Income +value (the figures the deal books at its end).
    // Ends the open deal.
    static void SalePaid(int32_t price, int32_t value);
    // A payment given up (the drawer cannot pay it): what has moved stays; the deal is closed.
    static void DealAbandoned();
    // Pieces of a payment at the counter: each moves one piece of denomination index in the drawer.
    static void TakeIn(int index);    // the buyer's piece lands in its compartment
    static void HandOut(int index);   // a piece laid on the counter for the guest
    static void TakeBack(int index);  // a handed-out piece tapped back into the drawer
    static void CallBack(int index);  // a handed-out piece returned when the payment is given up
    // Exchange at the drawer: `given` pieces of denomination `from` for the pieces `got`, of the same value.
    static void Exchange(int from, int32_t given, const Pieces& got);
    // At start, before anything reads the drawer: a deal still open was cut short by a stop. Its
    // drawer moves and its sale are undone, the item back in its place. Anything else that moved
    // meanwhile (a sign-in claim, a coin offer) stays.
    static void UndoOpenDeal();
    // At start: a negative balance or drawer count in the store was never the game's (no deal,
    // reward or cost leaves one), so it reads as damage of that key and is set to 0, one log line each.
    static void DropNegativeAmounts();

    // --- The warehouse
    // A quick sale from the card: Coin +amount, Earn +amount, Income -the item's value (once, also
    // when the amount was doubled), the amount paid into the drawer in the fewest pieces.
    static void QuickSale(bool big, int32_t k, int32_t amount);
    // The repair outcome or a closed repair offer: entry k's value becomes `value` (Income follows),
    // and it is marked repaired and/or its offer closed.
    static void Repair(bool big, int32_t k, int32_t value, bool repaired, bool closed);
    // A room bought: Coin -price, Deficit +price (the drawer pays through TakeOut).
    static void Expansion(int32_t price);

    // --- Costs, rewards and the day
    static void Robbery(int32_t cents);
    static void Decoration(int32_t price);
    // Pieces of denomination index taken out of the drawer for a cost (no more than it holds).
    static void TakeOut(int index, int32_t pieces);
    // The rest of a cost that the drawer's smaller pieces could not cover exactly: one piece of
    // denomination index (worth more than `owed`) goes, and its change comes back in the fewest pieces.
    static void TakeOutWithChange(int index, int32_t owed);
    // A reward: Coin +coin, Earn +earn, `pieces` pieces of denomination index into the drawer.
    // kind names it in the journal ("police report", "coin offer").
    static void Reward(const char* kind, int32_t coin, int32_t earn, int index, int32_t pieces);
    // The summary's bonus: a profit is paid in the fewest pieces, else 3000 as three 1000 notes.
    // Then the day closes.
    static void DailyBonus(int32_t profit);
    // The day's close: Earn and Deficit back to 0.
    static void CloseDay();
    // A sign-in day's reward: `pieces` pieces of `cents` into the balance and the drawer.
    static void SignInClaim(int32_t cents, int32_t pieces);
    // The seventh day's item: into its family, Income +its value.
    static void Gift(bool big, const Item& item);
    // The deck refilled with a shuffled sequence (the draw appends one index at a time).
    static void DeckAppend(int32_t index);

    // The pieces `cents` is paid out in, largest first, with nothing left over.
    static Pieces FewestPieces(int32_t cents);
};
