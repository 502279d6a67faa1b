// Buying the counter's and the shop front's decorations piece by piece: prices, the drawer deduction,
// the repair bonus, the floating message, the buy buttons, and restoring what was bought.
#include "home/MetaFixture.h"
#include "platform/Button.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"
#include "platform/UIElement.h"
#include "platform/World.h"

namespace {

// Chooses which set a run of the Decoration tests works on: false for the counter's, true for the
// shop front's. Both sets must keep the same rules, so every test below runs once for each.
struct SetCase {
    bool home;
};

class Decoration : public MetaTest, public ::testing::WithParamInterface<SetCase> {
protected:
    void SetUp() override { h.Boot(); }
    bool home() const { return GetParam().home; }
    // Calls the purchase directly instead of pressing a label, so a test can buy for either set
    // whichever screen is open.
    void Buy() { home() ? hb().DecorationHome() : hb().Decoration(); }
    // The saved count of pieces bought for the set. It also serves as the index of the next piece,
    // so a count of 0 means Pieces()[0] is bought next.
    const char* Key() const { return home() ? "DecorationHome" : "Decoration"; }
    std::vector<qm::Ref<qm::GameObject>>& Pieces() { return home() ? hb().decorationHome : hb().decoration; }
    qm::Ref<qm::Text>& Label() { return home() ? hb().decorationHomeText : hb().decorationText; }
    qm::Ref<qm::GameObject>& Button() { return home() ? hb().decorationHomeBtn : hb().decorationBtn; }
};

// Balances are in cents and labels in dollars: 12000 is the $120 on the label. The balance equals
// the price, so this also proves that an exact amount is enough.
TEST_P(Decoration, AFirstPieceCostsExactlyTheBalanceAndTheLabelThenShows200) {
    ASSERT_GE(Pieces().size(), 8u);
    EXPECT_EQ(TextOf(Label()), "120");
    Prefs::SetInt("Coin", 12000);
    SetDrawer({0, 2, 3, 0, 0, 0, 0, 0, 0, 7});
    // Takes the sounds played so far, so the list read after the purchase starts with the
    // purchase's own click.
    Sounds();
    Buy();
    EXPECT_EQ(Prefs::GetInt("Coin"), 0);
    EXPECT_EQ(Prefs::GetInt("Deficit"), 12000);
    EXPECT_EQ(Prefs::GetInt(Key()), 1);
    // One piece from either set adds one point to the starting 20.
    EXPECT_EQ(Prefs::GetInt("Percentage"), 21);
    // $100 in two fifties, then two of the tens: $120 in the fewest pieces the drawer holds.
    EXPECT_EQ(Drawer(), (std::vector<int32_t>{0, 0, 1, 0, 0, 0, 0, 0, 0, 7}));
    EXPECT_TRUE(Pieces()[0]->activeSelf());
    EXPECT_EQ(CountSet(Pieces()), 1);
    // The sparkle where the piece stands and the coins leaving the balance.
    int sparkles = 0, losses = 0;
    // Counts the effects instead of stopping at the first match, so a purchase that spawned one
    // twice would fail too.
    h.world().ForEach(
        [&](qm::GameObject* g) {
            if (g->name == "DecorationSparkle(Clone)") {
                ++sparkles;
                EXPECT_EQ(g->transform().position(), Pieces()[0]->transform().position());
            }
            if (g->name == "DecorationLoss(Clone)") ++losses;
        },
        true);
    EXPECT_EQ(sparkles, 1);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(TextOf(Label()), "200");
    EXPECT_EQ(TextOf(mm().coinNum), "0");
    const auto sounds = Sounds();
    EXPECT_EQ(sounds.front(), "Sound/click");
    EXPECT_TRUE(Has(sounds, "Sound/show"));
    // Binds only for the shop front, whose screen is open after boot. For the counter's set the
    // second half is already true.
    EXPECT_TRUE(Shown(Button()) || !home());  // the counter's own button only shows on the counter

    qm::Text& msg = *hb().homeText;
    EXPECT_TRUE(msg.gameObject()->activeSelf());
    EXPECT_EQ(msg.text, "Value after successful repair20%-->21%");
    // Partway through its life the message has risen above its resting height of 500 and begun to
    // fade. By 2.55 seconds in all it is off, with position and colour back at their starting
    // values, ready for the next purchase.
    h.Run(1.25);
    EXPECT_GT(msg.gameObject()->transform().localPosition().y, 500.0f);
    EXPECT_LT(msg.color.a, 1.0f);
    h.Run(1.3);
    EXPECT_FALSE(msg.gameObject()->activeSelf());
    EXPECT_EQ(msg.gameObject()->transform().localPosition(), (qm::Vec3{0, 500, 0}));
    EXPECT_EQ(msg.color, (qm::Color{1, 1, 1, 1}));
}

TEST_P(Decoration, ADrawerShortOfSmallPiecesBreaksALargerOneAndKeepsTheChange) {
    // $120 from a $100 and a $50 note: the $100 goes, then the $50, whose $30 change stays.
    Prefs::SetInt("Coin", 15000);
    SetDrawer({1, 1, 0, 0, 0, 0, 0, 0, 0, 0});
    Buy();
    EXPECT_EQ(Prefs::GetInt("Coin"), 3000);
    EXPECT_EQ(Drawer(), (std::vector<int32_t>{0, 0, 3, 0, 0, 0, 0, 0, 0, 0}));
    // Only the smallest larger piece is broken: the $50 note, not the second $100.
    Prefs::SetInt("Coin", 26000);
    SetDrawer({2, 1, 1, 0, 0, 0, 0, 0, 0, 0});
    // Setting the count back to 0 makes the next piece cost $120 again instead of $200. Of $260 in
    // the drawer one $100 goes, and the single ten cannot cover the other $20, so the $50 is
    // broken. That leaves $100 and four tens, which matches the balance of 14000.
    Prefs::SetInt(Key(), 0);
    Buy();
    EXPECT_EQ(Prefs::GetInt("Coin"), 14000);
    EXPECT_EQ(Drawer(), (std::vector<int32_t>{1, 0, 4, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_P(Decoration, OneCentShortOpensTheCoinOfferAndBuysNothing) {
    Prefs::SetInt("Coin", 11999);
    const auto drawer = Drawer();
    Buy();
    ASSERT_TRUE(h.RunUntil(GameStates::CoinOfferOpen(), 1));
    EXPECT_EQ(Prefs::GetInt("Coin"), 11999);
    // HasKey is stricter than reading a zero: a refused purchase must not write the count or the
    // deficit at all.
    EXPECT_FALSE(Prefs::HasKey(Key()));
    EXPECT_FALSE(Prefs::HasKey("Deficit"));
    EXPECT_EQ(Drawer(), drawer);
    EXPECT_EQ(CountSet(Pieces()), 0);
    EXPECT_EQ(TextOf(Label()), "120");
    EXPECT_FALSE(hb().homeText->gameObject()->activeSelf());
}

// Two refusals that must stay silent. A balance of -1 does not bring up the coin offer, unlike one
// that is merely too small, and a complete set sells nothing even with $10,000 at hand.
TEST_P(Decoration, NothingButTheClickWithANegativeBalanceOrACompleteSet) {
    const int32_t n = static_cast<int32_t>(Pieces().size());
    for (auto [coin, bought] : {std::pair{-1, 0}, std::pair{1000000, n}}) {
        Prefs::SetInt("Coin", coin);
        Prefs::SetInt(Key(), bought);
        Sounds();
        Buy();
        // Gives a wrongly triggered coin offer time to appear before the test checks that it did
        // not.
        h.Run(0.6);
        EXPECT_EQ(Sounds(), (std::vector<std::string>{"Sound/click"}));
        EXPECT_EQ(Prefs::GetInt("Coin"), coin);
        EXPECT_EQ(Prefs::GetInt(Key()), bought);
        EXPECT_FALSE(Shown(mm().watchAd));
    }
}

TEST_P(Decoration, TheLastPieceHidesTheButtonAndItStaysHiddenAfterARestart) {
    const int32_t n = static_cast<int32_t>(Pieces().size());
    Prefs::SetInt(Key(), n - 1);
    // Each piece already bought adds $80 to the first price of $120. With eight pieces the last
    // costs 7 * 8000 + 12000 = 68000. The 5 cents on top must be left over, which pins the price
    // exactly.
    const int32_t price = (n - 1) * 8000 + 12000;
    Prefs::SetInt("Coin", price + 5);
    Buy();
    EXPECT_EQ(Prefs::GetInt("Coin"), 5);
    EXPECT_EQ(Prefs::GetInt(Key()), n);
    EXPECT_FALSE(Shown(Button()));
    EXPECT_TRUE(Pieces()[static_cast<size_t>(n - 1)]->activeSelf());

    h.Frame();
    h.Restart();
    h.Boot();
    // CountShown and Shown need the whole parent chain active, so the set's own screen must be
    // open before the final checks.
    OpenCounter();
    // Opening the counter leaves the home screen, so the shop front's set is reached again by way
    // of the warehouse and BackHome.
    if (home()) {
        h.Do("press-label warehouse");
        ASSERT_TRUE(h.RunUntil([this] { return Shown(hb().warehouse); }, 5));
        hb().BackHome();
        EXPECT_TRUE(Shown(hb().home));
    }
    EXPECT_EQ(CountShown(Pieces()), n);
    EXPECT_FALSE(Shown(Button()));
}

INSTANTIATE_TEST_SUITE_P(Sets, Decoration, ::testing::Values(SetCase{false}, SetCase{true}));

// The two sets share the percentage but not the price: each first piece costs 12000, hence 24000
// in all. The counter's piece is bought by a direct call because on the home screen the decoration
// label belongs to the shop front's button.
TEST_F(MetaTest, OnePieceOfEachSetRaisesThePercentageFrom20To22AndEachSetKeepsItsOwnPrice) {
    h.Boot();
    Prefs::SetInt("Coin", 100000);
    hb().Decoration();
    EXPECT_EQ(TextOf(hb().decorationText), "200");
    EXPECT_EQ(TextOf(hb().decorationHomeText), "120");
    h.Do("press-label decoration");
    EXPECT_EQ(TextOf(hb().decorationHomeText), "200");
    EXPECT_EQ(Prefs::GetInt("Percentage"), 22);
    EXPECT_EQ(Prefs::GetInt("Coin"), 100000 - 24000);
    EXPECT_EQ(TextOf(hb().homeText), "Value after successful repair21%-->22%");
}

// With the counter open the same label reaches the counter's button, so the shop front's count
// must stay at 0.
TEST_F(MetaTest, TheCountersDecorationButtonBuysTheCountersNextPiece) {
    h.Boot();
    OpenCounter();
    Prefs::SetInt("Coin", 100000);
    h.Do("press-label decoration");
    EXPECT_EQ(Prefs::GetInt("Decoration"), 1);
    EXPECT_EQ(Prefs::GetInt("DecorationHome", 0), 0);
    EXPECT_EQ(Prefs::GetInt("Coin"), 100000 - 12000);
    EXPECT_TRUE(hb().decoration[0]->activeSelf());
}

// A count of 99 acts as the full set and -4 as none. The log is captured before booting so that
// warnings written during the boot are included.
TEST_F(MetaTest, CountsOutsideTheSetReadAsTheNearestValidCount) {
    Prefs::SetInt("Decoration", 99);
    Prefs::SetInt("DecorationHome", -4);
    CaptureLog();
    h.Boot();
    EXPECT_EQ(CountShown(hb().decorationHome), 0);
    EXPECT_TRUE(Shown(hb().decorationHomeBtn));
    EXPECT_EQ(TextOf(hb().decorationHomeText), "120");
    OpenCounter();
    EXPECT_EQ(CountShown(hb().decoration), static_cast<int>(hb().decoration.size()));
    EXPECT_FALSE(Shown(hb().decorationBtn));
    Prefs::SetInt("Coin", 1000000);
    hb().Decoration();
    EXPECT_EQ(Prefs::GetInt("Coin"), 1000000);
    // One line for each bad value, even though the game boots, opens the counter and attempts a
    // purchase in between.
    EXPECT_EQ(LogLinesWith("\"Decoration\" = 99"), 1);
    EXPECT_EQ(LogLinesWith("\"DecorationHome\" = -4"), 1);
}

// Every piece of a complete set stays clear of every control of its screen and of the drawer.
class PieceClearance : public MetaTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    PieceClearance() : MetaTest(Shape(GetParam())) {}
    // Static because it runs while the base class is still being constructed.
    static Harness::Setup Shape(std::pair<int, int> wh) {
        Harness::Setup s;
        s.screenW = wh.first;
        s.screenH = wh.second;
        return s;
    }
    struct Box {
        float x0, y0, x1, y1;
        // Strict comparisons let boxes touch: one ending at x = 100 and another starting there do
        // not overlap.
        bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    // Sorts the corners, since a conversion to screen space may flip an axis and Overlaps relies
    // on x0 <= x1 and y0 <= y1.
    Box ScreenBox(qm::Vec2 a, qm::Vec2 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    // Treats the position as the sprite's centre and ignores rotation. A width of 2 at scale 1.5
    // reaches 1.5 to either side. The object must have a SpriteRenderer.
    Box OfPiece(qm::GameObject* g) {
        auto* sr = g->GetComponent<qm::SpriteRenderer>();
        const qm::Vec3 c = g->transform().position();
        const qm::Vec3 s = g->transform().lossyScale();
        const float hw = sr->size.x * s.x / 2, hh = sr->size.y * s.y / 2;
        auto& in = h.world().input();
        return ScreenBox(in.WorldToScreen({c.x - hw, c.y - hh, 0}), in.WorldToScreen({c.x + hw, c.y + hh, 0}));
    }
    Box OfUi(const qm::UIElement* ui) {
        float x0, y0, x1, y1;
        ui->CanvasRect(x0, y0, x1, y1);
        auto& in = h.world().input();
        // World-space elements and canvas elements start in different units. Both end up in screen
        // coordinates, where they can be compared with the pieces.
        if (ui->worldSpace) return ScreenBox(in.WorldToScreen({x0, y0, 0}), in.WorldToScreen({x1, y1, 0}));
        return ScreenBox(in.CanvasToScreen({x0, y0}), in.CanvasToScreen({x1, y1}));
    }
    // Every button and drawer compartment under `root` and on the canvas that is shown now.
    std::vector<std::pair<std::string, Box>> Controls() {
        std::vector<std::pair<std::string, Box>> out;
        h.world().ForEach([&](qm::GameObject* g) {
            if (g->GetComponent<qm::Button>())
                if (auto* ui = g->GetComponent<qm::UIElement>()) out.emplace_back(g->name, OfUi(ui));
        });
        for (auto& tag : mm().tagText)
            if (tag && tag->gameObject()->activeInHierarchy()) {
                // The compartment is two levels above its tag text, and is measured as a sprite
                // like the pieces.
                qm::GameObject* slot = tag->gameObject()->transform().parent()->transform().parent();
                out.emplace_back("drawer " + slot->name, OfPiece(slot));
            }
        return out;
    }
    // The buy buttons and every button group of the counter as if they all showed at once.
    void ShowEveryControl() {
        // A complete set hides its buy button, so the buttons are forced on to have their places
        // checked as well.
        for (auto* b : {&hb().decorationBtn, &hb().decorationHomeBtn})
            if (auto* g = b->get()) g->SetActive(true);
        for (auto& g : mm().btn)
            if (g) g->SetActive(true);
    }
    void ExpectClear(const std::vector<qm::Ref<qm::GameObject>>& pieces) {
        // Must come before Controls, which gathers only what is shown at that moment.
        ShowEveryControl();
        const auto controls = Controls();
        // Without any controls the loop below would pass without comparing anything.
        ASSERT_FALSE(controls.empty());
        for (auto& p : pieces) {
            ASSERT_TRUE(Shown(p));
            const Box b = OfPiece(p.get());
            for (auto& [name, c] : controls) EXPECT_FALSE(b.Overlaps(c)) << p->name << " covers " << name;
        }
    }
};

TEST_P(PieceClearance, ACompleteSetCoversNoControlAndNotTheDrawer) {
    // Any count above the set's size reads as complete, so 99 keeps working if pieces are added.
    Prefs::SetInt("DecorationHome", 99);
    Prefs::SetInt("Decoration", 99);
    h.Boot();
    h.Run(0.5);
    // The shop front is checked before the counter opens, because ExpectClear requires each piece
    // to be visible on the current screen.
    ExpectClear(hb().decorationHome);
    OpenCounter();
    h.Run(0.5);
    ExpectClear(hb().decoration);
}

// On shorter screens the day strip and the top bar come down over the wall; the pieces there are
// behind them, never in front.
INSTANTIATE_TEST_SUITE_P(Shapes, PieceClearance, ::testing::Values(std::pair{1080, 1920}, std::pair{1080, 2400}));

}  // namespace
