/*
 * Flies a piece up and then down to the mat in 0.4 seconds, and on landing makes it touchable and
 * attaches the MoneyDrag and MatPiece that let it be handled.
 */
#include "cash/MoneyMove.h"

#include "cash/CashKit.h"
#include "cash/MatPiece.h"
#include "cash/Money.h"
#include "cash/MoneyDrag.h"
#include "platform/Collider2D.h"
#include "platform/TweenExt.h"
#include "platform/World.h"

void MoneyMove::Move() {
    qm::GameObject* g = gameObject();
    CashKit::Sound("arrowShoot");
    CashKit::Haptic(engine());
    if (auto* col = g->GetComponent<qm::Collider2D>()) col->enabled = false;
    const qm::Vec3 p = g->transform().position();
    auto seq = g->world().tweener().NewSequence(*g);
    seq.Append(qm::DOMove(*g, {p.x, p.y + 0.5f, 0}, 0.2f));
    seq.Append(qm::DOMove(*g, {p.x + 2.0f, p.y + 0.5f - 11.5f, 0}, 0.2f));
    qm::Ref<qm::GameObject> self = g->ref();
    // Copied so that the callback does not depend on this component; Join must have run first.
    const MoneyDrag::Uses uses = *uses_;
    seq.OnComplete([self, uses] {
        qm::GameObject* piece = self.get();
        if (!piece || piece->isDestroyed()) return;
        if (auto* col = piece->GetComponent<qm::Collider2D>()) col->enabled = true;
        if (piece->GetComponent<MoneyDrag>()) return;  // a second flight of the same piece attaches nothing more
        auto* md = piece->AddComponent<MoneyDrag>();
        md->Join(uses);
        // Of the banknotes, the last one laid out starts draggable; CollectMoney enables the next
        // when one is taken.
        if (piece->CompareTag("Money"))
            md->enabled = !uses.money.banknote.empty() && uses.money.banknote.back().get() == piece;
        piece->AddComponent<MatPiece>()->Join(MatPiece::Uses{uses.money, uses.screens});
    });
}
