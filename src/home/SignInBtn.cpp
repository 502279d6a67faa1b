/*
 * Draws one calendar cell in the state the calendar hands it: a looping pulse while claimable, or
 * a fixed claimed look built from the calendar's shared sprites. The object's name decides between
 * the day 7 box look and the banknote look. The amount label is set separately through ShowAmount.
 */
#include "home/SignInBtn.h"

#include "data/AmountText.h"
#include "home/SignIn.h"
#include "platform/TweenExt.h"
#include "platform/World.h"

namespace {
qm::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }
}  // namespace

void SignInBtn::UpdateSignBtn(int32_t state, const SignIn& calendar) {
    qm::GameObject* cell = gameObject();
    if (state == 1) {
        // A cell asked twice keeps one pulse, not two on top of each other.
        quence.Kill();
        qm::World& w = cell->world();
        quence = w.tweener().NewSequence(*cell);
        quence.AppendInterval(1.5f);
        quence.Append(qm::DOScale(*cell, 1.1f, 0.3f).SetLoops(2, qm::LoopType::Restart));
        qm::Ref<qm::GameObject> self = cell->ref();
        quence.AppendCallback([self] {
            // This shrink runs outside the sequence, and the reference is resolved on each round
            // so that a destroyed cell is skipped.
            if (auto* c = self.get()) qm::DOScale(*c, 1.0f, 0.3f);
        });
        // Leaves room for the 0.3 s shrink before the loop restarts; one round lasts 1.5 + 0.6 +
        // 0.5 = 2.6 s.
        quence.AppendInterval(0.5f);
        quence.SetLoops(-1);
        return;
    }
    if (state != 2) return;
    quence.Pause();
    // The pulse may have been paused while enlarged, so the cell is brought back to normal size.
    qm::DOScale(*cell, 1.0f, 0.3f);
    const SignIn* si = &calendar;
    auto* background = cell->GetComponent<qm::Image>();
    if (cell->name == "7") {
        if (background) background->sprite = si->seven;
        if (auto* b = box.get()) {
            b->sprite = si->box;
            b->SetNativeSize();
        }
        if (auto* g = noChecked.get()) g->SetActive(false);
        if (auto* g = check.get()) g->SetActive(true);
    } else {
        if (background) background->sprite = si->six;
        if (auto* m = money.get()) {
            m->sprite = si->money;
            m->SetNativeSize();
        }
        if (auto* t = num.get()) t->color = Rgb(63, 117, 28);
    }
    if (auto* g = received.get()) g->SetActive(true);
    if (auto* t = day.get()) t->color = Rgb(124, 133, 140);
}

std::string SignInBtn::Amount(int32_t cents) { return "$" + PlainDollar(cents); }

void SignInBtn::ShowAmount(int32_t cents) {
    if (auto* t = num.get()) t->text = Amount(cents);
}
