// A completion is handed its owner and never outlives it: the counter destroyed while the officer
// walks in, or the panels' holder while the dim layer fades, leaves the rest of the run clean (a
// completion keeping a bare pointer would read freed memory here, which the sanitizers catch).
#include "encounter/CounterFixture.h"

#include "platform/Image.h"
#include "platform/World.h"

namespace {

class OwnerGone : public CounterTest {};

TEST_F(OwnerGone, TheCounterDestroyedWhileTheOfficerWalksIn) {
    Prefs::SetInt("Robber", 1);
    h.Do("press-label open_shop");
    ASSERT_TRUE(h.RunUntil(GameStates::GuestAtCounter(), 4));
    mb().CallPoliceAd();
    ASSERT_TRUE(mb().police);
    qm::Ref<qm::GameObject> officer = mb().police;
    qm::Ref<qm::GameObject> robber = mb().guestPositive;
    h.Run(0.5);
    h.ExpectErrorLine("MainBtn");
    h.world().Destroy(mb().gameObject());
    h.Run(3.0);
    EXPECT_EQ(MainBtn::Instance, nullptr);
    // The walk itself lands; what would have followed it went with the counter.
    ASSERT_TRUE(officer);
    const float x = officer->transform().position().x;
    EXPECT_TRUE(x == -6.5f || x == 3.5f) << x;
    EXPECT_TRUE(robber) << "the robber was swapped for its arrested figure by a counter that is gone";
}

TEST_F(OwnerGone, ThePanelsHolderDestroyedWhileTheDimFades) {
    for (const bool opening : {true, false}) {
        SCOPED_TRACE(opening ? "fading in" : "fading out");
        if (!opening) {
            h.Restart();
            h.Boot();
        }
        h.Do("press-label settings");
        if (!opening) {
            ASSERT_TRUE(h.RunUntil(GameStates::SettingsOpen(), 2));
            h.Do("press-label close");
        }
        h.Run(0.2);
        qm::Ref<qm::Image> plane = mm().plane;
        const bool catching = plane->raycastTarget;
        h.ExpectErrorLine("MainManager");
        h.world().Destroy(mm().gameObject());
        h.Run(1.0);
        EXPECT_EQ(MainManager::Instance, nullptr);
        ASSERT_TRUE(plane);
        EXPECT_EQ(plane->raycastTarget, catching) << "the fade's completion ran for a holder that is gone";
    }
}

}  // namespace
