#pragma once
// A player who keeps the shop running: opens it, deals with every guest, pays sellers out of the
// drawer, serves buyers from the warehouse and takes their cash and gives change, pays robbers (with
// the coin offer's videos when the balance is short) or calls the police, takes special offers,
// collects the arrest report, closes the day and now and then browses the storage between guests.
// Every action goes through the script commands (the real input path); one Act() is one command.
//
// Which of its ways the player takes with a guest is drawn per guest from the seed.
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "data/GuestKind.h"

class ScriptDriver;

class DealBot {
public:
    explicit DealBot(ScriptDriver& driver, uint64_t seed = 1) : driver_(driver), rng_(seed) {}
    // One action, or a short wait when nothing can be done; returns the command carried out.
    std::string Act();
    // The next guest to walk in is of this kind (through the game's own seams for the figure and the
    // kind draw); a robber pending in the store comes first all the same.
    static void Cast(Guest guest, uint64_t pick);
    // The types of every item in storage, one entry per item.
    static std::vector<int32_t> HeldTypes();
    // Robbers are paid when the balance allows (rather than reported) this often, in percent.
    int payRobbers = 50;
    // Between guests the storage is browsed this often, in percent.
    int browse = 20;
    // Thieves are reported this often, in percent, and special offers taken this often.
    int reportThieves = 75, takeOffers = 85;

private:
    bool Try(const std::string& line);
    void Look();
    std::string Choose();
    std::string Browse();
    int Roll() { return std::uniform_int_distribution<int>(0, 99)(rng_); }
    ScriptDriver& driver_;
    std::mt19937_64 rng_;
    std::string last_;  // what the game looked like at the last action
    int stalled_ = 0, fallback_ = 0;
    // A panel's close was pressed: give it time to go, as a press during its fade starts it again.
    bool settle_ = false;
    std::set<std::string> shown_;  // operations of the controls shown at this action
    // What is decided for the guest at the counter, drawn when it arrives.
    const void* guest_ = nullptr;
    int policy_ = 0;
    int browsing_ = 0;  // storage actions left in the current visit
    bool browsedThisGap_ = false;
    int32_t wantCoins_ = 0;   // the balance the coin offer's videos are watched for
    int roomVideos_ = 0;      // videos still to watch for another room
    int loading_ = 0;         // waits for the next video to load
    int32_t addCoinAt_ = -1;  // the balance at the last press for a video
    bool waited_ = false;
};
