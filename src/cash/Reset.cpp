/*
 * Takes a handed-out piece of money back off the counter. A tap starts a flight to the
 * compartment, and only on landing does Arrive raise "Dib" and tell the ledger, so until then the
 * stored amount is too low by this piece. CallOff is the other way out: it books the piece back
 * first and flies it afterwards, leaving "Dib" alone.
 */
#include "cash/Reset.h"

#include "cash/CashKit.h"
#include "data/DataManager.h"
#include "data/Denominations.h"
#include "data/Ledger.h"
#include "data/MoneyMath.h"
#include "data/Prefs.h"
#include "platform/Collider2D.h"
#include "platform/TweenExt.h"
#include "platform/World.h"

void Reset::OnMouseDown() {
    // Only a piece that was paid out and lies still can be taken back; one still in hand, flying or
    // being refused was never counted as paid.
    if (!handedOut_ || away_ || uses_->data.ReadDibData() <= 0) return;
    CashKit::Sound("click");
    CashKit::Haptic(engine());
    qm::GameObject* g = gameObject();
    if (auto* col = g->GetComponent<qm::Collider2D>()) col->enabled = false;
    // This count drops at the tap already; away_ keeps a second tap from lowering it again.
    if (int32_t* c = CashKit::HandOverCounter(uses_->main, index)) *c = *c - 1;
    away_ = true;
    move_ = qm::DOMove(*g, oldPos, 0.2f);
    qm::Ref<Reset> self = ref<Reset>();
    move_.OnComplete([self] {
        if (Reset* r = self.get()) r->Arrive();
    });
}

void Reset::Arrive() {
    MainManager& mm = uses_->main;
    DataManager* dm = &uses_->data;
    const int32_t v = Denominations::Cents(index);
    // With 150 cents still owed, a 25 that lands makes it 175.
    const int32_t dib = SatAdd(dm->ReadDibData(), v);
    Prefs::SetInt("Dib", dib);
    CashKit::SetNum(mm, CashKit::Dollars(dib));
    Ledger::TakeBack(index);
    CashKit::Refresh(mm, *dm, index);
    CashKit::ForgetGiven(moneyName);
    CashKit::Pulse(mm, index);
    gameObject()->world().Destroy(gameObject());
    CashKit::HideGlows(mm);
    handedOut_ = false;
}

void Reset::CallOff() {
    if (!handedOut_) return;
    handedOut_ = false;
    // Stops a take-back already in flight, whose Arrive would otherwise book the same piece a
    // second time.
    move_.Kill();
    Ledger::CallBack(index);
    CashKit::Refresh(uses_->main, uses_->data, index);
    qm::GameObject* g = gameObject();
    if (auto* col = g->GetComponent<qm::Collider2D>()) col->enabled = false;
    qm::TweenHandle back = qm::DOMove(*g, oldPos, 0.2f);
    qm::Ref<qm::GameObject> self = g->ref();
    back.OnComplete([self] {
        if (qm::GameObject* o = self.get()) o->world().Destroy(o);
    });
}
