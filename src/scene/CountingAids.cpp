// Help with counting money: the money panel between the drawer and the buyer's mat, the glows of
// the right and the next compartment, and the settings panel's "Hints" switch.
#include "cash/CountingHint.h"
#include "cash/MoneyPanel.h"
#include "scene/Palette.h"
#include "scene/SceneBuilder.h"
#include "scene/UiKit.h"
#include "shell/ControllerKit.h"
#include "shell/FlipInArabic.h"
#include "shell/MainManager.h"
#include "shell/SwitchKnob.h"

namespace SceneBuilder {

using namespace UiKit;
using qm::Vec2;
using qm::Vec3;

namespace {

// On the counter strip, under the coin row and above the mat, the whole drawer's width.
constexpr Vec3 kPanelPos{0, -9.25f, 0};
constexpr Vec2 kPanelSize{10.4f, 2.05f};
constexpr float kColumnX[3] = {-3.45f, 0.0f, 3.45f};
// Shared by the plates and the rules; the captions and values go one higher, at 2, so the text is
// drawn over them.
constexpr int kPanelOrder = 1;

// The MoneyPanel component sits on the root while everything visible hangs under Body. Hiding Body
// therefore blanks the panel and leaves the component's own object active.
void BuildMoneyPanel(const GameRoots& r) {
    qm::GameObject* root = Node(r.main, "MoneyPanel", kPanelPos);
    auto* panel = root->AddComponent<MoneyPanel>();
    qm::GameObject* body = Node(root, "Body");
    WorldSprite(body, "Back", "ui/round", {}, kPanelSize, kPanelOrder, Palette::kWoodDark);
    WorldSprite(body, "Inner", "ui/round", {0, 0.03f, 0}, kPanelSize - Vec2{0.16f, 0.16f}, kPanelOrder,
                Palette::kCream);
    for (size_t i = 0; i < 3; ++i) {
        const float x = kColumnX[i];
        // A rule stands half a column spacing left of its column: 3.45 / 2 = 1.725, so the rules
        // fall at x = -1.725 and 1.725. The first column has none.
        if (i > 0)
            WorldSprite(body, "Rule", "ui/white", {x - 1.725f, 0, 0}, {0.05f, 1.6f}, kPanelOrder, Palette::kCreamDark);
        qm::Text* c = WorldLabel(body, "Caption" + std::to_string(i), "", {x, 0.48f, 0}, {330, 60}, 40, Palette::kWood);
        qm::Text* v = WorldLabel(body, "Value" + std::to_string(i), "", {x, -0.3f, 0}, {330, 90}, 64,
                                 i == 2 ? Palette::kTealDark : Palette::kInk);
        v->bold = true;
        for (qm::Text* t : {c, v}) t->sortingOrder = kPanelOrder + 1;
        panel->captions[i] = c->ref<qm::Text>();
        panel->values[i] = v->ref<qm::Text>();
    }
    body->SetActive(false);
    panel->body = body->ref();
    // These lookups go by name, so the top bar must already be built. A name that is not found is
    // skipped and simply stays out of hideWhileCounting.
    if (qm::GameObject* top = r.canvas->transform().Find("TopBar"))
        for (const char* n : {"CoinPlate", "CoinIcon", "CoinNum"})
            if (qm::GameObject* g = top->transform().Find(n)) panel->hideWhileCounting.push_back(g->ref());
}

// Reads the compartments through mm->target, so the counter screen must have filled that list
// first. Index i means the same compartment in target, right and pulse.
void BuildGlows(const GameRoots& r, CountingHint& hint) {
    MainManager* mm = r.controllers->GetComponentInChildren<MainManager>(true);
    for (size_t i = 0; i < mm->target.size() && i < hint.right.size(); ++i) {
        qm::SpriteRenderer* t = mm->target[i].get();
        // The target is the outline picture inside a compartment; its parent carries the slot
        // sprite whose size the glows follow.
        qm::GameObject* compartment = t ? t->gameObject()->transform().parent() : nullptr;
        auto* slot = compartment ? compartment->GetComponent<qm::SpriteRenderer>() : nullptr;
        if (!slot) continue;
        // A banknote slot of 1.95 by 2.7 gets glows of 2.25 by 3.0, which show 0.15 beyond it on
        // each side.
        const Vec2 size = slot->size + Vec2{0.3f, 0.3f};
        auto* ok = WorldSprite(compartment, "Right", "drawer/glow", {}, size, 0, Palette::kGreen);
        auto* next = WorldSprite(compartment, "Hint", "drawer/glow", {}, size, 0, Palette::kTeal);
        ok->gameObject()->SetActive(false);
        next->gameObject()->SetActive(false);
        hint.right[i] = ok->gameObject()->ref();
        hint.pulse[i] = next->gameObject()->ref();
    }
}

}  // namespace

// The fourth switch of the settings panel, in a row of its own at the panel's foot.
void BuildHintsSwitch(qm::GameObject* settings, CountingHint& hint) {
    // Without a settings panel no row is built, and the hint's track, knob and knob pictures stay
    // as they were.
    if (ControllerKit::Lacks({{"MainManager.set", settings}})) return;
    // Laid out like the panel's other rows (whose builder gives it its plate): the badge, the
    // caption and the switch.
    qm::GameObject* row = Node(settings, "HintsRow", {0, -360, 0});
    qm::Image* badge = Img(row, "Badge", "ui/circle", {-305, 0}, {110, 110}, Palette::kWood);
    Img(badge->gameObject(), "Icon", "icon/star", {0, 0}, {76, 76});
    // The control's own caption is empty; the row's label takes its key from the role instead.
    constexpr Control kSwitch{"Hints", "", "hints", Palette::kClear, "CountingHint.Toggle"};
    LocLabel(row, "Label", kSwitch.role, {-120, 0}, {240, 90}, 46, Palette::kInk);
    qm::Button* hit = Btn(row, kSwitch, "ui/white", {200, 0}, {300, 144});
    qm::Image* track =
        Img(hit->gameObject(), "Track", "set/track", {0, 0}, {SwitchKnob::kTrackWidth, SwitchKnob::kTrackHeight});
    // The knob hangs under a node of its own, so FlipInArabic is attached above the knob but not
    // above the track.
    qm::GameObject* slide = Node(hit->gameObject(), "Slide");
    slide->AddComponent<FlipInArabic>();
    qm::Image* knob =
        Img(slide, "Knob", "set/knob_en_on", {SwitchKnob::kTravel, 4.8f}, {SwitchKnob::kWidth, SwitchKnob::kHeight});
    knob->gameObject()->transform().SetLocalPosition({SwitchKnob::kTravel, 4.8f, 0});
    // Slots run cn, en, ar, each with the on picture before the off one; slot 2 holds knob_ar_on
    // and knob_ar_off. Code that picks a knob must keep this order.
    for (size_t i = 0; i < 3; ++i) {
        const std::string code = i == 0 ? "cn" : i == 1 ? "en" : "ar";
        hint.knobs[i] = {Sprite("set/knob_" + code + "_on"), Sprite("set/knob_" + code + "_off")};
    }
    hint.track = track->gameObject()->ref();
    hint.knob = knob->gameObject()->ref();
}

// The hint component is created before the glows and the switch because both store references in
// it.
void BuildCountingAids(const GameRoots& r) {
    BuildMoneyPanel(r);
    auto* hint = Node(r.controllers, "CountingHint")->AddComponent<CountingHint>();
    BuildGlows(r, *hint);
    MainManager* mm = r.controllers->GetComponentInChildren<MainManager>(true);
    BuildHintsSwitch(mm ? mm->set.get() : nullptr, *hint);
}

}  // namespace SceneBuilder
