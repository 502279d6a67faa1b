// Pop-ups grow out of nothing over a dim layer that starts catching touches only once it is dark.
#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/Registry.h"
#include "shell/MainManager.h"
#include "support/GameStates.h"
#include "support/Harness.h"

namespace {

class Panels : public ::testing::Test {
protected:
    void SetUp() override { h.Boot(); }
    MainManager& mm() { return *MainManager::Instance; }
    qm::Image& plane() { return *mm().plane.get(); }
    qm::GameObject& set() { return *mm().set.get(); }
    bool TouchBlocked() {
        // A touch in the middle of the lower screen, away from every pop-up.
        qm::Vec2 p = h.world().input().CanvasToScreen({0, -880});
        return h.world().input().RaycastUI(p) == &plane();
    }
    Harness h;
};

TEST_F(Panels, RestingState) {
    EXPECT_FALSE(set().activeSelf());
    EXPECT_EQ(set().transform().localScale(), (qm::Vec3{0, 0, 0}));
    EXPECT_EQ(plane().color.a, 0.0f);
    EXPECT_FALSE(plane().raycastTarget);
}

TEST_F(Panels, OpenLetsTouchesThroughUntilTheDimLayerIsDark) {
    mm().OpenPanel(&set(), mm().setOpenTween);
    EXPECT_TRUE(set().activeSelf());
    h.Run(0.45);
    EXPECT_FALSE(TouchBlocked());
    EXPECT_GT(set().transform().localScale().x, 0.9f);  // out-back overshoots near the end
    h.Run(0.1);
    EXPECT_TRUE(TouchBlocked());
    EXPECT_NEAR(plane().color.a, 150.0f / 255.0f, 1e-6);
    EXPECT_EQ(set().transform().localScale(), (qm::Vec3{1, 1, 1}));
}

TEST_F(Panels, OutBackOvershootsOnTheWayIn) {
    mm().OpenPanel(&set(), mm().setOpenTween);
    float peak = 0;
    for (int i = 0; i < 30; ++i) {
        h.Frame();
        peak = std::max(peak, set().transform().localScale().x);
    }
    EXPECT_GT(peak, 1.05f);
}

TEST_F(Panels, CloseBlocksUntilFadedAndHidesThePopup) {
    mm().OpenPanel(&set(), mm().setOpenTween);
    ASSERT_TRUE(h.RunUntil(GameStates::SettingsOpen(), 1));
    mm().ClosePanel(mm().setCloseTween);
    h.Run(0.45);
    EXPECT_TRUE(TouchBlocked());
    EXPECT_TRUE(set().activeSelf());
    h.Run(0.1);
    EXPECT_FALSE(TouchBlocked());
    EXPECT_FALSE(set().activeSelf());
    EXPECT_EQ(set().transform().localScale(), (qm::Vec3{0, 0, 0}));
    EXPECT_EQ(plane().color.a, 0.0f);
}

TEST_F(Panels, ReplayStartsFromTheFirstStartValue) {
    mm().OpenPanel(&set(), mm().setOpenTween);
    h.Run(0.2);
    // Played again halfway through: it snaps back to scale 0 and runs the whole movement.
    mm().setOpenTween.Restart();
    h.Frame();
    EXPECT_LT(set().transform().localScale().x, 0.2f);
    EXPECT_TRUE(h.RunUntil(GameStates::SettingsOpen(), 0.6));
    EXPECT_EQ(set().transform().localScale(), (qm::Vec3{1, 1, 1}));
    // Closed and opened again, any number of times.
    for (int round = 0; round < 2; ++round) {
        mm().ClosePanel(mm().setCloseTween);
        EXPECT_TRUE(h.RunUntil(GameStates::SettingsClosed(), 0.6));
        EXPECT_FALSE(set().activeSelf());
        mm().OpenPanel(&set(), mm().setOpenTween);
        EXPECT_TRUE(h.RunUntil(GameStates::SettingsOpen(), 0.6));
        EXPECT_EQ(set().transform().localScale(), (qm::Vec3{1, 1, 1}));
    }
}

TEST_F(Panels, MovementsIgnoreTheTimeScale) {
    h.world().time().timeScale = 0;
    mm().OpenPanel(&set(), mm().setOpenTween);
    EXPECT_TRUE(h.RunUntil(GameStates::SettingsOpen(), 0.6));
    EXPECT_EQ(set().transform().localScale(), (qm::Vec3{1, 1, 1}));
    EXPECT_TRUE(plane().raycastTarget);
}

TEST_F(Panels, ShowRestoresEveryShopButton) {
    ASSERT_GE(mm().showBtn.size(), 2u);
    mm().showBtn[0]->SetActive(false);
    mm().Hide();
    for (auto& b : mm().showBtn) EXPECT_FALSE(b->activeSelf());
    mm().Show();
    for (auto& b : mm().showBtn) EXPECT_TRUE(b->activeSelf());
}

TEST_F(Panels, EveryPopupHasItsPairOfMovements) {
    struct P {
        qm::Ref<qm::GameObject>* panel;
        qm::TweenHandle* open;
        qm::TweenHandle* close;
    } pairs[] = {{&mm().set, &mm().setOpenTween, &mm().setCloseTween},
                 {&mm().watchAd, &mm().watchAdOpenTween, &mm().watchAdCloseTween},
                 {&mm().arrest, &mm().catchOpenTween, &mm().catchCloseTween},
                 {&mm().daily, &mm().dailyOpenTween, &mm().dailyCloseTween},
                 {&mm().sellOut, &mm().sellOutOpenTween, &mm().sellOutCloseTween},
                 {&mm().expansion, &mm().expansionOpenTween, &mm().expansionCloseTween},
                 {&mm().repair, &mm().repairOpenTween, &mm().repairCloseTween},
                 {&mm().sign, &mm().signOpenTween, &mm().signCloseTween},
                 {&mm().signGet, &mm().signGetOpenTween, &mm().signGetCloseTween}};
    for (auto& p : pairs) {
        qm::GameObject* g = p.panel->get();
        ASSERT_NE(g, nullptr);
        mm().OpenPanel(g, *p.open);
        EXPECT_TRUE(h.RunUntil(GameStates::PanelOpen(g->name, *p.panel, *p.open), 0.6));
        EXPECT_EQ(g->transform().localScale(), (qm::Vec3{1, 1, 1})) << g->name;
        mm().ClosePanel(*p.close);
        EXPECT_TRUE(h.RunUntil(GameStates::PanelClosed(g->name, *p.panel), 0.6));
        EXPECT_FALSE(g->activeSelf()) << g->name;
    }
}

// A player who closes a pop-up and at once taps its button again, before the pop-up has shrunk
// over it, gets it back and can close it; the dim layer never stays dark and blocking over a
// pop-up that is gone (which left no control to touch at all).
TEST_F(Panels, ReopenedWhileClosingStaysOpenAndCloses) {
    const struct {
        const char *open, *close;
        GameStates::State opened, closed;
    } cases[] = {
        {"press-label sign_in", "press-label close", GameStates::CalendarOpen(), GameStates::CalendarClosed()},
        {"press-label settings", "press-label close", GameStates::SettingsOpen(), GameStates::SettingsClosed()},
        {"press-label coin_offer", "press-label close", GameStates::CoinOfferOpen(), GameStates::CoinOfferClosed()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        h.Do(c.open);
        h.Run(0.2);
        h.Do(c.close);
        h.Do(c.open);
        ASSERT_TRUE(h.RunUntil(c.opened, 2));
        h.Run(1);
        EXPECT_TRUE(c.opened.holds()) << "the pop-up went away after it was opened again";
        h.Do(c.close);
        ASSERT_TRUE(h.RunUntil(c.closed, 2));
        h.Run(0.1);
        EXPECT_FALSE(plane().raycastTarget);
        EXPECT_EQ(plane().color.a, 0.0f);
        EXPECT_FALSE(TouchBlocked());
    }
}

// A pop-up added by name moves like the named ones, shares their dim layer, and is pressed open and
// shut by its operations.
TEST_F(Panels, APopUpAddedByNameOpensAndClosesUnderTheSharedDim) {
    qm::GameObject* tips = h.world().CreateObject("Tips", set().transform().parent());
    tips->transform().SetLocalScale({0, 0, 0});
    tips->SetActive(false);
    mm().AddPopUp("Tips", tips);
    EXPECT_THROW(mm().AddPopUp("Tips", tips), std::logic_error);
    auto op = [this](const char* name) {
        auto fn = h.world().registry().FindOperation(name);
        ASSERT_TRUE(fn) << name;
        fn();
    };

    op("Tips.Open");
    h.Run(0.6);
    EXPECT_TRUE(tips->activeSelf());
    EXPECT_EQ(tips->transform().localScale(), (qm::Vec3{1, 1, 1}));
    EXPECT_TRUE(TouchBlocked());

    // With the settings up as well, closing the tips leaves the dim to the settings.
    mm().OpenPanel(&set(), mm().setOpenTween);
    op("Tips.Close");
    h.Run(0.6);
    EXPECT_FALSE(tips->activeSelf());
    EXPECT_TRUE(TouchBlocked());
    mm().ClosePanel(mm().setCloseTween);
    h.Run(0.6);
    EXPECT_FALSE(TouchBlocked());
    EXPECT_EQ(plane().color.a, 0.0f);
}

}  // namespace
