#include "data/AmountText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

// What the plain dollar text must read, worked out in integers.
std::string ExactDollars(int32_t cents) {
    const int64_t c = cents;
    const int64_t m = c < 0 ? -c : c;
    std::string out = (c < 0 ? "-" : "") + std::to_string(m / 100);
    const int64_t frac = m % 100;
    if (frac != 0) {
        out += '.';
        out += char('0' + frac / 10);
        if (frac % 10 != 0) out += char('0' + frac % 10);
    }
    return out;
}

}  // namespace

TEST(PlainDollar, Cases) {
    const struct {
        int32_t cents;
        const char* text;
    } cases[] = {
        {150, "1.5"},
        {2689, "26.89"},
        {10000, "100"},
        {5, "0.05"},
        {1, "0.01"},
        {10, "0.1"},
        {0, "0"},
        {1999, "19.99"},
        {-150, "-1.5"},
        {-5, "-0.05"},
        {50000, "500"},
        {std::numeric_limits<int32_t>::max(), "21474836.47"},
        {std::numeric_limits<int32_t>::min(), "-21474836.48"},
    };
    for (const auto& c : cases) EXPECT_EQ(PlainDollar(c.cents), c.text) << c.cents << " cents";
}

// The double route must never leak binary noise ("26.890000000000001") or an
// exponent anywhere in the range of 32-bit cents.
TEST(PlainDollar, MatchesExactDecimalAcrossTheRange) {
    auto check = [](int32_t c) { ASSERT_EQ(PlainDollar(c), ExactDollars(c)) << c << " cents"; };
    for (int32_t c = -200000; c <= 200000; ++c) check(c);
    for (int32_t d = 0; d < 20000; ++d) {
        check(std::numeric_limits<int32_t>::max() - d);
        check(std::numeric_limits<int32_t>::min() + d);
    }
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int32_t> any(std::numeric_limits<int32_t>::min(),
                                               std::numeric_limits<int32_t>::max());
    for (int i = 0; i < 200000; ++i) check(any(rng));
}

// The balance as the game passes it in: cents * 0.01.
TEST(GetStringByNumText, BalanceDisplay) {
    const struct {
        int32_t cents;
        const char* text;
    } cases[] = {
        {99999, "999.99"},
        {100000, "1.000K"},
        {123456, "1.235K"},
        {5000000, "50.000K"},
        {100000000, "1.000M"},
        {5000, "50"},
        {1, "0.01"},
        {0, "0"},
        {-250000, "-2500"},
        {1234, "12.34"},
        {99, "0.99"},
        // Halves at the third decimal round away from zero, even when the
        // quotient is stored a hair below the half.
        {123450, "1.235K"},
        {100050, "1.001K"},
        {200250, "2.003K"},
        {123440, "1.234K"},
        // 999999.90 is 999999.875 in single precision: below the M threshold,
        // and its three decimals carry over into 1000.000.
        {99999990, "1000.000K"},
        // 999999.99 rounds up to 1000000 in single precision, so it takes the M.
        {99999999, "1.000M"},
        {std::numeric_limits<int32_t>::max(), "21.475M"},
        {std::numeric_limits<int32_t>::min(), "-2.147484E+07"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetStringByNumText(c.cents * 0.01), c.text) << c.cents << " cents";
}

TEST(GetStringByNumText, PlainFormBelowAThousand) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {50, "50"},
        {12.34, "12.34"},
        {999.99, "999.99"},
        {0.01, "0.01"},
        {-0.0, "0"},
        {-2500, "-2500"},
        {0.5, "0.5"},
        {1.0 / 3.0, "0.3333333"},
        {2.0 / 3.0, "0.6666667"},
        {999.9999, "999.9999"},
        {123.45678, "123.4568"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-1234567, "-1234567"},
        {-12345678, "-1.234568E+07"},
        {-10000000, "-1E+07"},
        {-1e30, "-1E+30"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetStringByNumText(c.value), c.text) << c.value;
}

TEST(GetStringByNumText, SingleThresholdRoundsUp) {
    // Just under 1000 as a double, exactly 1000 once in single precision.
    EXPECT_EQ(GetStringByNumText(999.99999), "1.000K");
    // 1e15 is 999999986991104 in single precision: still T, not aa.
    EXPECT_EQ(GetStringByNumText(1e15), "1000.000T");
}

TEST(GetStringByNumText, EverySuffixReachableBySingles) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {2e3, "2.000K"},   {2e6, "2.000M"},   {2e9, "2.000B"},     {2e12, "2.000T"},  {2e15, "2.000aa"},
        {2e18, "2.000ab"}, {2e21, "2.000ac"}, {2e24, "2.000ad"},   {2e27, "2.000ae"}, {2e30, "2.000af"},
        {2e33, "2.000ag"}, {2e36, "2.000ah"}, {3e38, "300.000ah"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetStringByNumText(c.value), c.text) << c.value;
}

TEST(GetStringByNumText, NonFiniteAndOutOfSingleRange) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(GetStringByNumText(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(GetStringByNumText(inf), "Infinity");
    EXPECT_EQ(GetStringByNumText(-inf), "-Infinity");
    EXPECT_EQ(GetStringByNumText(1e39), "Infinity");
    EXPECT_EQ(GetStringByNumText(-1e300), "-Infinity");
    // Just past the largest single, still rounding down to it.
    EXPECT_EQ(GetStringByNumText(static_cast<double>(std::numeric_limits<float>::max()) * (1 + 1e-9)), "340.282ah");
}
