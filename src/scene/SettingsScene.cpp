// The settings panel's content: three switches (music, sound effects, vibration) that slide
// between -60 (off) and 60 (on), and the language button with the picture of the language.
#include <string>

#include "data/Localization.h"
#include "encounter/MainBtn.h"
#include "scene/Palette.h"
#include "scene/SceneBuilder.h"
#include "scene/UiKit.h"
#include "shell/ControllerKit.h"
#include "shell/FlipInArabic.h"
#include "shell/MainManager.h"
#include "shell/MirrorInArabic.h"
#include "shell/SwitchKnob.h"

namespace SceneBuilder {

using namespace UiKit;
using qm::Vec2;

namespace {

// The fourth switch ("Hints") has its own row at the panel's foot, at y = -360.
constexpr float kRowY[4] = {285, 130, -25, -185};
constexpr Vec2 kRowSize{760, 136};
constexpr float kIconX = -305, kLabelX = -120, kControlX = 200;

// The panel's controls; each switch's role is the caption of its row, what the player reads beside it.
constexpr struct {
    Control music{"Music", "", "music", Palette::kClear, "HomeBtn.Music"};
    Control sound{"Sound", "", "sound", Palette::kClear, "HomeBtn.Sound"};
    Control vibration{"Shock", "", "vibration", Palette::kClear, "HomeBtn.Shock"};
    Control language{"LanguageBtn", "", "language", Palette::kClear, "HomeBtn.LanguageBtn"};
} kControls;

void Row(qm::GameObject* panel, int i, const char* icon, const Control& c) {
    const float y = kRowY[i];
    const std::string key = c.role;
    Img(panel, std::string("Row_") + key, "ui/round", {0, y}, kRowSize, Palette::kCreamDark);
    qm::Image* badge = Img(panel, std::string("Badge_") + key, "ui/circle", {kIconX, y}, {110, 110}, Palette::kWood);
    Img(badge->gameObject(), "Icon", icon, {0, 0}, {76, 76});
    LocLabel(panel, std::string("Label_") + key, key, {kLabelX, y}, {240, 90}, 46, Palette::kInk);
}

// A switch: the whole track is the touch area; the knob is the object that slides.
qm::GameObject* Switch(qm::GameObject* panel, int i, const Control& c) {
    qm::Button* hit = Btn(panel, c, "ui/white", {kControlX, kRowY[i]}, {300, 144});
    Img(hit->gameObject(), "Track", "set/track", {0, 0}, {SwitchKnob::kTrackWidth, SwitchKnob::kTrackHeight});
    // Right to left the knob's ends swap: on at the left.
    qm::GameObject* slide = Node(hit->gameObject(), "Slide");
    slide->AddComponent<FlipInArabic>();
    qm::Image* knob =
        Img(slide, "Knob", "set/knob_en_on", {SwitchKnob::kTravel, 4.8f}, {SwitchKnob::kWidth, SwitchKnob::kHeight});
    knob->gameObject()->transform().SetLocalPosition({SwitchKnob::kTravel, 4.8f, 0});
    return knob->gameObject();
}

}  // namespace

void BuildSettingsPanel(const GameRoots& r) {
    MainManager* mm = r.controllers->GetComponentInChildren<MainManager>(true);
    MainBtn* mb = r.controllers->GetComponentInChildren<MainBtn>(true);
    qm::GameObject* panel = mm->set.get();
    if (ControllerKit::Lacks({{"MainManager.set", panel}})) return;

    mb->spriteCh = {Sprite("set/knob_cn_on"), Sprite("set/knob_cn_off")};
    mb->spriteEn = {Sprite("set/knob_en_on"), Sprite("set/knob_en_off")};
    mb->spriteAr = {Sprite("set/knob_ar_on"), Sprite("set/knob_ar_off")};
    mb->languageImg = {Sprite("set/language_0"), Sprite("set/language_1"), Sprite("set/language_2")};

    Row(panel, 0, "icon/music", kControls.music);
    Row(panel, 1, "icon/sound", kControls.sound);
    Row(panel, 2, "icon/vibrate", kControls.vibration);
    Row(panel, 3, "icon/language", kControls.language);
    mb->music = Switch(panel, 0, kControls.music)->ref();
    mb->sound = Switch(panel, 1, kControls.sound)->ref();
    mb->shock = Switch(panel, 2, kControls.vibration)->ref();

    qm::Button* lang = Btn(panel, kControls.language, "ui/white", {kControlX, kRowY[3]}, {340, 144});
    const int index = Localization::Instance ? Localization::Instance->index : 1;
    qm::Image* pic = Img(lang->gameObject(), "Language", "set/language_1", {0, 0}, {320, 116});
    if (index >= 0 && index < 3) pic->sprite = mb->languageImg[static_cast<size_t>(index)];
    mb->language = pic->gameObject()->ref();
    // The "Hints" row at the panel's foot gets the same plate as the others.
    Img(panel, "Row_hints", "ui/round", {0, -360}, kRowSize, Palette::kCreamDark);
    // Right to left the cross goes to the top left, as on every other panel.
    panel->AddComponent<MirrorInArabic>()->keep = {"Header", "Title"};
}

void MirrorSettingsRows(const GameRoots& r) {
    MainManager* mm = r.controllers->GetComponentInChildren<MainManager>(true);
    if (qm::GameObject* panel = mm ? mm->set.get() : nullptr)
        if (qm::GameObject* hints = panel->transform().Find("HintsRow")) hints->AddComponent<MirrorInArabic>();
}

}  // namespace SceneBuilder
