#pragma once
// A player who keeps the shop running: opens it, accepts every guest it can afford, pays sellers
// out of the drawer, serves buyers from the warehouse and takes their cash and gives change,
// pays robbers and closes the day. Every action goes through the script commands (the real input
// path); one Act() is one command.
#include <cstdint>
#include <set>
#include <string>

class ScriptDriver;

class DealBot {
public:
    explicit DealBot(ScriptDriver& driver) : driver_(driver) {}
    // One action, or a short wait when nothing can be done; returns the command carried out.
    std::string Act();

private:
    bool Try(const std::string& line);
    void Look();
    std::string Choose();
    ScriptDriver& driver_;
    std::string last_;  // what the game looked like at the last action
    int stalled_ = 0, fallback_ = 0;
    // A panel's close was pressed: give it time to go, as a press during its fade starts it again.
    bool settle_ = false;
    std::set<std::string> shown_;  // operations of the controls shown at this action
};
