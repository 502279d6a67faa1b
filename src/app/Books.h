#pragma once
// The game's books as the controllers hold them: the drawer against the balance (with what a
// hand-over has on the counter and the buyer's mat), no count or amount below zero, the stock record
// sound, one sale per buyer. The test build audits them at the end of every frame.
#include <cstdint>
#include <string>
#include <vector>

namespace qm {
struct Engine;
}

class Books {
public:
    struct Fault {
        std::string key;   // names the broken rule (and where), so a fault that stays is told once
        std::string text;  // what is wrong, with the figures
    };
    struct Audit {
        bool live = false;      // the game scene's controllers are up
        bool handOver = false;  // a payment at the counter is under way
        // The drawer, plus what a hand-over holds outside it, less the balance: 0 in sound books.
        int64_t imbalance = 0;
        int64_t drawer = 0;  // the drawer's total
        std::vector<Fault> faults;
    };
    // The books as they stand.
    static Audit Take();

    // Around each frame. What changed between frames was changed from outside the game (a test
    // writing the store, a new session loading a save): the books are taken as they are found then.
    // EndFrame returns what went wrong within the frame, with the last postings, or empty.
    void BeginFrame();
    std::string EndFrame(const qm::Engine& game);

private:
    struct Seen {
        Audit audit;
        int32_t coin = 0, level = 0;
        size_t stock = 0;
        const void* guest = nullptr;
        bool paying = false;
        bool operator==(const Seen& o) const;
    };
    static Seen Look();
    void Rebase(const Seen& now);
    bool Tolerated(const std::string& key) const;

    bool started_ = false;
    Seen last_;
    int64_t expectedImbalance_ = 0;
    std::vector<std::string> tolerated_;  // faults found as the game came in, or put there from outside
    int salesToGuest_ = 0;
};
