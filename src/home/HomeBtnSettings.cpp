// The settings panel: music, sound effects and vibration switches, and the language button, which
// also rewrites the counter's composed texts in the new language.
#include "cash/Money.h"
#include "data/AmountText.h"
#include "data/DataManager.h"
#include "data/Localization.h"
#include "data/Prefs.h"
#include "data/PrefsRange.h"
#include "encounter/MainBtn.h"
#include "home/HomeBtn.h"
#include "platform/Engine.h"
#include "platform/TweenExt.h"
#include "shell/AudioManager.h"
#include "shell/ControllerKit.h"
#include "shell/EncounterText.h"
#include "shell/MainManager.h"
#include "shell/SwitchKnob.h"

namespace {

using ControllerKit::Play;

// Which switch: its object on MainBtn, its stored key, and what turning it on or off does.
enum class Switch { Music, Sound, Shock };

// The result is null when the counter has no such object; Set, ToggleSwitch and OnOff each check
// for that.
qm::GameObject* SwitchObject(const MainBtn& mb, Switch s) {
    switch (s) {
        case Switch::Music: return mb.music.get();
        case Switch::Sound: return mb.sound.get();
        case Switch::Shock: return mb.shock.get();
    }
    return nullptr;
}

const char* SwitchKey(Switch s) {
    switch (s) {
        case Switch::Music: return "Music";
        case Switch::Sound: return "Sound";
        case Switch::Shock: return "Shock";
    }
    return "";
}

// Music and sound are silenced by volume alone and not stopped here, so switching back on only
// restores the level: 0.5 for music, 1.0 for effects. A missing player or haptics device is
// skipped.
void Apply(AudioManager& am, Switch s, bool on) {
    switch (s) {
        case Switch::Music:
            if (am.MusicPlayer) am.MusicPlayer->SetVolume(on ? 0.5f : 0.0f);
            break;
        case Switch::Sound:
            if (am.SoundPlayer) am.SoundPlayer->SetVolume(on ? 1.0f : 0.0f);
            break;
        case Switch::Shock:
            if (qm::Haptics* h = am.engine().haptics) h->SetEnabled(on);
            break;
    }
}

// The order is fixed by ToggleSwitch, which takes 0, 1 and 2 from the three handlers as positions
// in this array.
constexpr Switch kSwitches[] = {Switch::Music, Switch::Sound, Switch::Shock};

}  // namespace

// Puts the knobs straight into the stored positions without sliding: plus kTravel for on, minus
// kTravel for off. ToggleSwitch slides to the same two ends, so the panel looks the same when it
// is reopened.
void HomeBtn::Set() {
    Play("click");
    MainManager& mm = uses_->main;
    mm.OpenPanel(mm.set.get(), mm.setOpenTween);
    for (Switch s : kSwitches) {
        qm::GameObject* g = SwitchObject(uses_->counter, s);
        if (!g) continue;
        const bool off = !Prefs::GetSwitch(SwitchKey(s));
        OnOff(g, off ? 1 : 0);
        g->transform().SetLocalPosition({off ? -SwitchKnob::kTravel : SwitchKnob::kTravel, 4.8f, 0});
    }
}

// Index 0 is the picture for on and 1 the one for off, taken from the list of the current
// language. An unknown language or a list that is too short leaves the old picture in place.
void HomeBtn::OnOff(qm::GameObject* obj, int32_t index) {
    const MainBtn& mb = uses_->counter;
    auto* img = obj ? obj->GetComponent<qm::Image>() : nullptr;
    if (!img) return;
    const std::vector<qm::SpritePtr>* sprites = nullptr;
    switch (uses_->language.languageIsChinese) {
        case Language::CN: sprites = &mb.spriteCh; break;
        case Language::EN: sprites = &mb.spriteEn; break;
        case Language::AR: sprites = &mb.spriteAr; break;
        default: return;
    }
    if (index >= 0 && static_cast<size_t>(index) < sprites->size())
        img->sprite = (*sprites)[static_cast<size_t>(index)];
}

// The new state is the opposite of the stored one. It is saved and applied before the knob is
// looked up, so the setting changes even when there is no knob to move. The argument must be 0 to
// 2, as it indexes kSwitches directly.
void HomeBtn::ToggleSwitch(int32_t which) {
    Play("click");
    const Switch s = kSwitches[which];
    const bool on = !Prefs::GetSwitch(SwitchKey(s));
    Prefs::SetInt(SwitchKey(s), on ? 1 : 0);
    Apply(uses_->audio, s, on);
    qm::GameObject* g = SwitchObject(uses_->counter, s);
    if (!g) return;
    // The picture changes at once while the knob takes half a second to slide across.
    OnOff(g, on ? 0 : 1);
    qm::DOLocalMoveX(*g, on ? SwitchKnob::kTravel : -SwitchKnob::kTravel, 0.5f);
}

void HomeBtn::Music() { ToggleSwitch(0); }
void HomeBtn::Sound() { ToggleSwitch(1); }
void HomeBtn::Shock() { ToggleSwitch(2); }

void HomeBtn::LanguageBtn() {
    Play("click");
    Localization* loc = &uses_->language;
    // Cycles 0, 1, 2 and back to 0.
    loc->index = loc->index == 2 ? 0 : loc->index + 1;
    MainBtn& mb = uses_->counter;
    if (auto* img = mb.language.get() ? mb.language->GetComponent<qm::Image>() : nullptr)
        if (loc->index >= 0 && static_cast<size_t>(loc->index) < mb.languageImg.size())
            img->sprite = mb.languageImg[static_cast<size_t>(loc->index)];
    // The same index picks the button picture, this name and the Language value, so their orders
    // must agree: Chinese, English, Arabic.
    static const char* const kNames[] = {"Chinese", "English", "Arabic"};
    qm::Engine& e = engine();
    if (loc->index >= 0 && loc->index <= 2) e.localization.SetLanguage(kNames[loc->index], e.world);
    // Must be set before the loop below, because OnOff picks the switch pictures by this field.
    // The knobs themselves need no move, since their positions do not depend on the language.
    loc->languageIsChinese = static_cast<Language>(loc->index);
    for (Switch s : kSwitches) OnOff(SwitchObject(mb, s), Prefs::GetSwitch(SwitchKey(s)) ? 0 : 1);
    // Goes before the two calls that follow, which take item and type names from DataManager.
    // ShowNeed comes last and looks its line up again in the language set above.
    uses_->data.LanguageCutover();
    Message();
    RewriteCounterTexts();
    ShowNeed();
}

void HomeBtn::RewriteCounterTexts() {
    MainManager* mm = &uses_->main;
    MainBtn* mb = &uses_->counter;
    DataManager* dm = &uses_->data;
    const std::string d = std::to_string(mm->dayNumber);
    // The English prefix is empty but not null, so it passes this test; only a null result leaves
    // the label alone. Day 3 reads "第3天" in Chinese and "3day" in English.
    if (const char* day = EncounterText::Pick(uses_->language, "第", "", "أولا")) {
        const char* tail = EncounterText::Pick(uses_->language, "天", "day", "يوم");
        EncounterText::SetText(mm->dayNum, std::string(day) + d + tail);
    }
    const size_t a = static_cast<size_t>(mb->articleNum);
    // An article number that is negative or past the end of the list gives an offer of 0. The sign
    // is tested first, because a negative number turns into a huge index when cast.
    int32_t offer = mb->articleNum >= 0 && a < dm->giveMoney.size() ? dm->giveMoney[a] : 0;
    // A buyer at the counter pays the agreed price, which the double offer may have doubled: the
    // bubble keeps saying what will be paid.
    if (mb->item == GuestKind::Buyer && mb->guestPositive) offer = uses_->money.finallyMoney;
    if (const char* prefix = EncounterText::Pick(uses_->language, "我想买<color=#FF544A>",
                                                 "I want to buy<color=#FF544A> ", "أريد شراء<color=#FF544A> "))
        EncounterText::SetText(mm->buyText, std::string(prefix) + EncounterText::TypeName(uses_->data, mb->typeNum) +
                                                "</color>\r\n" + PlainDollar(offer));
    // The demand grows by 50 for each step of the stored number: 0 gives 200, 3 gives 350. It is
    // computed in 64 bits so that a large stored number cannot overflow the product.
    const int64_t demand = static_cast<int64_t>(Prefs::GetInt("RobberNum")) * 50 + 200;
    if (const char* prefix = EncounterText::Pick(uses_->language, "给我<color=#FF544A>\r\n",
                                                 "Give me<color=#FF544A>\r\n", "أعطني<color=#FF544A>\r\n"))
        EncounterText::SetText(mm->robberText, std::string(prefix) + std::to_string(demand) + "！</color>");
}
