/*
 * Turns a press, drag and release on a drawer compartment into either a piece paid out on the
 * counter or an exchange with another compartment. The press makes a copy carrying a Reset, the
 * drag moves it, and the release goes to GiveChange, which pays it out or passes it to ChangeMoney
 * when it was dragged onto another target. "Dib" holds the cents still owed; once it is used up,
 * Sort starts DibTask, which clears the figures, moves the strip and books the deal. The members
 * money, child and oldPos describe the latest piece picked up, so the next press overwrites them.
 */
#include "cash/TakeMoney.h"

#include <algorithm>
#include <vector>

#include "cash/CashKit.h"
#include "cash/Drag.h"
#include "cash/Money.h"
#include "cash/PieceLayout.h"
#include "cash/Reset.h"
#include "data/DataManager.h"
#include "data/Denominations.h"
#include "data/Ledger.h"
#include "data/MoneyMath.h"
#include "data/Prefs.h"
#include "platform/Collider2D.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/TweenExt.h"
#include "platform/World.h"
#include "shell/DestroyIitself.h"
#include "shell/Encounter.h"
#include "shell/MainManager.h"
#include "shell/Screens.h"

namespace {

constexpr int kQuarter = Denominations::IndexOfCents(25), kDime = Denominations::IndexOfCents(10);

}  // namespace

// Until a piece tapped back lands, "Dib" does not hold it.
bool TakeMoney::TakeBackInFlight() const {
    qm::GameObject* bp = uses_->money.moneyBackpack.get();
    if (ControllerKit::Lacks({{"Money.moneyBackpack", bp}})) return false;
    // A piece whose hand-over was called off no longer counts as away, so its flight home does not
    // block new presses.
    for (auto& ch : bp->transform().children())
        if (auto* r = ch->GetComponent<Reset>(); r && r->Away() && !ch->isDestroyed()) return true;
    return false;
}

// Gathers the slots in use and takes the lowest number missing: with 0, 1 and 3 held the answer is
// 2. A piece flying back gives up its slot at the tap.
int TakeMoney::FreeSlot(qm::GameObject* piece, int index) const {
    std::vector<int> held;
    if (qm::GameObject* bp = uses_->money.moneyBackpack.get())
        for (auto& ch : bp->transform().children()) {
            auto* r = ch->GetComponent<Reset>();
            // The piece itself must be left out by identity: GiveChange marks it handed out before
            // Sort asks for a slot, so its initial slot 0 would otherwise count as taken.
            if (ch.get() != piece && !ch->isDestroyed() && r && r->HandedOut() && !r->Away() && r->index == index)
                held.push_back(r->slot);
        }
    int slot = 0;
    while (std::find(held.begin(), held.end(), slot) != held.end()) ++slot;
    return slot;
}

void TakeMoney::Start() { Init(); }

void TakeMoney::Init() {
    moneyName = gameObject()->name;
    int i = index;
    // The object's name decides the denomination; a name that matches none leaves index as it was
    // set.
    if (Denominations::IndexOf(moneyName, i)) index = i;
}

// Asked at the press and again at the release, because the hand-over can end or the pointer can
// move over a control in between.
bool TakeMoney::Active() const {
    MainManager* mm = &uses_->main;
    DataManager* dm = &uses_->data;
    if (!mm->isBuy) return false;
    if (dm->IsPointerOverInterface()) return false;
    return dm->ReadMoneyNumData(moneyName) != 0;
}

void TakeMoney::OnMouseDown() {
    // A press can come before Start has run, and the template is looked up by this name.
    if (moneyName.empty()) Init();
    // While a piece is flying back, GiveChange would compare the new piece with an amount that is
    // still too low, so the press is ignored.
    if (pressed_ || !Active() || TakeBackInFlight()) return;
    qm::GameObject* tpl = gameObject()->world().resources().Find("money/" + moneyName);
    Money* m = &uses_->money;
    if (ControllerKit::Lacks({{"money template", tpl}})) return;
    CashKit::Sound("click");
    CashKit::Haptic(engine());
    qm::GameObject* self = gameObject();
    const qm::Vec3 at = self->transform().position();
    qm::GameObject* copy = self->world().Instantiate(tpl, m->moneyBackpack.get(), at, {0, 0, 0});
    money = copy->ref();
    qm::GameObject* first = CashKit::FirstChild(copy);
    child = first ? first->ref() : qm::Ref<qm::GameObject>();
    CashKit::SetOrder(copy, 21);
    if (first) first->SetActive(true);
    oldPos = copy->transform().position();
    // The Reset is there from the press on, but it ignores taps until GiveChange marks it as
    // handed out.
    auto* r = copy->AddComponent<Reset>();
    r->oldPos = oldPos;
    r->moneyName = moneyName;
    r->index = index;
    r->Join(Reset::Uses{uses_->main, uses_->data});
    qm::Vec3 w = self->world().input().PointerWorld();
    // Keeps the piece at the same distance from the pointer throughout the drag: a compartment at
    // x = 2.0 pressed at x = 1.7 gives 0.3, which every drag step adds again.
    offset = {at.x - w.x, at.y - w.y};
    pressed_ = true;
    carry_.Pick(copy, uses_->main);
}

void TakeMoney::OnMouseDrag() {
    qm::GameObject* copy = money.get();
    if (!pressed_ || !copy) return;  // a drag whose press was ignored, or whose piece is gone
    qm::Vec3 w = gameObject()->world().input().PointerWorld();
    copy->transform().SetPosition({w.x + offset.x, w.y + offset.y, 0});
}

void TakeMoney::OnMouseUp() {
    if (!pressed_) return;  // the press was ignored, or went elsewhere
    pressed_ = false;
    // Ends what Pick began at the press, even when the piece itself is gone by now.
    carry_.Drop();
    if (!money) return;
    // Let go over a control, or after the hand-over ended: the piece goes back untouched.
    if (!Active()) {
        SendBack(true);
        return;
    }
    GiveChange();
}

void TakeMoney::SendBack(bool withChild) {
    qm::GameObject* copy = money.get();
    if (!copy) return;
    if (withChild)
        if (auto* c = child.get()) c->SetActive(false);
    CashKit::HideGlows(uses_->main);
    qm::TweenHandle back = qm::DOMove(*copy, oldPos, 0.2f);
    // The callback holds the piece and not the member money, which a new press can point at
    // another copy during the flight.
    qm::Ref<qm::GameObject> ref = copy->ref();
    back.OnComplete([ref] {
        if (qm::GameObject* o = ref.get()) o->world().Destroy(o);
    });
}

void TakeMoney::GiveChange() {
    MainManager* mm = &uses_->main;
    DataManager* dm = &uses_->data;
    qm::GameObject* copy = money.get();
    if (!copy) return;
    const int32_t v = Denominations::Cents(index);
    const qm::Vec3 p = copy->transform().position();
    const float dx = p.x - oldPos.x, dy = p.y - oldPos.y;
    // The distance is compared squared, so the limit is about 0.32 units. A move of (0.3, 0.2)
    // gives 0.13 and leads to an exchange; a slip of (0.1, 0.1) gives 0.02 and still pays the
    // piece out.
    if (!mm->tagName.empty() && dx * dx + dy * dy >= 0.1f) {
        ChangeMoney();
        return;
    }
    // A piece worth more than what is still owed is refused before any count changes: with 20
    // cents left, a 25 does not go out. Its Reset stays unmarked, so it can never be taken back as
    // if it had been paid.
    if (dm->ReadDibData() < v) {
        CashKit::Sound("error");
        if (auto* col = copy->GetComponent<qm::Collider2D>()) col->enabled = false;
        auto* back = copy->AddComponent<DestroyIitself>();
        back->oldPos = oldPos;
        back->Join(*mm);
        const float dis = CashKit::Dis();
        CashKit::PlaceOverpaid(*mm, uses_->screens, {-3.0f, -1.0f - dis, 0});
        return;
    }
    if (int32_t* c = CashKit::HandOverCounter(*mm, index)) *c = *c + 1;
    // With 175 owed, a 100 leaves 75. The check above keeps the result from falling below zero.
    const int32_t dib = SatSub(dm->ReadDibData(), v);
    Prefs::SetInt("Dib", dib);
    CashKit::SetNum(*mm, CashKit::Dollars(dib));
    Ledger::HandOut(index);
    CashKit::Refresh(*mm, *dm, index);
    CashKit::RecordGiven(moneyName);
    // Has to come before Sort: pieces handed out later skip this one's slot only if it is marked.
    if (auto* r = copy->GetComponent<Reset>()) r->MarkHandedOut();
    Sort();
}

void TakeMoney::Sort() {
    // Each value has its column on the counter; the piece takes the first free place in it, so
    // pieces already lying there stay put.
    auto* reset = money ? money->GetComponent<Reset>() : nullptr;
    const int slot = reset ? FreeSlot(money.get(), index) : 0;
    if (reset) reset->slot = slot;
    // Without a collider the size stays zero, which is also CounterSlot's default.
    qm::Vec2 size{};
    if (auto* col = money ? money->GetComponent<qm::Collider2D>() : nullptr) size = col->size();
    const qm::Vec2 at = PieceLayout::CounterSlot(index, slot, size);
    distance = at.y - PieceLayout::CounterSlot(index, 0, size).y;
    Place({at.x, at.y - CashKit::Dis(), 0}, slot);
    // GiveChange has already stored the reduced amount, so nothing left here means this piece paid
    // the last of it.
    if (uses_->data.ReadDibData() <= 0) Dib();
}

void TakeMoney::Place(qm::Vec3 to, int sub) {
    qm::GameObject* copy = money.get();
    if (!copy) return;
    qm::Collider2D* col = CashKit::MoveCollider(copy, child.get());
    // Off during the flight, so that a tap cannot send the piece back before it has reached its
    // place; the callback turns it on again.
    if (col) col->enabled = false;
    CashKit::HideGlows(uses_->main);
    qm::TweenHandle move = qm::DOMove(*copy, to, 0.2f);
    // Pieces of one column get different orders, 20 for slot 0 and 23 for slot 3, so the slot
    // settles how they overlap.
    CashKit::SetOrder(copy, sub + 20);
    qm::Ref<qm::Collider2D> colRef = col ? col->ref<qm::Collider2D>() : qm::Ref<qm::Collider2D>();
    qm::Ref<qm::GameObject> childRef = child;
    move.OnComplete([colRef, childRef] {
        if (auto* c = colRef.get()) c->enabled = true;
        if (auto* c = childRef.get()) c->SetActive(false);
    });
}

void TakeMoney::ChangeMoney() {
    MainManager* mm = &uses_->main;
    qm::GameObject* copy = money.get();
    if (!copy) return;
    int other = -1;
    if (!Denominations::IndexOf(mm->tagName, other)) {
        SendBack(true);  // over something that is no compartment: as over its own
        return;
    }
    // a is the value of the compartment the piece was dropped on, b the value of the piece in
    // hand.
    const int32_t a = Denominations::Cents(other), b = Denominations::Cents(index);
    // Called before this method returns, so the plain pointer still holds. The piece in hand is
    // only a picture of the exchange; the counting is done by Exchange.
    auto finish = [this, mm, copy] {
        CashKit::HideGlows(*mm);
        copy->world().Destroy(copy);
        money.reset();
    };
    if (b < a) {
        subscript = other;
        // Enough small pieces to cover the larger one; what they pass it by comes back as change
        // (three 10-cent coins buy a 25 and a 5).
        number = (a + b - 1) / b;
        // For a 10 dropped on 25, number is (25 + 10 - 1) / 10 = 3 and the change 30 - 25 = 5. The
        // drawer must hold all three, the one in hand included, since picking it up counted
        // nothing.
        if (CashKit::DrawerCount(uses_->data, index) >= number) {
            CashKit::Pulse(*mm, index);
            CashKit::Pulse(*mm, subscript);
            Exchange(number, 1, number * b - a);
            finish();
            return;
        }
        CashKit::Sound("error");
        if (static_cast<size_t>(index) < mm->target.size())
            if (auto* t = mm->target[static_cast<size_t>(index)].get())
                CashKit::PlaceWrong(*mm, uses_->screens, t->gameObject()->transform().position());
        if (auto* col = CashKit::MoveCollider(copy, child.get())) col->enabled = false;
        // Shake first, then fly home, then vanish; nothing was booked, so the drawer count needs
        // no correction.
        auto seq = copy->world().tweener().NewSequence(*copy);
        seq.Append(qm::DOShakePosition(*copy, 0.2f, {0.2f, 0.2f, 0.2f}, 10, 180.0f, true));
        seq.Append(qm::DOMove(*copy, oldPos, 0.2f));
        qm::Ref<qm::GameObject> ref = copy->ref();
        seq.OnComplete([mm, ref] {
            CashKit::HideGlows(*mm);
            if (qm::GameObject* o = ref.get()) o->world().Destroy(o);
        });
        return;
    }
    if (a < b) {
        subscript = other;
        // As many of the smaller pieces as fit, the rest in the fewest pieces (a 25 gives two 10s and a 5).
        number = b / a;
        // Only one piece is given here, and Active found this compartment's count not to be zero
        // at the release, so the drawer is not asked again. A 100 dropped on 25 gives 100 / 25 = 4
        // pieces and no rest.
        CashKit::Pulse(*mm, index);
        CashKit::Pulse(*mm, subscript);
        Exchange(1, number, b % a);
        finish();
        return;
    }
    // Equal values leave nothing to exchange.
    SendBack(true);
}

void TakeMoney::Exchange(int32_t given, int32_t got, int32_t change) {
    Ledger::Pieces pieces = Ledger::FewestPieces(change);
    // pieces lists all that comes into the drawer: the change plus the pieces asked for. Three 10s
    // for a 25 make it one 5 and one 25.
    pieces[static_cast<size_t>(subscript)] = SatAdd(pieces[static_cast<size_t>(subscript)], got);
    Ledger::Exchange(index, given, pieces);
    // Only the compartments whose count changed are refreshed: the one given from and those that
    // received pieces.
    for (int i = 0; i < Denominations::kCount; ++i)
        if (i == index || pieces[static_cast<size_t>(i)] != 0) CashKit::Refresh(uses_->main, uses_->data, i);
}

void TakeMoney::Dib() { gameObject()->world().StartCoroutine(weak_from_this(), DibTask()); }

qm::Task TakeMoney::DibTask() {
    // Longer than the 0.2 second flight in Place, so the last piece has landed before the figures
    // are cleared.
    co_await qm::Wait(0.3);
    CashKit::SetNum(uses_->main, "");
    CashKit::SetTotal(uses_->main, "");
    // The task runs on this compartment, so the crew it was handed outlives every step of it.
    Screens* hb = &uses_->screens;
    qm::GameObject* strip = hb->main.get();
    if (ControllerKit::Lacks({{"HomeBtn.main", strip}})) co_return;
    co_await qm::DOMoveY(*strip, CashKit::Dis(), 0.5f);

    Encounter* mb = &uses_->encounter;
    MainManager* mm = &uses_->main;
    DataManager* dm = &uses_->data;
    Money* m = &uses_->money;
    // The payment is done: the warehouse opens again.
    mb->SettleDeal();
    hb->ShowDecorationBtn();
    const int32_t art = mb->articleNum;
    // An article number outside the list counts as value 0 instead of reading past its end.
    const int32_t value =
        art >= 0 && static_cast<size_t>(art) < dm->valuation.size() ? dm->valuation[static_cast<size_t>(art)] : 0;
    if (mb->item == GuestKind::Buyer)
        Ledger::SalePaid(m->finallyMoney, value);
    else
        Ledger::Purchase(m->finallyMoney, hb->size == Size::Big || hb->size == Size::Small, hb->size == Size::Big,
                         {art, mb->tagNum, value, m->finallyMoney}, mb->testArrayNum);
    mb->ShowStorageButton();
    mm->Show();
    // The ledger has booked the deal by now, so the amounts stored for the running payment can go.
    Prefs::DeleteKey("Dib");
    Prefs::DeleteKey("Total");
    CashKit::ClearGiven();
    mm->Cleared();
    if (auto* a = mb->animator.get()) a->SetTrigger("happy");
    qm::GameObject* guest = mb->guestPositive.get();
    CashKit::Sound(guest && guest->CompareTag("boy") ? "boy" : "girl");
    auto effect = [hb](size_t i) {
        // A missing entry or an empty reference simply shows no effect.
        if (i < hb->effect.size())
            if (qm::GameObject* e = hb->effect[i].get()) e->world().Instantiate(e, nullptr);
    };
    if (mb->item == GuestKind::Buyer) {
        effect(0);
        CashKit::Sound("coin");
        mb->RefuseAni();
    } else {
        effect(1);
        CashKit::Sound("coinUp");
        mb->GiveChangeAni();
    }
    // Read after the ledger's booking; the balance is stored in cents, so 123456 is passed on as
    // 1234.56.
    if (auto* t = mm->coinNum.get()) t->text = mm->GetStringByNum(dm->ReadCoinData() * 0.01);
    if (auto* box = mm->box.get()) box->enabled = false;
}
