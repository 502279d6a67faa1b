/*
 * Shades a piece while its MoneyDrag is missing or off, and explains on a press. Update calls Show
 * only when that state changes. Join must come before a press on a shaded piece, which reads
 * uses_.
 */
#include "cash/MatPiece.h"

#include "cash/CashKit.h"
#include "cash/Money.h"
#include "cash/MoneyDrag.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"

bool MatPiece::Takeable() const {
    auto* md = gameObject()->GetComponent<MoneyDrag>();
    return md && md->enabled;
}

void MatPiece::Update() {
    if (const bool t = Takeable(); t != shown_) Show(t);
}

void MatPiece::Show(bool takeable) {
    shown_ = takeable;
    const qm::Color c = takeable ? qm::Color::White() : kShade;
    if (auto* sr = gameObject()->GetComponent<qm::SpriteRenderer>()) sr->color = c;
    for (auto& ch : gameObject()->transform().children())
        if (auto* t = ch->GetComponent<qm::Text>()) {
            // Saved before it is painted over; shown_ starts true, so shading, and this save,
            // comes before any restoring.
            if (!takeable) value_ = t->color;
            t->color = takeable ? value_ : kShadedValue;
        }
}

void MatPiece::OnMouseDown() {
    if (Takeable()) return;
    // Only the last note laid may be taken: the one on top of its fan, and the notes of smaller
    // values before larger ones.
    const char* why = CashKit::kTakeSmallerNote;
    // If the next note to take has this piece's name, it lies on the same fan; otherwise, or with
    // no next note, the smaller-values message stands.
    const Money& m = uses_->money;
    if (m.index >= 0 && static_cast<size_t>(m.index) < m.banknote.size())
        if (const qm::GameObject* next = m.banknote[static_cast<size_t>(m.index)].get())
            if (next->name == gameObject()->name) why = CashKit::kTakeTopNote;
    CashKit::Sound("error");
    CashKit::PlaceNoteBeside(uses_->screens, why, gameObject());
}
