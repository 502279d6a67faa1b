#include "shell/RtlMirror.h"

#include "data/Localization.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "shell/MirrorInArabic.h"

// Asked by panels and pieces of any scene, and before the crew is handed over (the scene mirrors its
// panels while it builds them): the texts' controller lives across scenes.
bool RtlMirror::RightToLeft() {
    return Localization::Instance && Localization::Instance->languageIsChinese == Language::AR;
}

void RtlMirror::Follow() {
    if (!gameObject() || RightToLeft() == mirrored_) return;
    mirrored_ = !mirrored_;
    Flip(gameObject(), true);
}

void RtlMirror::Flip(qm::GameObject* g, bool top) {
    // The top object keeps its own place, because the layout turns about its middle; its text and
    // image are still treated.
    if (!top) {
        qm::Vec3 p = g->transform().localPosition();
        g->transform().SetLocalPosition({-p.x, p.y, p.z});
    }
    if (auto* t = g->GetComponent<qm::Text>()) {
        if (t->align == qm::Text::Align::Left)
            t->align = qm::Text::Align::Right;
        else if (t->align == qm::Text::Align::Right)
            t->align = qm::Text::Align::Left;
        if (t->text == "<")
            t->text = ">";
        else if (t->text == ">")
            t->text = "<";
    }
    // The way-back arrow points the way the page turns.
    if (auto* img = g->GetComponent<qm::Image>(); img && img->sprite && img->sprite->name == "icon/back") {
        // A negative x scale turns the arrow round without changing its size.
        qm::Vec3 s = g->transform().localScale();
        g->transform().SetLocalScale({-s.x, s.y, s.z});
    }
    // A nested panel moves to its mirrored place and mirrors its own content.
    for (auto& c : g->transform().children()) {
        // Such a child's own component flips what is inside it. Descending here as well would flip
        // that content twice and cancel the effect.
        if (c->GetComponent<RtlMirror>() || c->GetComponent<MirrorInArabic>()) {
            qm::Vec3 p = c->transform().localPosition();
            c->transform().SetLocalPosition({-p.x, p.y, p.z});
        } else {
            Flip(c.get(), false);
        }
    }
}
