#pragma once
// How far the deal with the guest at the counter has gone. The deal's terms (item, type, size,
// price, the cash laid out, what is owed) stay in the encounter's own fields; this records which of
// the player's moves are still open: the guest's buttons only while the offer stands, the warehouse
// closed from the first coin of a payment until its last.
#include <cstdint>

class Deal {
public:
    enum class Stage : int32_t {
        None = 0,     // nobody at the counter (walking in, leaving, or between guests)
        Offered = 1,  // the guest waits for the player's decision
        Serving = 2,  // the warehouse is open to pick the buyer's item
        Paying = 3,   // money is moving: the buyer's cash coming in, change or a price handed out
        Settled = 4,  // decided; only the guest's exit remains
    };

    Stage stage() const { return stage_; }
    void Offer() { stage_ = Stage::Offered; }
    void Serve() { stage_ = Stage::Serving; }
    // Back from the warehouse without a sale: the buyer's offer stands again.
    void Unserve() {
        if (stage_ == Stage::Serving) stage_ = Stage::Offered;
    }
    void Pay() { stage_ = Stage::Paying; }
    void Settle() { stage_ = Stage::Settled; }
    void Clear() { stage_ = Stage::None; }

    // The guest's buttons may be used (and shown again when the player comes back to the counter).
    bool Open() const { return stage_ == Stage::Offered; }
    bool Paying() const { return stage_ == Stage::Paying; }
    // A payment once begun ends at the counter: the way to the warehouse stays shut meanwhile.
    bool StorageClosed() const { return stage_ == Stage::Paying; }

private:
    Stage stage_ = Stage::None;
};
