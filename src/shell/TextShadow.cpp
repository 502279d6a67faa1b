/*
 * Copies a source text's words, style and place into its own Text on each Update, and goes blank
 * while the source is missing or inactive.
 */
#include "shell/TextShadow.h"

void TextShadow::Update() {
    auto* own = gameObject()->GetComponent<qm::Text>();
    if (!own) return;
    qm::Text* src = source.get();
    if (!src || !src->gameObject()->activeInHierarchy()) {
        if (!own->text.empty()) own->text.clear();
        return;
    }
    if (own->text != src->text) own->text = src->text;
    own->fontSize = src->fontSize;
    own->bold = src->bold;
    own->size = src->size;
    const qm::Vec3 p = src->gameObject()->transform().localPosition();
    // The source's local position is reused unconverted, so the two line up only if their parents
    // share a space.
    gameObject()->transform().SetLocalPosition({p.x + offset.x, p.y + offset.y, p.z});
    own->color = {0.1f, 0.06f, 0.03f, src->color.a * strength};
}
