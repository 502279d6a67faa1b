/*
 * Builds a round button through UiKit and runs fill, when one is given, before adding the two
 * marks, so they follow its content; hb.btn then receives a reference to the button's object.
 */
#include "scene/AdButton.h"

#include "home/HomeBtn.h"
#include "scene/UiKit.h"

namespace SceneBuilder {

qm::Button* AdButton(HomeBtn& hb, qm::GameObject* parent, const UiKit::Control& c, qm::Vec2 pos, qm::Vec2 size,
                     const AdMarksAt& marks, const std::function<void(qm::GameObject*)>& fill) {
    qm::Button* b = UiKit::Btn(parent, c, "ui/round", pos, size);
    qm::GameObject* g = b->gameObject();
    if (fill) fill(g);
    UiKit::Img(g, "Video", "icon/video", marks.videoPos, marks.videoSize);
    UiKit::Img(g, "NoAd", "icon/noad", marks.noAdPos, marks.noAdSize)->gameObject()->SetActive(false);
    hb.btn.push_back(g->ref());
    return b;
}

}  // namespace SceneBuilder
