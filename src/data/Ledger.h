#pragma once
// Every movement of the balance, the day's figures, the stock value, the drawer and the stock record
// is one posting here, stating what it moves; the journal keeps the postings of the last frames.
#include <string>

class Ledger {
public:
    // Frames the journal keeps.
    static constexpr int kJournalFrames = 30;

    // The postings of the last frames, oldest first, one line each ("frame 812: purchase: Coin -2785 ...").
    static std::string RecentPostings();
    // Closes the frame: the journal forgets what is older than kJournalFrames.
    static void EndFrame();

    // Adds one line to the journal under the current frame.
    static void Journal(const std::string& line);
};
