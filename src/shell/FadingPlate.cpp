/*
 * Each frame puts the plate at the message's local position with its alpha times opacity, or hides
 * it when no message shows.
 */
#include "shell/FadingPlate.h"

#include "platform/Image.h"

void FadingPlate::Update() {
    auto* plate = gameObject()->GetComponent<qm::Image>();
    if (!plate) return;
    qm::Text* src = source.get();
    const bool shown = src && src->gameObject()->activeInHierarchy() && !src->text.empty();
    plate->enabled = shown;
    if (!shown) return;
    gameObject()->transform().SetLocalPosition(src->gameObject()->transform().localPosition());
    plate->color.a = src->color.a * opacity;
}
