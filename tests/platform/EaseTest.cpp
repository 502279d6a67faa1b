/*
 * Checks EaseValue, which maps progress from 0 to 1 onto a curve. One test covers the rules shared
 * by the curves, one compares single points with hand-worked values, and two look at the shape by
 * sampling: where the back curves overshoot, and that the others don't turn back.
 */
#include "platform/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qm {
namespace {

// Kept by hand, so a new curve gets the end point and clamping checks only once it is added here.
constexpr Ease kAll[] = {Ease::Default, Ease::Linear,    Ease::OutBack,  Ease::InBack,   Ease::OutQuad,
                         Ease::InQuad,  Ease::InOutQuad, Ease::OutCubic, Ease::InOutSine};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndClampsOutside) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        // Exact comparison is meant: an animation has to land on its end value, not close to it.
        // NaN needs its own case because it compares false with everything and slips through a
        // plain range test.
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(e, 2.0f), 1.0f);
        EXPECT_EQ(EaseValue(e, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

TEST(EaseTest, TableOfValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Default at 0.2 follows 1 - (1 - t)^2 = 1 - 0.64 = 0.36. In-out-sine at 0.25 is (1 -
    // cos(45°)) / 2 = 0.1464. In-back at 0.5 comes to about -0.0877, already below zero, and
    // out-back mirrors it at 1.0877.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::Default, 0.5f, 0.75f},  // the default is out-quad
        {Ease::Default, 0.2f, 0.36f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        // back curves with overshoot 1.70158: c3 t^3 - c1 t^2 and its mirror
        {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
        {Ease::OutBack, 0.5f, 1.0f - 2.70158f * 0.125f + 1.70158f * 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-6f) << "t=" << c.t;
    }
}

TEST(EaseTest, BackCurvesOvershootByAboutTenPercent) {
    float outMax = 0, outMaxAt = 0, inMin = 1, inMinAt = 0;
    // Steps of 0.00001 are much finer than the 0.001 allowed for the position. In-back turns where
    // its slope is zero, at 2 * 1.70158 / (3 * 2.70158) = 0.4199, and out-back at 1 - 0.4199 =
    // 0.5801.
    for (int i = 0; i <= 100000; ++i) {
        const float t = static_cast<float>(i) / 100000.0f;
        if (EaseValue(Ease::OutBack, t) > outMax) {
            outMax = EaseValue(Ease::OutBack, t);
            outMaxAt = t;
        }
        if (EaseValue(Ease::InBack, t) < inMin) {
            inMin = EaseValue(Ease::InBack, t);
            inMinAt = t;
        }
    }
    EXPECT_NEAR(outMax, 1.0999f, 2e-4f);
    EXPECT_NEAR(outMaxAt, 0.5801f, 1e-3f);
    // In-back first moves away from the end, then runs to it: the mirror image.
    EXPECT_NEAR(inMin, -0.0999f, 2e-4f);
    EXPECT_NEAR(inMinAt, 0.4199f, 1e-3f);
}

TEST(EaseTest, MonotonicCurvesNeverStepBack) {
    // The back curves are left out because they overshoot by design.
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InQuad, Ease::InOutQuad, Ease::OutCubic, Ease::InOutSine}) {
        SCOPED_TRACE(static_cast<int>(e));
        float last = 0;
        for (int i = 1; i <= 1000; ++i) {
            const float v = EaseValue(e, static_cast<float>(i) / 1000.0f);
            // Equal neighbours are allowed, as float rounding can flatten the slow ends of a
            // curve.
            ASSERT_GE(v, last);
            last = v;
        }
    }
}

}  // namespace
}  // namespace qm
