// What a player reads at the counter stays clear of the controls: the item panels of a seller and a
// thief are never under the decoration button, on any screen shape, and the day's profit is coloured
// by its sign.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/Prefs.h"
#include "encounter/MainBtn.h"
#include "home/HomeBtn.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "platform/UIElement.h"
#include "platform/World.h"
#include "shell/MainManager.h"
#include "support/CanvasRect.h"
#include "support/Harness.h"
#include "support/NextGuest.h"

namespace {

struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

class CounterReading : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void Start() {
        Harness::Setup s;
        s.screenW = GetParam().first;
        s.screenH = GetParam().second;
        h_.reset();  // one game at a time
        h_ = std::make_unique<Harness>(s);
        h_->Boot();
    }

    // A guest of figure `figure` at the counter, a seller unless the figure makes it a thief or a robber.
    void Arrive(int figure) {
        NextGuestIs(GuestKind::SellerOrThief);
        h_->Do("press-label open_shop");
        MainBtn::Instance->randomNumber = figure;
        ASSERT_TRUE(h_->RunUntil([] { return MainManager::Instance->btn[3]->activeInHierarchy(); }, 10));
        MainBtn::Instance->nextKindDraw.reset();
        h_->Run(1.0);  // the counter settles: anything that follows an edge has found it
    }

    // In canvas pixels, for world and canvas elements alike.
    Box OnCanvas(qm::UIElement* ui, bool touch) {
        const CanvasRects::Rect r = CanvasRects::OfElement(h_->world().input(), *ui, touch);
        return {r.x0, r.y0, r.x1, r.y1};
    }

    void ExpectPanelClear(const qm::Ref<qm::GameObject>& panel, const char* what) {
        qm::GameObject* button = HomeBtn::Instance->decorationBtn.get();
        ASSERT_TRUE(button && button->activeInHierarchy()) << "the decoration button is not shown";
        ASSERT_TRUE(panel && panel->activeInHierarchy()) << what << " is not shown";
        const Box b = OnCanvas(button->GetComponent<qm::UIElement>(), true);
        const Box p = OnCanvas(panel->GetComponent<qm::UIElement>(), false);
        EXPECT_FALSE(b.Overlaps(p)) << "the decoration button [" << b.x0 << ".." << b.x1 << " x " << b.y0 << ".."
                                    << b.y1 << "] lies on " << what << " [" << p.x0 << ".." << p.x1 << " x " << p.y0
                                    << ".." << p.y1 << "]";
    }

    std::unique_ptr<Harness> h_;
};

TEST_P(CounterReading, ItemPanelsAreNeverUnderTheDecorationButton) {
    Start();
    Arrive(0);
    ExpectPanelClear(MainBtn::Instance->sell, "the seller's item panel");
    Start();
    Arrive(7);  // a thief
    ExpectPanelClear(MainBtn::Instance->sharp, "the thief's item panel");
}

INSTANTIATE_TEST_SUITE_P(Shapes, CounterReading,
                         ::testing::Values(std::pair{1080, 1440}, std::pair{1080, 1920}, std::pair{1080, 2340},
                                           std::pair{1080, 2400}, std::pair{1440, 1080}));

TEST(DaySummary, ProfitIsRedForALossAndGreenForAGain) {
    Harness h;
    h.Boot();
    MainManager& mm = *MainManager::Instance;
    auto colourAfter = [&](int earn, int deficit) {
        Prefs::SetInt("Level", 5);
        Prefs::SetInt("Earn", earn);
        Prefs::SetInt("Deficit", deficit);
        mm.ShowDaily();
        h.Run(0.1);
        return mm.profitsText->color;
    };
    const qm::Color loss = colourAfter(435, 3676), gain = colourAfter(3676, 435);
    EXPECT_EQ(mm.profitsText->text, "32.41");
    EXPECT_GT(loss.r, loss.g) << "a loss reads red";
    EXPECT_GT(gain.g, gain.r) << "a gain reads green";
}

}  // namespace
