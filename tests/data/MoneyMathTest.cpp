/*
 * Checks that int32 money arithmetic stops at the nearest bound instead of wrapping, in sums,
 * differences, products and the clamp from 64 bits.
 */
#include "data/MoneyMath.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
}  // namespace

TEST(MoneyMath, SaturatesAtTheBounds) {
    // 65536 * 65536 is 2^32, whose low 32 bits are zero, so a wrapped product would show as 0
    // rather than kMax. 0 - kMin is one above kMax and saturates too.
    const struct {
        int32_t a, b, sum, diff, product;
    } cases[] = {
        {150, 2689, 2839, -2539, 403350},  {-5, 7, 2, -12, -35},
        {kMax, 1, kMax, kMax - 1, kMax},   {kMax, kMax, kMax, 0, kMax},
        {kMin, -1, kMin, kMin + 1, kMax},  {kMin, 1, kMin + 1, kMin, kMin},
        {kMin, kMin, kMin, 0, kMax},       {0, kMin, kMin, kMax, 0},
        {-1, kMax, kMax - 1, kMin, -kMax}, {65536, 65536, 131072, 0, kMax},
        {-65536, 65536, 0, -131072, kMin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
        EXPECT_EQ(SatAdd(c.a, c.b), c.sum);
        EXPECT_EQ(SatSub(c.a, c.b), c.diff);
        EXPECT_EQ(SatMul(c.a, c.b), c.product);
    }
    static_assert(SatAdd(kMax, kMax) == kMax, "usable in constant expressions");
    EXPECT_EQ(ClampToMoney(int64_t{1} << 40), kMax);
    EXPECT_EQ(ClampToMoney(-(int64_t{1} << 40)), kMin);
}
