// The harness fails a test on an error line the game logs, unless the test declared it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "support/Harness.h"

namespace {

TEST(HarnessErrorLines, AnUndeclaredErrorLineFailsTheTestAndADeclaredOneDoesNot) {
    EXPECT_NONFATAL_FAILURE(
        {
            Harness h;
            qm::Log::Error("no guest figure 99");
        },
        "unexpected error line: no guest figure 99");
    Harness h;
    h.ExpectErrorLine("no guest figure");
    qm::Log::Error("no guest figure 99");
    qm::Log::Warn("a warning is no failure");
    EXPECT_EQ(h.errorLines(), std::vector<std::string>{"no guest figure 99"});
}

}  // namespace
