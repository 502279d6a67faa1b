/*
 * Samples the pose function at chosen times and checks offset, vertical scale, shade and lean.
 * Each pose is computed from a state name, a time in that state and, for grab, a facing flag, so
 * the tests need no world or stepping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/FigureMotion.h"

namespace qm {
namespace {

TEST(FigureMotionTest, EachStateHasItsOwnMotion) {
    struct Case {
        const char* state;
        double t;
        float dy, scaleY, shade;
    };
    const Case cases[] = {
        {"idle", 0.6, 0.0f, 1.02f, 1.0f},                                            // a quarter breath in: 2% taller
        {"idle", 1.8, 0.0f, 0.98f, 1.0f},    {"walk", 1.0 / 12, 0.08f, 1.0f, 1.0f},  // a quarter of a 3 Hz bob
        {"walk", 0.25, -0.08f, 1.0f, 1.0f},  {"sad", 5.0, -0.1f, 0.97f, 0.8f},       // drooped and darker once settled
        {"happy", 0.225, 0.3f, 1.02f, 1.0f},                                         // top of a hop
        {"unknown", 0.7, 0.0f, 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " at " + std::to_string(c.t));
        // An unlisted state name is not an error: it gives the neutral pose, with no offset and
        // full scale and shade.
        const FigurePose p = FigureMotion::Pose(c.state, c.t);
        EXPECT_NEAR(p.offset.y, c.dy, 1e-4f);
        EXPECT_NEAR(p.scaleY, c.scaleY, 1e-4f);
        EXPECT_NEAR(p.shade, c.shade, 1e-4f);
    }
}

TEST(FigureMotionTest, MotionsStartFromRestAndHopsStayAboveTheGround) {
    // A state that began away from rest would make the figure jump when it is entered.
    for (const char* s : {"idle", "walk", "sad", "happy", "grab"}) {
        SCOPED_TRACE(s);
        const FigurePose p = FigureMotion::Pose(s, 0.0);
        EXPECT_NEAR(p.offset.y, 0.0f, 1e-4f);
        EXPECT_NEAR(p.leanDeg, 0.0f, 1e-4f);
        EXPECT_NEAR(p.shade, 1.0f, 1e-4f);
    }
    // Sampling every 0.01 s covers several hops, including the landings, where an offset could dip
    // below zero.
    for (double t = 0; t < 2; t += 0.01) EXPECT_GE(FigureMotion::Pose("happy", t).offset.y, 0.0f);
    // Broken clocks read as the start of the state.
    EXPECT_EQ(FigureMotion::Pose("sad", std::numeric_limits<double>::quiet_NaN()).shade, 1.0f);
    EXPECT_EQ(FigureMotion::Pose("sad", -3).shade, 1.0f);
}

TEST(FigureMotionTest, GrabLeansTowardsTheWayTheFigureFaces) {
    const FigurePose a = FigureMotion::Pose("grab", 1.0, false);
    const FigurePose b = FigureMotion::Pose("grab", 1.0, true);
    // Without a minimum size, two leans of zero would pass the mirror checks below.
    EXPECT_GT(std::fabs(a.leanDeg), 5.0f);
    EXPECT_FLOAT_EQ(a.leanDeg, -b.leanDeg);
    EXPECT_FLOAT_EQ(a.offset.x, -b.offset.x);
}

}  // namespace
}  // namespace qm
