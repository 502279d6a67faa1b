// Full rooms at every phone shape we play on: each article has a touch area of at least 144 x 144
// canvas pixels of its own, on the screen and clear of every shown control, a tap anywhere in that
// square opens the card on that article, and the selected article stays in view beside its card.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/CatalogueTables.h"
#include "data/Prefs.h"
#include "data/Save.h"
#include "encounter/MainBtn.h"
#include "home/HomeBtn.h"
#include "platform/Button.h"
#include "platform/Collider2D.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"
#include "platform/UIElement.h"
#include "platform/World.h"
#include "shell/Geometry.h"
#include "shell/MainManager.h"
#include "support/CanvasRect.h"
#include "support/GameStates.h"
#include "support/Harness.h"
#include "warehouse/Bg.h"
#include "warehouse/WarehouseBtn.h"

namespace {

using CanvasRects::kSlack;
using CanvasRects::Rect;
using CanvasRects::Str;

// Fills two storage rooms to capacity and measures, in canvas pixels, whether each article can be
// tapped and seen on each screen shape. SetUp writes the stock record and opens the warehouse, and
// the helpers turn colliders, sprites and UI elements into rectangles of one common space so that
// they can be compared. The first test walks both rooms, checks the touch areas against the
// screen, each other and the controls, and then taps real points. The second selects the articles
// of the first room one by one and checks the frame against the open card.
constexpr float kMinTouch = 144.0f;

struct Shape {
    int w, h;
    const char* language;
};

class StorageTouch : public ::testing::TestWithParam<Shape> {
protected:
    // The order matters: Boot comes before the stock is written through Save::Instance, and the
    // stock is written before the warehouse opens, because the rooms are built from that record. A
    // failed ASSERT here keeps the test body from running.
    void SetUp() override {
        Harness::Setup s;
        s.screenW = GetParam().w;
        s.screenH = GetParam().h;
        s.language = GetParam().language;
        h_ = std::make_unique<Harness>(s);
        h_->Boot();
        // Two full rooms: 16 small and 8 big items, the capacity.
        Prefs::SetInt("WarehouseCount", 3);
        GameData& d = Save::Instance->gameData;
        for (int i = 0; i < Catalogue::kItemCount; ++i) {
            const bool big = Catalogue::IsBigItem(i);
            auto& objects = big ? d.bigObjects : d.smallObjects;
            // Skips an item whose kind is already full, but goes on through the catalogue, since
            // the other kind may still have space. With 8 shelf and 4 floor slots per room, two
            // rooms stop at 16 and 8.
            if (objects.size() >= static_cast<size_t>(2 * (big ? Geometry::kFloorSlots : Geometry::kShelfSlots)))
                continue;
            objects.push_back(i);
            (big ? d.bigType : d.smallType).push_back(Catalogue::TypeOfItem(i));
            (big ? d.bigPrice : d.smallPrice).push_back(1000);
            (big ? d.bigIncome : d.smallIncome).push_back(800);
            (big ? d.isBigRepair : d.isSmallRepair).push_back(false);
            (big ? d.isBig : d.isSmall).push_back(false);
        }
        ASSERT_EQ(d.smallObjects.size(), 16u);
        ASSERT_EQ(d.bigObjects.size(), 8u);
        h_->Run(0.5);
        h_->Do("press-label warehouse");
        ASSERT_TRUE(h_->RunUntil(GameStates::InWarehouse(), 5));
    }

    qm::Input& in() { return h_->world().input(); }
    Rect WorldToCanvas(float x0, float y0, float x1, float y1) { return CanvasRects::ToCanvas(in(), x0, y0, x1, y1); }
    Rect Screen() { return CanvasRects::Screen(in()); }
    // Uses the collider, not the sprite, so the result is where a tap counts and may be larger
    // than the picture.
    Rect Touch(qm::GameObject* article) {
        float x0, y0, x1, y1;
        article->GetComponent<qm::Collider2D>()->WorldRect(x0, y0, x1, y1);
        return WorldToCanvas(x0, y0, x1, y1);
    }
    // Builds the rectangle from the middle outwards: a centre of (1, 2) and a size of (2, 4) give
    // 0..2 by 0..4 in world units before conversion.
    Rect Picture(qm::GameObject* g) {
        const qm::Vec3 c = g->transform().position();
        const qm::Vec2 s = g->GetComponent<qm::SpriteRenderer>()->size;
        return WorldToCanvas(c.x - s.x / 2, c.y - s.y / 2, c.x + s.x / 2, c.y + s.y / 2);
    }
    Rect Ui(qm::UIElement* e, bool touch) { return CanvasRects::OfElement(in(), *e, touch); }
    // Touch areas of the shown controls on screen, named by their objects.
    std::vector<std::pair<std::string, Rect>> Controls() {
        std::vector<std::pair<std::string, Rect>> out;
        const Rect screen = Screen();
        h_->world().ForEach([&](qm::GameObject* g) {
            auto* b = g->GetComponent<qm::Button>();
            auto* ui = g->GetComponent<qm::UIElement>();
            // Disabled, hidden or destroyed buttons cannot take a touch, so they must not count as
            // obstacles.
            if (!b || !b->enabled || !ui || !ui->enabled || !g->activeInHierarchy() || g->isDestroyed()) return;
            const Rect r = Ui(ui, true);
            // Empty rectangles and controls wholly outside the screen are dropped, as neither can
            // lie over an article in view.
            if (r.w() > 0 && r.h() > 0 && r.Overlaps(screen)) out.push_back({g->name, r});
        });
        return out;
    }

    // A press and release where a finger would put them, in canvas pixels.
    void Tap(qm::Vec2 canvas) {
        const qm::Vec2 s = in().CanvasToScreen(canvas);
        // Press and release each get a frame of their own, so the tap is played out over two
        // frames.
        in().QueuePress(s);
        h_->Frame();
        in().QueueRelease(s);
        h_->Frame();
    }

    // Held by pointer because the harness needs the test parameter, which SetUp passes in.
    std::unique_ptr<Harness> h_;
};

TEST_P(StorageTouch, EveryArticleHasAThumbSizedTouchAreaOfItsOwnAndATapAnywhereInItPicksIt) {
    HomeBtn& hb = *HomeBtn::Instance;
    MainManager& mm = *MainManager::Instance;
    WarehouseBtn& wb = *WarehouseBtn::Instance;
    qm::GameObject* root = hb.warehouse.get();
    const auto& rooms = MainBtn::Instance->bg;
    ASSERT_EQ(rooms.size(), 2u);
    for (size_t room = 0; room < rooms.size(); ++room) {
        SCOPED_TRACE("room " + std::to_string(room + 1));
        if (room > 0) {
            h_->Run(0.3);                       // the last tap's snap back to the stop has ended
            h_->Do("swipe 0.67 0.5 0.33 0.5");  // on to the next room
            h_->Frame();                        // where the release is taken
        }
        ASSERT_TRUE(h_->RunUntil(GameStates::RowAtRest(), 0.5));
        // Touch areas are only meaningful with the row exactly at this room's stop; a row still
        // sliding would shift every rectangle below.
        ASSERT_FLOAT_EQ(root->transform().position().x, hb.posArray[room]);
        const Rect screen = Screen();
        // Collected once per room while no card is open, so the buttons of the card are not part
        // of this check.
        const auto controls = Controls();
        struct Placed {
            std::string name;
            bool big;
            int32_t stockIndex;
            Rect touch;
        };
        std::vector<Placed> placed;
        for (auto& ref : rooms[room]->obj) {
            qm::GameObject* a = ref.get();
            ASSERT_TRUE(a);
            qm::GameObject* slot = a->transform().parent();
            // An article hangs under its slot, and the slot under a group; a group with any name
            // but "small" is taken as the floor. Slot names count from 1 across rooms, so the
            // first shelf slot of room two, "9", gives stock index 8.
            const bool big = slot->transform().parent()->name != "small";
            placed.push_back({(big ? "big:" : "small:") + slot->name, big, std::stoi(slot->name) - 1, Touch(a)});
        }
        ASSERT_EQ(placed.size(), static_cast<size_t>(Geometry::kShelfSlots + Geometry::kFloorSlots));
        for (size_t i = 0; i < placed.size(); ++i) {
            const Placed& p = placed[i];
            EXPECT_GE(p.touch.w(), kMinTouch - kSlack) << p.name << " touch area " << Str(p.touch);
            EXPECT_GE(p.touch.h(), kMinTouch - kSlack) << p.name << " touch area " << Str(p.touch);
            EXPECT_TRUE(p.touch.Inside(screen))
                << p.name << " " << Str(p.touch) << " is partly off the screen " << Str(screen);
            // Starting at i + 1 compares each pair once and never an article with itself: 12
            // articles make 66 pairs.
            for (size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(p.touch.Overlaps(placed[j].touch))
                    << p.name << " " << Str(p.touch) << " and " << placed[j].name << " " << Str(placed[j].touch)
                    << " share touch area";
            for (const auto& [name, r] : controls)
                EXPECT_FALSE(p.touch.Overlaps(r))
                    << p.name << " " << Str(p.touch) << " lies under " << name << " " << Str(r);
        }
        // The middle and the corners of the 144-pixel square around each article's middle reach it.
        for (const Placed& p : placed) {
            const qm::Vec2 c = p.touch.centre();
            // 144 / 2 - 2 = 70, so the corner taps land two pixels inside the square. Around a
            // centre of (500, 800) they fall at 430 or 570 across and 730 or 870 up.
            const float d = kMinTouch / 2 - 2;
            for (qm::Vec2 at :
                 {c, c + qm::Vec2{-d, -d}, c + qm::Vec2{d, -d}, c + qm::Vec2{-d, d}, c + qm::Vec2{d, d}}) {
                Tap(at);
                ASSERT_TRUE(mm.information->activeSelf()) << p.name << " tapped at " << at.x << "," << at.y;
                // Both values are needed to identify the article, since the first shelf item and
                // the first floor item share stock index 0.
                EXPECT_EQ(wb.card.big, p.big) << p.name;
                EXPECT_EQ(wb.card.stockIndex, p.stockIndex) << p.name << " tapped at " << at.x << "," << at.y;
                // The card has to be gone before the next tap; otherwise an old card still showing
                // would pass for a new one.
                h_->Do("press-label close");
                h_->Frame();
            }
        }
    }
}

TEST_P(StorageTouch, TheSelectedArticleAndItsFrameStayInViewBesideTheCard) {
    MainManager& mm = *MainManager::Instance;
    qm::UIElement* card = nullptr;
    // Takes the first component that is a UIElement, derived types included. The assignment runs
    // on every pass, so card is null after the loop if none matches, and the ASSERT stops the
    // test.
    for (auto& c : mm.information->components())
        if ((card = dynamic_cast<qm::UIElement*>(c.get()))) break;
    ASSERT_TRUE(card);
    for (bool big : {false, true})
        for (int n = 1; n <= (big ? Geometry::kFloorSlots : Geometry::kShelfSlots); ++n) {
            const std::string target = (big ? "big:" : "small:") + std::to_string(n);
            SCOPED_TRACE(target);
            h_->Do("tap " + target);
            h_->Run(0.1);
            ASSERT_TRUE(mm.information->activeSelf());
            // Frames are stored in slot order from 0, so slot n has frame n - 1.
            qm::GameObject* frame = (big ? mm.bigFrame : mm.frame)[static_cast<size_t>(n - 1)].get();
            ASSERT_TRUE(frame->activeSelf());
            // The frame and the article share the slot as parent, with the article as its second
            // child. This relies on the full stock from SetUp, which leaves no slot empty.
            qm::GameObject* article = frame->transform().parent()->transform().GetChild(1);
            const Rect f = Picture(frame), pic = Picture(article), c = Ui(card, false);
            EXPECT_TRUE(pic.Inside(f)) << "the article " << Str(pic) << " sticks out of its frame " << Str(f);
            EXPECT_TRUE(f.Inside(Screen())) << "the frame " << Str(f) << " is partly off the screen";
            EXPECT_FALSE(f.Overlaps(c)) << "the card " << Str(c) << " covers the frame " << Str(f);
            // Called with the card open, so the card's own buttons are checked against the frame
            // too.
            for (const auto& [name, r] : Controls())
                EXPECT_FALSE(f.Overlaps(r)) << name << " " << Str(r) << " covers the frame " << Str(f);
            h_->Do("press-label close");
            h_->Frame();
        }
}

// The landscape shape runs in both English and Arabic; the portrait shapes run in English alone.
INSTANTIATE_TEST_SUITE_P(Shapes, StorageTouch,
                         ::testing::Values(Shape{1080, 1440, "English"}, Shape{1080, 1920, "English"},
                                           Shape{1080, 2340, "English"}, Shape{1080, 2400, "English"},
                                           Shape{1440, 1080, "English"}, Shape{1440, 1080, "Arabic"}));

}  // namespace
