// The notice that saving fails: a small dark pill under the balance, with a red dot, catching no
// touches, drawn above everything else on the canvas.
#include "scene/Palette.h"
#include "scene/SceneBuilder.h"
#include "scene/UiKit.h"
#include "shell/SaveNotice.h"

namespace SceneBuilder {

using namespace UiKit;

namespace {
constexpr qm::Vec2 kPos{-90, 745};
constexpr qm::Vec2 kSize{780, 80};
constexpr qm::Color kPlate{Palette::kInk.r, Palette::kInk.g, Palette::kInk.b, 0.88f};
}  // namespace

void BuildSaveNotice(qm::GameObject* canvas) {
    qm::GameObject* holder = Node(canvas, "SaveNotice");
    SaveNotice* notice = holder->AddComponent<SaveNotice>();
    qm::Image* plate = Img(holder, "Plate", "ui/round", kPos, kSize, kPlate);
    Img(plate->gameObject(), "Dot", "ui/circle", {-kSize.x / 2 + 40, 0}, {26, 26}, Palette::kRed);
    qm::Text* text = Label(plate->gameObject(), "Text", "", {22, 0}, {kSize.x - 96, kSize.y - 12}, 32, Palette::kCream);
    text->wrap = false;
    notice->notice = plate->gameObject()->ref();
    notice->text = text->ref<qm::Text>();
    plate->gameObject()->SetActive(false);
}

}  // namespace SceneBuilder
