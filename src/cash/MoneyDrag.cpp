/*
 * Lets the player carry a piece of the buyer's cash to the drawer. OnMouseDown puts the piece's
 * name into the shared tagName, and on release CollectMoney compares the two: on a match the piece
 * flies to its compartment and Arrive books it in, otherwise it shakes and goes back. "Total"
 * grows at release but the ledger at arrival, and flying_ marks the time between. The landing that
 * completes the payment works out the change and sets isBuy.
 */
#include "cash/MoneyDrag.h"

#include "cash/CashKit.h"
#include "cash/CountingHint.h"
#include "cash/Drag.h"
#include "cash/Money.h"
#include "data/DataManager.h"
#include "data/Denominations.h"
#include "data/Ledger.h"
#include "data/Localization.h"
#include "data/MoneyMath.h"
#include "data/Prefs.h"
#include "platform/Collider2D.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/TweenExt.h"
#include "platform/World.h"
#include "shell/MainManager.h"

namespace {
// Added to the scale on press and taken off on release, so a note at 0.8 goes to 0.87 and back.
constexpr float kGrow = 0.07f;
}

void MoneyDrag::Awake() { Init(); }
void MoneyDrag::Start() { Init(); }

// Set up on the first of Awake, Start or a press: a piece that lands and is pressed in the next
// frame gets its press before its scene step starts.
void MoneyDrag::Init() {
    if (init_) return;
    init_ = true;
    const std::string& n = gameObject()->name;
    // Drops the seven characters of "(Clone)"; a name no longer than that gives an empty
    // moneyName.
    moneyName = n.size() > 7 ? n.substr(0, n.size() - 7) : std::string();
    child = CashKit::FirstChild(gameObject()) ? CashKit::FirstChild(gameObject())->ref() : qm::Ref<qm::GameObject>();
    int i = index;
    if (Denominations::IndexOf(moneyName, i)) index = i;
}

void MoneyDrag::OnMouseDown() {
    Init();
    if (pressed_ || busy_) return;  // a piece on its way back or into the drawer is out of reach
    pressed_ = true;
    qm::GameObject* g = gameObject();
    CashKit::Sound("click");
    CashKit::Haptic(engine());
    qm::Vec3 p = g->transform().position();
    oldPos = {p.x, p.y};
    uses_->main.tagName = moneyName;
    g->transform().SetLocalScale(g->transform().localScale() + qm::Vec3{kGrow, kGrow, kGrow});
    qm::Vec3 w = g->world().input().PointerWorld();
    // Keeps the grabbed point under the pointer: a piece at x 2 pressed at 1.5 has offset 0.5, so
    // a pointer at 3 puts it at 3.5.
    offset = {p.x - w.x, p.y - w.y};
    if (auto* c = child.get()) c->SetActive(true);
    carry_.Pick(g, uses_->main);
}

void MoneyDrag::OnMouseDrag() {
    if (!pressed_) return;
    qm::Vec3 w = gameObject()->world().input().PointerWorld();
    gameObject()->transform().SetPosition({w.x + offset.x, w.y + offset.y, 0});
}

void MoneyDrag::OnMouseUp() {
    if (!pressed_) return;  // a release whose press went elsewhere
    pressed_ = false;
    carry_.Drop();
    qm::GameObject* g = gameObject();
    g->transform().SetLocalScale(g->transform().localScale() - qm::Vec3{kGrow, kGrow, kGrow});
    CollectMoney();
}

void MoneyDrag::CollectMoney() {
    MainManager* mm = &uses_->main;
    qm::GameObject* g = gameObject();
    if (mm->tagName == moneyName) {
        if (auto* col = CashKit::MoveCollider(g, child.get())) col->enabled = false;
        if (g->CompareTag("Money")) {
            Money& m = uses_->money;
            // index moves to the note laid before this one, which now becomes the one that can be
            // taken: with three notes it goes from 2 to 1. Below 0 no note is left.
            m.index = m.index - 1;
            if (m.index >= 0 && static_cast<size_t>(m.index) < m.banknote.size())
                if (qm::GameObject* next = m.banknote[static_cast<size_t>(m.index)].get()) {
                    if (auto* md = next->GetComponent<MoneyDrag>()) md->enabled = true;
                    if (auto* col = next->GetComponent<qm::Collider2D>()) col->enabled = true;
                }
        }
        Prefs::SetInt("Total", SatAdd(uses_->data.ReadTotalData(), Denominations::Cents(index)));
        busy_ = flying_ = true;
        // Without a compartment the piece flies to where it already is, so the tween still ends
        // and Arrive still runs.
        qm::Vec3 to = g->transform().position();
        if (static_cast<size_t>(index) < mm->target.size())
            if (auto* t = mm->target[static_cast<size_t>(index)].get()) to = t->gameObject()->transform().position();
        qm::TweenHandle move = qm::DOMove(*g, to, 0.2f);
        // The piece can be destroyed during the flight, so the callback holds a reference to look
        // up rather than this.
        qm::Ref<MoneyDrag> self = ref<MoneyDrag>();
        move.OnComplete([self] {
            if (MoneyDrag* md = self.get()) md->Arrive();
        });
        return;
    }
    if (auto* c = child.get()) c->SetActive(false);
    int s = sub;
    if (Denominations::IndexOf(mm->tagName, s)) sub = s;
    CashKit::Sound("error");
    if (static_cast<size_t>(sub) < mm->target.size())
        if (auto* t = mm->target[static_cast<size_t>(sub)].get())
            CashKit::PlaceWrong(*mm, uses_->screens, t->gameObject()->transform().position());
    uses_->hint.ShowRight(index);
    // busy_ is set without flying_: presses are refused until the piece is back, but OnDestroy has
    // nothing to book, as "Total" was not raised.
    busy_ = true;
    auto seq = g->world().tweener().NewSequence(*g);
    seq.Append(qm::DOShakePosition(*g, 0.2f, {0.2f, 0.2f, 0.2f}, 10, 180.0f, true));
    seq.AppendCallback([mm] { CashKit::HideGlows(*mm); });
    seq.Append(qm::DOMove(*g, {oldPos.x, oldPos.y, 0}, 0.2f));
    qm::Ref<MoneyDrag> self = ref<MoneyDrag>();
    seq.OnComplete([self] {
        if (MoneyDrag* md = self.get()) md->busy_ = false;
    });
}

void MoneyDrag::Arrive() {
    // Must be cleared before the Destroy below, or OnDestroy would book the piece a second time.
    flying_ = false;
    MainManager* mm = &uses_->main;
    DataManager* dm = &uses_->data;
    Money& money = uses_->money;
    qm::GameObject* g = gameObject();
    if (auto* col = CashKit::MoveCollider(g, child.get())) col->enabled = true;
    CashKit::HideGlows(*mm);
    const int32_t total = dm->ReadTotalData();
    CashKit::SetNum(*mm, CashKit::Dollars(total));
    Ledger::TakeIn(index);
    CashKit::Refresh(*mm, *dm, index);
    CashKit::Pulse(*mm, index);
    // The payment is in once its last piece has landed; a piece landing while a later one is still
    // on its way leaves the switch to that one, so the change is worked out once.
    bool othersFlying = false;
    for (qm::GameObject* p : money.Pieces())
        if (p != g && !p->isDestroyed())
            if (auto* md = p->GetComponent<MoneyDrag>(); md && md->Flying()) othersFlying = true;
    // With the last two pieces in flight "Total" already equals newMoney when the first lands, so
    // the sum alone cannot tell that the payment is in. isBuy keeps the switch from running twice.
    if (total == money.newMoney && !othersFlying && !mm->isBuy) {
        if (auto* box = mm->box.get()) box->enabled = true;
        switch (uses_->language.languageIsChinese) {
            case Language::CN: CashKit::SetTotal(*mm, "找零："); break;
            case Language::EN: CashKit::SetTotal(*mm, "Change："); break;
            case Language::AR: CashKit::SetTotal(*mm, "يتغيرون："); break;
            default: break;
        }
        // The change is what was taken in less the price: 2000 - 1350 gives 650.
        const int32_t dib = SatSub(total, money.finallyMoney);
        Prefs::SetInt("Dib", dib);
        CashKit::SetNum(*mm, CashKit::Dollars(dib));
        mm->isBuy = true;
        qm::Log::Info("金额正确");
    }
    g->world().Destroy(g);
}

void MoneyDrag::OnDestroy() {
    // Gone on its way in (the counter was cleared under it): "Total" already holds it, so the drawer
    // must too.
    if (flying_) {
        flying_ = false;
        Ledger::TakeIn(index);
        CashKit::Refresh(uses_->main, uses_->data, index);
    }
}
