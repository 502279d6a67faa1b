// An operation that finds a controller of the game scene missing says which one, once, and the
// test that meets it fails unless it expected that line.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "encounter/MainBtn.h"
#include "home/SignIn.h"
#include "platform/World.h"
#include "scene/SceneBuilder.h"
#include "shell/ControllerKit.h"
#include "support/Harness.h"

namespace {

size_t CountContaining(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                             [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

// A controller of the scene is checked once, when the scene is built (below); a part the scene
// lost on the way is named where it is needed, once, however many frames and presses meet it.
TEST(MissingController, APartTheSceneLostIsNamedOnceHoweverOftenItIsMet) {
    Harness h;
    h.Boot();
    ASSERT_NE(MainBtn::Instance, nullptr);
    qm::GameObject* callOff = MainBtn::Instance->callOff.get();
    ASSERT_NE(callOff, nullptr);
    h.world().Destroy(callOff);
    h.Frame();
    ASSERT_EQ(MainBtn::Instance->callOff.get(), nullptr);

    h.ExpectErrorLine("no MainBtn.callOff");
    for (int i = 0; i < 3; ++i) {
        h.Do("press-label sign_in");
        h.Run(1);
        h.Do("press-label close");
        h.Run(1);
    }
    ASSERT_EQ(h.errorLines().size(), 1u);
    const std::string& line = h.errorLines()[0];
    EXPECT_NE(line.find("RefreshCallOff (encounter/MainBtnCallOff.cpp:"), std::string::npos) << line;
    EXPECT_NE(line.find("no MainBtn.callOff"), std::string::npos) << line;
}

// Each call site speaks once for itself and names only what is missing, in its order.
bool Guard(const void* a, const void* b) { return ControllerKit::Lacks({{"Alpha", a}, {"Beta", b}}); }
bool OtherGuard(const void* a) { return ControllerKit::Lacks({{"Gamma", a}}); }

TEST(MissingController, EachCallSiteNamesWhatIsMissingOnceAndPassesWhenNothingIs) {
    Harness h;
    h.ExpectErrorLine(": no ");
    const int here = 0;
    EXPECT_FALSE(Guard(&here, &here));
    EXPECT_FALSE(OtherGuard(&here));
    EXPECT_TRUE(h.errorLines().empty());

    EXPECT_TRUE(Guard(nullptr, nullptr));
    EXPECT_TRUE(Guard(&here, nullptr));  // the same site: no second line, whatever is missing now
    EXPECT_TRUE(OtherGuard(nullptr));
    EXPECT_TRUE(OtherGuard(nullptr));
    ASSERT_EQ(h.errorLines().size(), 2u);
    EXPECT_EQ(CountContaining(h.errorLines(), "): no Alpha, Beta"), 1u);
    EXPECT_EQ(CountContaining(h.errorLines(), "): no Gamma"), 1u);
}

TEST(MissingController, TheCrewIsCheckedOnceWhenTheSceneIsBuiltAndNamesWhatIsMissing) {
    Harness h;
    h.Boot();
    ASSERT_NE(SignIn::Instance, nullptr);
    // Every controller there: the crew is handed over without a word.
    EXPECT_NO_THROW(SceneBuilder::HandOverCrew(h.world()));
    h.world().Destroy(SignIn::Instance->gameObject());
    h.Frame();
    ASSERT_EQ(SignIn::Instance, nullptr);

    h.ExpectErrorLine("the game scene lacks controllers: SignIn");
    try {
        SceneBuilder::HandOverCrew(h.world());
        ADD_FAILURE() << "a scene without its SignIn was handed a crew";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "the game scene lacks controllers: SignIn");
    }
}

}  // namespace
