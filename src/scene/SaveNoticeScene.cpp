// The notice that saving fails: a small dark pill below the day strip, with a red dot, catching no
// touches, drawn above everything else on the canvas.
#include "scene/Palette.h"
#include "scene/SceneBuilder.h"
#include "scene/UiKit.h"
#include "shell/EdgeAnchor.h"
#include "shell/SaveNotice.h"

namespace SceneBuilder {

using namespace UiKit;

namespace {
// Below the day strip and the sign-in button, over the wall: it covers nothing that is read.
constexpr qm::Vec2 kPos{-90, 560};
constexpr qm::Vec2 kSize{780, 104};
constexpr qm::Color kPlate{Palette::kInk.r, Palette::kInk.g, Palette::kInk.b, 0.88f};
}  // namespace

void BuildSaveNotice(qm::GameObject* canvas) {
    qm::GameObject* holder = Node(canvas, "SaveNotice");
    SaveNotice* notice = holder->AddComponent<SaveNotice>();
    holder->AddComponent<EdgeAnchor>()->edge = EdgeAnchor::Edge::Top;  // stays under the balance
    qm::Image* plate = Img(holder, "Plate", "ui/round", kPos, kSize, kPlate);
    qm::Image* dot = Img(plate->gameObject(), "Dot", "ui/circle", {-kSize.x / 2 + 36, 0}, {24, 24}, Palette::kRed);
    // Two short lines at most: the longest cause still fits.
    qm::Text* text =
        Label(plate->gameObject(), "Text", "", {28, 0}, {kSize.x - 110, kSize.y - 12}, 30, Palette::kCream);
    notice->notice = plate->gameObject()->ref();
    notice->text = text->ref<qm::Text>();
    notice->dot = dot->gameObject()->ref();
    plate->gameObject()->SetActive(false);
}

}  // namespace SceneBuilder
