/*
 * Creates the game scene's pop-ups, the dim layer behind them and the curtain of screen changes
 * under one "Popups" node, and leaves a reference to each in MainManager. BuildPanels needs that
 * controller to exist already, and later builders reach their panel through it: the settings and
 * sign-in builders fill what mm->set and mm->sign point to. Siblings are drawn in the order they
 * are made, so the dim layer comes first and the curtain last.
 */
#include "scene/Layout.h"
#include "scene/Palette.h"
#include "scene/SceneBuilder.h"
#include "scene/UiKit.h"
#include "shell/MainManager.h"

namespace SceneBuilder {

using namespace UiKit;
using qm::Vec2;

namespace {
// The pop-ups' close buttons.
constexpr struct {
    // The name "Close" is also a lookup key: SignInScene finds the button by it when it enlarges
    // the calendar.
    Control settings{"Close", "", "close", Palette::kRed, "HomeBtn.SetClose"};
    Control coinOffer{"Close", "", "close", Palette::kRed, "HomeBtn.WatchAdClose"};
    Control signIn{"Close", "", "close", Palette::kRed, "HomeBtn.SignClose"};
    Control signGift{"Close", "", "close", Palette::kRed, "HomeBtn.SignGetClose"};
} kClose;

// A pop-up at rest: hidden and collapsed to scale 0, with a title and a close button.
qm::GameObject* Panel(qm::GameObject* canvas, const std::string& name, const std::string& titleKey,
                      const Control* close, Vec2 size = Layout::Ui::kPanelSize) {
    qm::Image* frame = Img(canvas, name, "ui/panel", {0, 0}, size, Palette::kCream, true);
    qm::GameObject* g = frame->gameObject();
    // Placed from the frame's top edge, so it follows the size passed in: the 820 high gift panel
    // gets its header at 410 - 70 = 340, 680 wide.
    Img(g, "Header", "ui/round", {0, size.y / 2 - 70}, {size.x - 80, 110}, Palette::kWood);
    LocLabel(g, "Title", titleKey, {0, size.y / 2 - 70}, {size.x - 200, 100}, 56, Palette::kCream);
    if (close) {
        qm::Button* b = Btn(g, *close, "ui/circle", {size.x / 2 - 50, size.y / 2 - 50}, {100, 100});
        Img(b->gameObject(), "Icon", "icon/close", {0, 0}, {60, 60});
    }
    // Scale and active flag are separate: a pop-up shows once both are raised.
    g->transform().SetLocalScale({0, 0, 0});
    g->SetActive(false);
    return g;
}
}  // namespace

void BuildPanels(const GameRoots& r) {
    MainManager* mm = r.controllers->GetComponentInChildren<MainManager>(true);
    qm::GameObject* pop = Node(r.canvas, "Popups");

    // The dim layer: clear and letting touches through until a pop-up has fully opened.
    qm::Image* plane = Img(pop, "Plane", "ui/white", {0, 0}, {1080, 1920}, Palette::kDim, false);
    plane->stretchToScreen = true;
    mm->plane = plane->ref<qm::Image>();

    mm->set = Panel(pop, "Set", "settings", &kClose.settings)->ref();
    mm->watchAd = Panel(pop, "WatchAd", "coin_offer", &kClose.coinOffer)->ref();
    mm->arrest = Panel(pop, "Arrest", "arrest", nullptr)->ref();
    mm->daily = Panel(pop, "Daily", "daily", nullptr)->ref();
    mm->sellOut = Panel(pop, "SellOut", "sell_out", nullptr)->ref();
    mm->expansion = Panel(pop, "Expansion", "expansion", nullptr)->ref();
    mm->repair = Panel(pop, "Repair", "repair", nullptr)->ref();
    mm->sign = Panel(pop, "SignPanel", "sign_in", &kClose.signIn)->ref();
    mm->signGet = Panel(pop, "SignGet", "sign_gift", &kClose.signGift, {760, 820})->ref();

    // The curtain of screen changes.
    qm::Image* cut = Img(pop, "Cutscenes", "ui/white", {0, 0}, {1080, 1920}, qm::Color{0, 0, 0, 0}, true);
    cut->stretchToScreen = true;
    // Switched off, since even a fully clear curtain would otherwise take the touches meant for
    // the screen below.
    cut->gameObject()->SetActive(false);
    mm->cutscenes = cut->ref<qm::Image>();
    qm::Image* cutImg = Img(pop, "CutscenesImg", "art/curtain_emblem", {0, 0}, {520, 520}, qm::Color{1, 1, 1, 0});
    cutImg->gameObject()->SetActive(false);
    mm->cutscenesImg = cutImg->ref<qm::Image>();
}

}  // namespace SceneBuilder
