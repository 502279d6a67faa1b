/*
 * Lights compartments to help with counting: a timed glow on the right one, and a pulse on the
 * next greedy choice once the player has been idle. Update drives both, rereading the amounts only
 * when the store's version changes and folding them into a signature whose change restarts the
 * idle clock. ShowRight and Toggle act on it through the glow deadlines and the stored setting.
 * Join must come before Update or GreedyNext, which use uses_ without a check.
 */
#include "cash/CountingHint.h"

#include <cmath>

#include "cash/MoneyPanel.h"
#include "data/DataManager.h"
#include "data/Denominations.h"
#include "data/Localization.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/KeyValueStore.h"
#include "platform/Registry.h"
#include "platform/SpriteRenderer.h"
#include "platform/TweenExt.h"
#include "platform/World.h"
#include "shell/ControllerKit.h"
#include "shell/SwitchKnob.h"

CountingHint* CountingHint::Instance = nullptr;

void CountingHint::Awake() {
    Instance = this;
    // The callback captures a bare this, so the weak reference goes along to let the registry tell
    // when the component is gone.
    gameObject()->world().registry().AddOperation("CountingHint.Toggle", weak_from_this(), [this] { Toggle(); });
}

void CountingHint::Toggle() {
    ControllerKit::Play("click");
    // Written before ShowSwitch, which reads the setting back to choose the side. Without a store
    // Enabled stays true and the knob goes to on.
    if (qm::KeyValueStore* kv = engine().store) kv->SetInt(kKey, Enabled() ? 0 : 1);
    ShowSwitch(true);
}

void CountingHint::ShowSwitch(bool slide) {
    const bool on = Enabled();
    qm::GameObject* k = knob.get();
    if (ControllerKit::Lacks({{"CountingHint.knob", k}})) return;
    shownLanguage_ = static_cast<int>(uses_->language.languageIsChinese);
    // The picture changes only for a known language with exactly two pictures; otherwise the knob
    // keeps its sprite and still moves.
    if (shownLanguage_ >= 0 && shownLanguage_ < 3)
        if (const auto& pics = knobs[static_cast<size_t>(shownLanguage_)]; pics.size() == 2)
            if (auto* img = k->GetComponent<qm::Image>()) img->sprite = pics[on ? 0 : 1];
    const float x = on ? SwitchKnob::kTravel : -SwitchKnob::kTravel;
    if (slide) {
        qm::DOLocalMoveX(*k, x, 0.5f);
    } else {
        qm::Vec3 p = k->transform().localPosition();
        k->transform().SetLocalPosition({x, p.y, p.z});
    }
}

void CountingHint::OnDestroy() {
    // Another instance may have taken over in Awake, and its pointer must survive this one's end.
    if (Instance == this) Instance = nullptr;
}

bool CountingHint::Enabled() const {
    qm::KeyValueStore* kv = engine().store;
    return !kv || kv->GetInt(kKey, 1) != 0;
}

void CountingHint::ShowRight(int index) {
    if (!Denominations::Valid(index)) return;
    qm::GameObject* g = right[static_cast<size_t>(index)].get();
    if (ControllerKit::Lacks({{"CountingHint.right", g}})) return;
    g->SetActive(true);
    // Unscaled time keeps the glow's length independent of the game's time scale. Shown at 20.0,
    // it goes out in the first Update at 21.0 or later; another call before then extends it.
    rightUntil_[static_cast<size_t>(index)] = gameObject()->world().time().unscaledTime + kRightSeconds;
}

// Takes the first denomination in table order that fits and is in stock, so the greedy result
// rests on the table running from large to small. With 700 owed and pieces of 1000, 500 and 100,
// it picks 500, or 100 if the 500s are out. It does not check that the rest can be paid exactly.
int CountingHint::GreedyNext(int32_t owed) const {
    DataManager* dm = &uses_->data;
    if (owed <= 0) return -1;
    for (int i = 0; i < Denominations::kCount; ++i)
        if (Denominations::Cents(i) <= owed && dm->ReadMoneyNumData(Denominations::Key(i)) > 0) return i;
    return -1;
}

void CountingHint::Update() {
    qm::World& world = gameObject()->world();
    // The switch shows the stored setting whenever the panel is open and not sliding.
    const int language = static_cast<int>(uses_->language.languageIsChinese);
    // switchShown_ still holds last frame's state, so this runs once per opening or language
    // change and does not cut short a slide started by Toggle.
    if (qm::GameObject* k = knob.get(); k && k->activeInHierarchy() && (!switchShown_ || language != shownLanguage_))
        ShowSwitch(false);
    switchShown_ = knob.get() && knob.get()->activeInHierarchy();
    const double now = world.time().unscaledTime;
    // The glows are looked at again only while one is up or after anything was shown or hidden.
    const bool sameHierarchy = world.hierarchyVersion() == glowsSeenAt_;
    if (!sameHierarchy || rightShown_) {
        // Stays true while a glow is still up, which keeps this scan running: passing time alone
        // does not change the hierarchy version.
        rightShown_ = false;
        for (size_t i = 0; i < right.size(); ++i)
            if (qm::GameObject* g = right[i].get(); g && g->activeSelf()) {
                if (now >= rightUntil_[i])
                    g->SetActive(false);
                else
                    rightShown_ = true;
            }
    }

    int next = -1;
    const MoneyPanel::Phase phase = MoneyPanel::Of(uses_->main, uses_->screens, uses_->encounter);
    DataManager* dm = &uses_->data;
    if (Enabled() && (phase == MoneyPanel::Phase::PayOut || phase == MoneyPanel::Phase::Change)) {
        // Any piece moved (owed amount or a drawer count) or a finger down starts the wait again.
        // The amounts live in the store: read again only after it was written.
        const qm::KeyValueStore* kv = engine().store;
        if (!hasSignature_ || !kv || kv != readStore_ || kv->version() != readVersion_) {
            owed_ = dm->ReadDibData();
            signature_ = static_cast<uint32_t>(owed_);
            const auto& keys = DataManager::DrawerKeys();
            // Multiplying at each step makes the order count, so moving a piece between
            // compartments changes the result. With 5 owed, counts 2, 3 give 5000032000054 and
            // counts 3, 2 give 5000033000056. Unsigned overflow merely wraps.
            for (const auto& k : keys)
                signature_ = signature_ * 1000003u + static_cast<uint32_t>(dm->ReadMoneyNumData(k));
            // -2 means not worked out yet, while -1 is a real answer that nothing fits; GreedyNext
            // thus runs at most once per reading.
            next_ = -2;
            readStore_ = kv;
            readVersion_ = kv ? kv->version() : 0;  // after the reads, which may write the starting counts
        }
        const int32_t owed = owed_;
        const uint64_t signature = signature_;
        if (!hasSignature_ || signature != lastSignature_ || world.input().pointerHeld()) {
            lastSignature_ = signature;
            hasSignature_ = true;
            idle_ = 0;
        } else {
            idle_ += world.time().unscaledDeltaTime;
        }
        if (idle_ >= kIdleSeconds) {
            if (next_ == -2) next_ = GreedyNext(owed);
            next = next_;
        }
    } else {
        // Forgetting the signature makes the next counting phase reread the amounts and wait the
        // full idle time.
        hasSignature_ = false;
        idle_ = 0;
    }
    // Must be worked out before pulsed_ is overwritten: the frame in which a pulse ends still has
    // to run the loop to hide it.
    const bool pulseSettled = sameHierarchy && next == -1 && pulsed_ == -1;
    pulsed_ = next;
    for (size_t i = 0; i < pulse.size() && !pulseSettled; ++i) {
        qm::GameObject* g = pulse[i].get();
        if (!g) continue;
        const bool on = static_cast<int>(i) == next;
        g->SetActive(on);
        // The alpha below swings between 0.35 and 0.80, starting at 0.575 when the idle time
        // reaches 3 s.
        if (!on) continue;
        // A gentle breath, about once a second.
        if (auto* sr = g->GetComponent<qm::SpriteRenderer>())
            sr->color.a = 0.35f + 0.45f * static_cast<float>(0.5 + 0.5 * std::sin((idle_ - kIdleSeconds) * 6.0));
    }
    glowsSeenAt_ = world.hierarchyVersion();  // our own showing and hiding included
}
