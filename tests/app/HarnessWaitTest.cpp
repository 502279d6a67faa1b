// A test that waits for a state stops in the frame the state comes to hold, and a state that never
// comes fails the test with its name.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/Harness.h"

namespace {

TEST(HarnessWait, StopsWhenTheStateHoldsAndFailsNamingAStateThatNeverCame) {
    Harness h;
    int checks = 0;
    const uint64_t before = h.world().time().frameCount;
    EXPECT_TRUE(h.RunUntil({"the fifth check", [&] { return ++checks == 5; }}, 1));
    EXPECT_EQ(h.world().time().frameCount - before, 4u);

    EXPECT_NONFATAL_FAILURE(
        {
            Harness late;
            EXPECT_TRUE(late.RunUntil({"a guest waiting at the counter", [] { return false; }}, 0.5));
        },
        "waited 0.5 s for a guest waiting at the counter");
}

}  // namespace
