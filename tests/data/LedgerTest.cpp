// The ledger's journal and postings, seen through the running game.
#include <gtest/gtest.h>

#include "data/Ledger.h"
#include "support/Harness.h"

namespace {

TEST(LedgerJournal, KeepsTheLastFramesOldestFirst) {
    Harness h;
    h.Boot();
    Ledger::Journal("first");
    h.Frame();
    Ledger::Journal("second");
    const std::string both = Ledger::RecentPostings(h.session().engine());
    ASSERT_NE(both.find("first"), std::string::npos) << both;
    EXPECT_LT(both.find("first"), both.find("second"));
    EXPECT_NE(both.find(": first\n"), std::string::npos) << both;
    // The line of the earlier frame goes once the journal has moved past it.
    for (int i = 0; i < Ledger::kJournalFrames - 1; ++i) h.Frame();
    EXPECT_EQ(Ledger::RecentPostings(h.session().engine()).find("first"), std::string::npos)
        << Ledger::RecentPostings(h.session().engine());
    EXPECT_NE(Ledger::RecentPostings(h.session().engine()).find("second"), std::string::npos);
    h.Frame();
    EXPECT_EQ(Ledger::RecentPostings(h.session().engine()), "");
}

}  // namespace
