// An operation that finds a controller of the game scene missing says which one, once, and the
// test that meets it fails unless it expected that line.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "cash/CountingHint.h"
#include "cash/MoneyPanel.h"
#include "data/Denominations.h"
#include "encounter/MainBtn.h"
#include "home/SignIn.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "scene/SceneBuilder.h"
#include "shell/ControllerKit.h"
#include "shell/MainManager.h"
#include "shell/Screens.h"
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

// Each case takes one member of the crew, or one part that works with it, out of a booted scene.
struct Lost {
    const char* named;
    qm::GameObject* (*find)();
};

qm::GameObject* TheSignIn() { return SignIn::Instance ? SignIn::Instance->gameObject() : nullptr; }
qm::GameObject* TheHint() { return CountingHint::Instance ? CountingHint::Instance->gameObject() : nullptr; }
// The counting panel, on the counter strip and not woken yet.
qm::GameObject* ThePanel() {
    qm::GameObject* strip = Screens::Instance ? Screens::Instance->main.get() : nullptr;
    MoneyPanel* panel = strip ? strip->GetComponentInChildren<MoneyPanel>(true) : nullptr;
    return panel ? panel->gameObject() : nullptr;
}
// The compartment of the quarter, with its TakeMoney.
qm::GameObject* TheQuarterCompartment() {
    if (!MainManager::Instance) return nullptr;
    const auto& target = MainManager::Instance->target;
    const size_t i = static_cast<size_t>(Denominations::IndexOfCents(25));
    qm::SpriteRenderer* sr = i < target.size() ? target[i].get() : nullptr;
    return sr ? sr->gameObject()->transform().parent() : nullptr;
}

TEST(MissingController, TheCrewIsCheckedOnceWhenTheSceneIsBuiltAndNamesWhatIsMissing) {
    const Lost cases[] = {
        {"SignIn", TheSignIn},
        {"CountingHint", TheHint},
        {"MoneyPanel", ThePanel},
        {"TakeMoney of compartment 25", TheQuarterCompartment},
    };
    for (const Lost& c : cases) {
        SCOPED_TRACE(c.named);
        Harness h;
        h.Boot();
        // Every controller there: the crew is handed over without a word.
        EXPECT_NO_THROW(SceneBuilder::HandOverCrew(h.world()));
        qm::GameObject* gone = c.find();
        ASSERT_NE(gone, nullptr);
        h.world().Destroy(gone);
        h.Frame();
        ASSERT_EQ(c.find(), nullptr);

        const std::string line = std::string("the game scene lacks controllers: ") + c.named;
        h.ExpectErrorLine(line);
        try {
            SceneBuilder::HandOverCrew(h.world());
            ADD_FAILURE() << "a scene without its " << c.named << " was handed a crew";
        } catch (const std::logic_error& e) {
            EXPECT_EQ(e.what(), line);
        }
        EXPECT_EQ(CountContaining(h.errorLines(), "lacks controllers"), 1u);
    }
}

}  // namespace
