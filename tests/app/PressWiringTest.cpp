// A press of a control whose operation nobody registered fails its script line instead of tapping
// a control that does nothing.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "app/ScriptDriver.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Registry.h"
#include "platform/World.h"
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

}  // namespace
