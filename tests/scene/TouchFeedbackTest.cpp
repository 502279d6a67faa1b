// What a touch gives back: every button shows itself pressed while a finger holds it and looks as
// before once the finger lifts or slides off; a piece worth more than is owed is refused with a
// note, in the player's language, beside the cross.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cash/CashKit.h"
#include "data/DataManager.h"
#include "data/Prefs.h"
#include "home/HomeBtn.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "shell/GameCamera.h"
#include "shell/MainManager.h"
#include "support/CanvasRect.h"
#include "support/GameStates.h"
#include "support/Harness.h"

namespace {

using CanvasRects::Rect;

// The one shown, interactable, uncovered button the player reads `label` on, as press-label finds it.
qm::Button* ControlReading(qm::World& w, const std::string& label) {
    qm::Input& in = w.input();
    std::vector<qm::Button*> found;
    w.ForEach([&](qm::GameObject* g) {
        auto* b = g->GetComponent<qm::Button>();
        auto* e = g->GetComponent<qm::UIElement>();
        if (!b || !e || b->label != label || !g->activeInHierarchy() || !b->interactable) return;
        const qm::Vec2 c = CanvasRects::OfElement(in, *e, false).centre();
        if (qm::Input::PointerTarget(in.RaycastUI(in.CanvasToScreen(c))) == g) found.push_back(b);
    });
    return found.size() == 1 ? found[0] : nullptr;
}

// The button's look: the colour of its picture and of everything drawn on it.
using Look = std::vector<qm::Color>;
Look LookOf(qm::Button& b) {
    std::vector<qm::UIElement*> drawn;
    b.gameObject()->GetComponentsInChildren(drawn, true);
    Look out;
    for (auto* e : drawn) out.push_back(e->color);
    return out;
}

struct Place {
    const char* label;
    // Brings the game to where the button is (from the home screen).
    const char* before;
};

class PressedLook : public ::testing::TestWithParam<Place> {
protected:
    void SetUp() override {
        h.Boot();
        MainBtn::Instance->nextKindDraw = 20;  // a buyer, should the shop open
        if (*GetParam().before) {
            h.Do(GetParam().before);
            h.Run(3.0);
            ASSERT_TRUE(h.RunUntil(GameStates::CurtainDone(), 5));
        }
        b = ControlReading(h.world(), GetParam().label);
        ASSERT_TRUE(b) << "no single control reads " << GetParam().label;
        rest = LookOf(*b);
        auto* e = b->gameObject()->GetComponent<qm::UIElement>();
        area = CanvasRects::OfElement(in(), *e, true);
    }
    qm::Input& in() { return h.world().input(); }
    qm::Vec2 Screen(qm::Vec2 canvas) { return in().CanvasToScreen(canvas); }
    // Darker by the pressed shade, every part of it; a clear touch area has its switch drawn on it.
    bool LooksPressed() {
        const Look now = LookOf(*b);
        if (now.size() != rest.size() || now == rest) return false;
        for (size_t i = 0; i < now.size(); ++i) {
            const qm::Color want{rest[i].r * qm::Button::kPressedShade, rest[i].g * qm::Button::kPressedShade,
                                 rest[i].b * qm::Button::kPressedShade, rest[i].a};
            if (now[i] != want) return false;
        }
        return true;
    }
    bool LooksAtRest() { return LookOf(*b) == rest; }

    Harness h;
    qm::Button* b = nullptr;
    Look rest;
    Rect area{};
};

TEST_P(PressedLook, HeldItShowsPressedAndLiftedItLooksAsBeforeAndActs) {
    const qm::Vec2 centre = Screen(area.centre());
    int clicks = 0;
    auto wired = b->onClick;
    b->onClick = [&] { ++clicks; };
    in().QueuePress(centre);
    h.Frame();
    EXPECT_TRUE(b->pressed());
    EXPECT_TRUE(LooksPressed());
    h.Run(0.5);  // held still
    EXPECT_TRUE(LooksPressed());
    in().QueueRelease(centre);
    h.Frame();
    EXPECT_FALSE(b->pressed());
    EXPECT_TRUE(LooksAtRest());
    EXPECT_EQ(clicks, 1);
    b->onClick = wired;
}

TEST_P(PressedLook, SlidOffItLooksAsBeforeAndDoesNothingSlidBackItShowsPressedAgain) {
    int clicks = 0;
    b->onClick = [&] { ++clicks; };
    in().QueuePress(Screen(area.centre()));
    h.Frame();
    ASSERT_TRUE(LooksPressed());
    // Near its edge the finger is still on it.
    in().QueueMove(Screen({area.x1 - 3, area.centre().y}));
    h.Frame();
    EXPECT_TRUE(LooksPressed());
    in().QueueMove(Screen({area.x1 + 120, area.y1 + 120}));
    h.Frame();
    EXPECT_FALSE(b->pressed());
    EXPECT_TRUE(LooksAtRest());
    in().QueueMove(Screen(area.centre()));
    h.Frame();
    EXPECT_TRUE(LooksPressed());
    in().QueueMove(Screen({area.x0 - 120, area.y0 - 120}));
    h.Frame();
    in().QueueRelease(Screen({area.x0 - 120, area.y0 - 120}));
    h.Frame();
    EXPECT_TRUE(LooksAtRest());
    EXPECT_EQ(clicks, 0);
}

// A button that breathes, the gear, a switch whose touch area is clear (its track and knob darken),
// a close cross, and a counter button that lives in the world.
INSTANTIATE_TEST_SUITE_P(Buttons, PressedLook,
                         ::testing::Values(Place{"open_shop", ""}, Place{"settings", ""},
                                           Place{"music", "press-label settings"},
                                           Place{"close", "press-label settings"},
                                           Place{"deal", "press-label open_shop"}),
                         [](const auto& info) { return std::string(info.param.label); });

// The note lies beside the cross and reads in the player's language.
struct NoteCase {
    const char* language;
    const char* reads;
};

class RefusalNote : public ::testing::TestWithParam<NoteCase> {
protected:
    static Harness::Setup In(const char* language) {
        Harness::Setup s;
        s.language = language;
        return s;
    }
    explicit RefusalNote(const char* language = nullptr) : h(In(language ? language : GetParam().language)) {}
    void SetUp() override {
        h.Boot();
        // Money is owed at the counter, as after an accepted purchase.
        HomeBtn& hb = *HomeBtn::Instance;
        hb.main->SetActive(true);
        hb.home->SetActive(false);
        hb.main->transform().SetPosition({0, -GameCamera::Instance->dis, 0});
        MainManager::Instance->isBuy = true;
        MainManager::Instance->box->enabled = true;
        Prefs::SetInt("Dib", 37);
        h.Frame();
    }
    qm::GameObject* Named(const std::string& prefix) {
        for (auto& ch : HomeBtn::Instance->main->transform().children())
            if (!ch->isDestroyed() && ch->name.rfind(prefix, 0) == 0) return ch.get();
        return nullptr;
    }
    Harness h;
};

TEST_P(RefusalNote, APieceWorthMoreThanIsOwedIsRefusedWithANoteBesideTheCross) {
    h.Do("tap drawer:50");
    h.Frame();
    qm::GameObject* cross = Named("Wrong");
    qm::GameObject* note = Named("PayExactly");
    ASSERT_TRUE(cross);
    ASSERT_TRUE(note);
    EXPECT_EQ(DataManager::Instance->ReadDibData(), 37);
    auto* label = note->GetComponentInChildren<qm::Text>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, GetParam().reads);
    // Beside the cross: on its line, starting past its right edge, and on the screen.
    qm::Input& in = h.world().input();
    auto* picture = cross->GetComponent<qm::SpriteRenderer>();
    const qm::Vec3 p = cross->transform().position();
    const qm::Vec2 half = picture->DrawSize() * 0.5f;
    const Rect c = CanvasRects::ToCanvas(in, p.x - half.x, p.y - half.y, p.x + half.x, p.y + half.y);
    const Rect t = CanvasRects::OfElement(in, *label, false);
    EXPECT_GT(t.x0, c.x1) << CanvasRects::Str(t) << " " << CanvasRects::Str(c);
    EXPECT_LT(std::abs(t.centre().y - c.centre().y), 2.0f);
    EXPECT_TRUE(t.Inside(CanvasRects::Screen(in))) << CanvasRects::Str(t);
    // Long enough to be read, then both go.
    h.Run(1.2);
    EXPECT_TRUE(Named("PayExactly"));
    EXPECT_TRUE(Named("Wrong"));
    h.Run(CashKit::kRefusalSeconds - 1.2 + 0.1);
    EXPECT_FALSE(Named("PayExactly"));
    EXPECT_FALSE(Named("Wrong"));
}

INSTANTIATE_TEST_SUITE_P(Languages, RefusalNote,
                         ::testing::Values(NoteCase{"Chinese", "请付正好的金额"}, NoteCase{"English", "Pay exactly"},
                                           NoteCase{"Arabic", "ادفع المبلغ بالضبط"}),
                         [](const auto& info) { return std::string(info.param.language); });

// Another refusal, an exchange the drawer has too few pieces for (three $10 notes cannot make a
// $50 one), says nothing about paying.
class ExchangeRefusal : public RefusalNote {
protected:
    ExchangeRefusal() : RefusalNote("English") {}
};

TEST_F(ExchangeRefusal, ShowsTheCrossAlone) {
    ASSERT_LT(DataManager::Instance->ReadMoneyNumData("1000"), 5);
    h.Do("drag drawer:1000 drawer:5000");
    h.Frame();
    EXPECT_TRUE(Named("Wrong"));
    EXPECT_FALSE(Named("PayExactly"));
}

}  // namespace
