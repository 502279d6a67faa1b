/*
 * Each frame copies the amount's figure and style into a third text, which shows sign and figure
 * together while the layout runs right to left.
 */
#include "shell/DollarSign.h"

#include "platform/World.h"
#include "shell/RtlMirror.h"

void DollarSign::Update() {
    auto* sign = gameObject()->GetComponent<qm::Text>();
    qm::Text* a = amount.get();
    if (!sign || !a) return;
    qm::Text* j = joined_.get();
    if (!j) {
        qm::GameObject* g = gameObject()->world().CreateObject("Joined", a->gameObject());
        j = g->AddComponent<qm::Text>();
        joined_ = j->ref<qm::Text>();
        j->text = "";
    }
    const bool rtl = RtlMirror::RightToLeft();
    // Acts only when the direction changes; saving the alphas every frame would store the zeros
    // set here.
    if (rtl != rtl_) {
        rtl_ = rtl;
        if (rtl) {
            signAlpha_ = sign->color.a;
            amountAlpha_ = a->color.a;
            sign->color.a = 0;
            a->color.a = 0;
        } else {
            sign->color.a = signAlpha_;
            a->color.a = amountAlpha_;
        }
    }
    const std::string want = rtl && !a->text.empty() ? "$" + a->text : "";
    if (j->text != want) j->text = want;
    j->size = a->size;
    j->align = a->align;
    j->fontSize = a->fontSize;
    j->bold = a->bold;
    j->wrap = a->wrap;
    // The amount's own alpha is 0 right to left, so the saved one is used.
    j->color = {a->color.r, a->color.g, a->color.b, amountAlpha_};
}
