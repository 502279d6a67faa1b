// Every control of every scene is wired to an operation somebody registered; a miswired control
// stops the scene's build instead of doing nothing when tapped.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Button.h"
#include "platform/LocalizationPackage.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "scene/Wiring.h"
#include "support/Harness.h"

namespace {

TEST(Wiring, EveryControlOfEverySceneResolvesToARegisteredOperation) {
    Harness h;
    ASSERT_EQ(h.world().activeSceneIndex(), 0);
    EXPECT_EQ(SceneBuilder::UnresolvedOperations(h.world()), std::vector<std::string>{});
    h.Boot();
    ASSERT_EQ(h.world().activeSceneIndex(), 1);
    int buttons = 0;
    h.world().ForEach([&](qm::GameObject* g) { buttons += g->GetComponent<qm::Button>() ? 1 : 0; }, true);
    EXPECT_GT(buttons, 40);  // the check saw the game scene's controls
    EXPECT_EQ(SceneBuilder::UnresolvedOperations(h.world()), std::vector<std::string>{});
    EXPECT_EQ(SceneBuilder::MislabelledControls(h.world()), std::vector<std::string>{});
}

// Scripts press a control by what the player reads on it, so its label must be that caption's key;
// a control without a caption states its role.
TEST(Wiring, AControlLabelledApartFromItsCaptionStopsTheBuild) {
    Harness h;
    qm::World& w = h.world();
    qm::GameObject* till = w.CreateObject("Till");
    auto* deal = w.CreateObject("Accept", till)->AddComponent<qm::Button>();
    deal->operation = "Till.Ring";
    deal->label = "refuse";
    qm::GameObject* plate = w.CreateObject("Plate", deal->gameObject());
    w.CreateObject("Label", plate)->AddComponent<qm::LocalizedText>()->key = "deal";
    auto* gear = w.CreateObject("Gear", till)->AddComponent<qm::Button>();
    gear->operation = "Till.Ring";
    auto owner = std::make_shared<int>(0);
    w.registry().AddOperation("Till.Ring", owner, [] {});
    EXPECT_EQ(SceneBuilder::MislabelledControls(*till),
              (std::vector<std::string>{"Till/Accept reads 'deal' but is labelled 'refuse'",
                                        "Till/Gear has neither caption nor role"}));
    h.ExpectErrorLine("a control's label does not say what it reads");
    try {
        SceneBuilder::CheckWiring(*till);
        ADD_FAILURE() << "a mislabelled control passed its check";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "controls labelled apart from what they read: Till/Accept reads 'deal' but is "
                     "labelled 'refuse'; Till/Gear has neither caption nor role");
    }
    deal->label = "deal";
    gear->label = "settings";
    EXPECT_NO_THROW(SceneBuilder::CheckWiring(*till));
}

TEST(Wiring, AMiswiredControlStopsTheBuildNamingItsOperation) {
    qm::World w;
    // One control on the scene and one in a template, both wired to names nobody registered.
    auto* bell = w.CreateObject("Bell")->AddComponent<qm::Button>();
    bell->operation = "Bell.Ring";
    bell->label = "ring";
    qm::GameObject* t = w.CreateTemplate("Door");
    auto* knob = w.CreateObject("Knob", t)->AddComponent<qm::Button>();
    knob->operation = "Door.Knock";
    knob->label = "knock";
    EXPECT_EQ(SceneBuilder::UnresolvedOperations(w), (std::vector<std::string>{"Bell.Ring", "Door.Knock"}));
    try {
        SceneBuilder::CheckWiring(w);
        ADD_FAILURE() << "a miswired scene passed its check";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "controls wired to unregistered operations: Bell.Ring, Door.Knock");
    }
    auto owner = std::make_shared<int>(0);
    w.registry().AddOperation("Bell.Ring", owner, [] {});
    w.registry().AddOperation("Door.Knock", owner, [] {});
    EXPECT_NO_THROW(SceneBuilder::CheckWiring(w));
}

TEST(Wiring, AViewBuiltLaterIsCheckedThroughItsHiddenControlsToo) {
    qm::World w;
    qm::GameObject* view = w.CreateObject("View");
    qm::GameObject* hidden = w.CreateObject("Later", view);
    hidden->SetActive(false);
    w.CreateObject("Close", hidden)->AddComponent<qm::Button>()->operation = "View.Close";
    w.CreateObject("Elsewhere")->AddComponent<qm::Button>()->operation = "Bell.Ring";  // not under the view
    EXPECT_EQ(SceneBuilder::UnresolvedOperations(*view), std::vector<std::string>{"View.Close"});
    EXPECT_THROW(SceneBuilder::CheckWiring(*view), std::logic_error);
}

}  // namespace
