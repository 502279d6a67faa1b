// What the rewarded videos open: the arrest report with its two rewards, and the repair panel with
// its bar, pointer and three views; plus the sparkle of a successful repair.
#include "encounter/CoinBurst.h"
#include "encounter/MainBtn.h"
#include "home/HomeBtn.h"
#include "platform/LocalizationPackage.h"
#include "platform/World.h"
#include "scene/AdButton.h"
#include "scene/Layout.h"
#include "scene/Palette.h"
#include "scene/SceneBuilder.h"
#include "scene/UiKit.h"
#include "shell/ControllerKit.h"
#include "shell/MainManager.h"
#include "warehouse/Rotate.h"
#include "warehouse/WarehouseBtn.h"

namespace SceneBuilder {

using namespace UiKit;
using qm::Vec2;

namespace {

// Canvas pixels, inside a pop-up of Layout::Ui::kPanelSize.
constexpr float kButtonRowY = -360;
constexpr Vec2 kWideButton{420, 130};
// Two of these at -195 and 195 span -370 to -20 and 20 to 370, leaving 40 pixels between them.
constexpr Vec2 kHalfButton{350, 130};
constexpr float kHalfButtonX = 195;
// The repair bar: its segments span local x -287 .. 298 of the bar node, where the pointer moves.
constexpr float kBarLeft = -287, kBarRight = 298;
constexpr Vec2 kBarSize{kBarRight - kBarLeft, 72};
constexpr float kBarY = -165;
constexpr Vec2 kPointerSize{40, 130};

// The arrest report's two rewards and the repair panel's controls, view by view.
constexpr struct {
    Control collect{"Catch", "arrest_collect", "", Palette::kTeal, "MainBtn.Catch"};
    Control collectByVideo{"CatchDouble", "arrest_collect_ad", "", Palette::kGold, "MainBtn.CatchDouble"};
    Control stop{"Stop", "repair_stop", "", Palette::kRed, "WarehouseBtn.Repair"};
    Control again{"Again", "repair_again", "", Palette::kGold, "WarehouseBtn.Again"};
    Control giveUp{"No", "repair_close", "", Palette::kWood, "WarehouseBtn.No"};
    Control done{"Ok", "repair_ok", "", Palette::kGreen, "WarehouseBtn.Ok"};
} kControls;

constexpr int kVideoCaption = 40;

qm::Button* TextButton(qm::GameObject* parent, const Control& c, Vec2 pos, Vec2 size, int font = 44) {
    qm::Button* b = Btn(parent, c, "ui/round", pos, size);
    LocLabel(b->gameObject(), "Label", c.caption, {0, 0}, size - Vec2{30, 20}, font, Palette::kWhite);
    return b;
}

// A reward by video: the video mark at the left end, the caption beside it.
qm::Button* VideoButton(HomeBtn& hb, qm::GameObject* parent, const Control& c, Vec2 pos, Vec2 size) {
    const AdMarksAt marks{{-size.x / 2 + 55, 0}, {70, 70}, {-size.x / 2 + 55, 0}, {80, 80}};
    return AdButton(hb, parent, c, pos, size, marks, [&](qm::GameObject* g) {
        LocLabel(g, "Label", c.caption, {30, 0}, {size.x - 120, size.y - 20}, kVideoCaption, Palette::kInk);
    });
}

void BuildArrestPanel(MainManager& mm, HomeBtn& hb) {
    qm::GameObject* p = mm.arrest.get();
    if (ControllerKit::Lacks({{"MainManager.arrest", p}})) return;
    Img(p, "FaceFrame", "ui/round", {0, 170}, {340, 340}, Palette::kWoodDark);
    mm.face = Img(p, "Face", "panel/face_robber", {0, 170}, {300, 300})->ref<qm::Image>();
    LocLabel(p, "Thanks", "arrest_thanks", {0, -110}, {760, 110}, 44, Palette::kInk);
    // Both rewards read at one size; the one by video has less room beside its mark.
    TextButton(p, kControls.collect, {-kHalfButtonX, kButtonRowY}, kHalfButton, kVideoCaption);
    VideoButton(hb, p, kControls.collectByVideo, {kHalfButtonX, kButtonRowY}, kHalfButton);
}

void BuildRepairPanel(MainManager& mm, WarehouseBtn& wb, HomeBtn& hb) {
    qm::GameObject* p = mm.repair.get();
    if (ControllerKit::Lacks({{"MainManager.repair", p}})) return;
    wb.img = Img(p, "Picture", "", {0, 215}, {300, 300})->ref<qm::Image>();
    wb.repairItem = Label(p, "Message", "", {0, 40}, {780, 80}, 44, Palette::kWoodDark)->ref<qm::Text>();
    wb.repairItem->bold = true;

    // The bar stays in view in every view, so the player sees where the pointer stopped.
    qm::GameObject* bar = Node(p, "Bar", {0, kBarY, 0});
    Img(bar, "Frame", "ui/round", {(kBarLeft + kBarRight) / 2, 0}, kBarSize + Vec2{24, 24}, Palette::kWoodDark);
    wb.progress = {Sprite("Turntable-red"), Sprite("Turntable-yellow"), Sprite("Turntable-green")};
    wb.image.clear();
    for (int i = 0; i < 3; ++i) {  // image[2] is drawn on top
        qm::Image* seg =
            Img(bar, "Segment" + std::to_string(i), "Turntable-red", {(kBarLeft + kBarRight) / 2, 0}, kBarSize);
        seg->fillMethod = qm::Image::Fill::Horizontal;
        wb.image.push_back(seg->ref<qm::Image>());
    }
    qm::Image* pointer =
        Img(bar, "Pointer", "repair/pointer", {kBarLeft, kBarSize.y / 2 + kPointerSize.y / 2 - 12}, kPointerSize);
    pointer->gameObject()->AddComponent<Rotate>()->to = kBarRight;
    wb.p = pointer->gameObject()->ref();

    qm::GameObject* spin = Node(p, "Spinning");
    TextButton(spin, kControls.stop, {0, kButtonRowY}, kWideButton);
    wb.repair = spin->ref();

    qm::GameObject* failed = Node(p, "Failed");
    VideoButton(hb, failed, kControls.again, {-kHalfButtonX, kButtonRowY}, kHalfButton);
    TextButton(failed, kControls.giveUp, {kHalfButtonX, kButtonRowY}, kHalfButton);
    failed->SetActive(false);
    wb.failure = failed->ref();

    qm::GameObject* done = Node(p, "Succeeded");
    TextButton(done, kControls.done, {0, kButtonRowY}, kWideButton);
    done->SetActive(false);
    wb.success = done->ref();
}

// Stars rising off the repaired picture.
qm::GameObject* SuccessBurst(qm::World& w) {
    // Made as a template outside the panels, to be copied when the effect is played.
    qm::GameObject* root = w.CreateTemplate("RepairSuccess");
    for (int i = 0; i < 7; ++i) {
        // Spreads the stars from -120 to 120 across, while their heights repeat -30, 0, 30. Star 4
        // lands at x = 40, y = 0.
        const float x = static_cast<float>(i - 3) * 40.0f;
        const float y = static_cast<float>((i % 3) * 30 - 30);
        Img(root, "Star" + std::to_string(i), "icon/star", {x, y}, {72, 72}, Palette::kGold);
    }
    auto* burst = root->AddComponent<CoinBurst>();
    burst->travel = 180.0f;
    burst->duration = 1.0f;
    return root;
}

}  // namespace

void BuildUnlockPanels(const GameRoots& r) {
    MainManager* mm = r.controllers->GetComponentInChildren<MainManager>(true);
    WarehouseBtn* wb = r.controllers->GetComponentInChildren<WarehouseBtn>(true);
    HomeBtn* hb = r.controllers->GetComponentInChildren<HomeBtn>(true);
    BuildArrestPanel(*mm, *hb);
    BuildRepairPanel(*mm, *wb, *hb);
    // Entry 4 of the effects, after the coin and decoration bursts.
    while (hb->effect.size() < 4) hb->effect.emplace_back();
    hb->effect.push_back(SuccessBurst(r.controllers->world())->ref());
}

}  // namespace SceneBuilder
