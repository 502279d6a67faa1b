/*
 * Picks a text's colour from its first character on each Update, keeping its alpha.
 */
#include "shell/SignTint.h"

void SignTint::Update() {
    auto* t = gameObject()->GetComponent<qm::Text>();
    if (!t) return;
    const qm::Color& want = !t->text.empty() && t->text.front() == '-' ? loss : gain;
    t->color = {want.r, want.g, want.b, t->color.a};
}
