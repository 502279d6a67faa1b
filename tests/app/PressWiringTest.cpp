// A press of a control whose operation nobody registered fails its script line instead of tapping
// a control that does nothing.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "app/ScriptDriver.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/LocalizationPackage.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "shell/MainManager.h"
#include "support/GameStates.h"
#include "support/Harness.h"

namespace {

TEST(PressWiring, AControlWiredToAnUnregisteredOperationFailsItsLine) {
    Harness h;
    h.Boot();
    qm::World& w = h.world();
    // On top of the home screen, in the middle.
    qm::GameObject* bell = w.CreateObject("Bell");
    bell->AddComponent<qm::Image>()->size = {300, 300};
    auto* button = bell->AddComponent<qm::Button>();
    button->operation = "Bell.Ring";
    button->onClick = [&w] {
        if (auto op = w.registry().FindOperation("Bell.Ring")) op();
    };
    w.FlushAwake();
    h.Frame();

    std::ostringstream out;
    ScriptDriver driver(
        h.session(), [&] { h.Frame(); }, nullptr, out);
    std::string err;
    EXPECT_FALSE(driver.Execute("press Bell.Ring", err));
    EXPECT_EQ(err, "a control is wired to Bell.Ring but no such operation is registered");

    int rung = 0;
    auto owner = std::make_shared<int>(0);
    w.registry().AddOperation("Bell.Ring", owner, [&] { ++rung; });
    err.clear();
    EXPECT_TRUE(driver.Execute("press Bell.Ring", err)) << err;
    EXPECT_EQ(rung, 1);
    // A name no control is wired to still says so.
    EXPECT_FALSE(driver.Execute("press Bell.Toll", err));
    EXPECT_EQ(err, "no control is wired to Bell.Toll");
}

// A press names what the player reads: it taps the one shown, uncovered control of that caption
// (or role), and says so when there is none or more than one.
TEST(PressWiring, APressByLabelTapsTheOneControlThatReadsIt) {
    Harness h;
    h.Boot();
    std::string err;
    std::ostringstream out;
    ScriptDriver driver(
        h.session(), [&] { h.Frame(); }, nullptr, out);
    EXPECT_FALSE(driver.Execute("press-label nothing", err));
    EXPECT_EQ(err.rfind("no control reads 'nothing' (now: ", 0), 0u) << err;
    EXPECT_NE(err.find(" open_shop"), std::string::npos) << err;

    ASSERT_TRUE(driver.Execute("press-label settings", err)) << err;
    ASSERT_TRUE(h.RunUntil(GameStates::SettingsOpen(), 2));
    // The settings panel and its dim layer now cover the home screen.
    EXPECT_FALSE(driver.Execute("press-label open_shop", err));
    EXPECT_EQ(err.rfind("no control reading 'open_shop' is shown, interactable and uncovered (now: ", 0), 0u) << err;
    EXPECT_NE(err.find(" close"), std::string::npos) << err;
    EXPECT_EQ(err.find(" open_shop"), std::string::npos) << err;

    // Two controls over the panel reading the same: which one the player meant cannot be told.
    qm::World& w = h.world();
    int rung = 0;
    auto owner = std::make_shared<int>(0);
    w.registry().AddOperation("Bell.Ring", owner, [&] { ++rung; });
    for (float x : {-300.0f, 300.0f}) {
        // Each on a card of its own, whose title tells them apart.
        qm::GameObject* card = w.CreateObject(x < 0 ? "Front" : "Back");
        w.CreateObject("Title", card)->AddComponent<qm::LocalizedText>()->key = x < 0 ? "front_door" : "back_door";
        qm::GameObject* bell = w.CreateObject("Bell", card);
        bell->transform().SetLocalPosition({x, 0, 0});
        bell->AddComponent<qm::Image>()->size = {200, 200};
        auto* button = bell->AddComponent<qm::Button>();
        button->label = "ring";
        button->Wire("Bell.Ring");
    }
    w.FlushAwake();
    h.Frame();
    EXPECT_FALSE(driver.Execute("press-label ring", err));
    EXPECT_EQ(err, "'ring' is on 2 controls at once: front_door/ring (Bell.Ring) back_door/ring (Bell.Ring)");
    EXPECT_EQ(rung, 0);
    ASSERT_TRUE(driver.Execute("press-label back_door/ring", err)) << err;
    EXPECT_EQ(rung, 1);
    EXPECT_FALSE(driver.Execute("press-label side_door/ring", err));
    EXPECT_EQ(err.rfind("no control reads 'side_door/ring'", 0), 0u) << err;
    EXPECT_FALSE(driver.Execute("press-label /ring", err));
    EXPECT_EQ(err, "press-label needs a label or title/label, got '/ring'");
}

}  // namespace
