// The locale the window starts under is the game's own business: the user's settings come back
// exactly as they were, for the rest of the process and anything it starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/Runner.h"

namespace {

std::optional<std::string> Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

TEST(EnvFor, SetsForItsScopeThenPutsBackWhatWasThere) {
    const char* kName = "QUILL_ENVFOR_TEST";
    const std::optional<std::string> before[] = {std::nullopt, std::string("de_DE.UTF-8"), std::string()};
    for (const auto& was : before) {
        SCOPED_TRACE(was ? "set to '" + *was + "'" : "unset");
        if (was)
            ::setenv(kName, was->c_str(), 1);
        else
            ::unsetenv(kName);
        {
            Runner::EnvFor plain(kName, "C");
            EXPECT_EQ(Env(kName), std::optional<std::string>("C"));
        }
        EXPECT_EQ(Env(kName), was);
    }
    ::unsetenv(kName);
}

}  // namespace
