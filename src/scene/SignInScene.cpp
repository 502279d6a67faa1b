// The sign-in calendar: six banknote days and the gift day, the claim controls (plain and by
// video), the "already claimed" control and its hint; and the panel that shows the seventh day's gift.
#include <string>

#include "data/CatalogueTables.h"
#include "home/HomeBtn.h"
#include "home/SignIn.h"
#include "home/SignInBtn.h"
#include "scene/AdButton.h"
#include "scene/Palette.h"
#include "scene/SceneBuilder.h"
#include "scene/UiKit.h"
#include "shell/ControllerKit.h"
#include "shell/MainManager.h"
#include "shell/MirrorInArabic.h"

namespace SceneBuilder {

using namespace UiKit;
using qm::Vec2;

namespace {

// Heights add up from the centre: row one spans 200 to 450, row two -70 to 180, the gift cell -315
// to -95 and the claims -510 to -370, all within the panel's -600 to 600. Columns 245 apart leave
// 25 pixels between cells 220 wide. Changing one size or position means checking its neighbours.
constexpr Vec2 kPanelSize{900, 1200};
constexpr Vec2 kCellSize{220, 250};
constexpr Vec2 kGiftCellSize{700, 220};
constexpr float kColumnX[3] = {-245, 0, 245};
constexpr float kRowY[2] = {325, 55};
constexpr float kGiftCellY = -205;
constexpr float kControlsY = -440;
constexpr Vec2 kClaimSize{350, 140};

// The calendar's claims: on days one to six, on the seventh, and once today is claimed.
constexpr struct {
    Control claim{"Claim", "sign_claim", "", Palette::kTeal, "SignIn.SignBtnOnClick"};
    Control doubled{"Double", "sign_double", "", Palette::kGold, "SignIn.DoubleSignBtnOnClick"};
    Control plainSeven{"Claim", "sign_plain_seven", "", Palette::kWood, "SignIn.SignBtnOnClick"};
    Control gift{"Gift", "sign_gift_claim", "", Palette::kGold, "SignIn.DoubleSignBtnOnClick"};
    Control checkedIn{"CheckedIn", "sign_checked", "", Palette::kWood, "SignIn.SignBtnOnClick"};
} kControls;

// The calendar holds seven days: the panel grows and its header and close button move up with it.
void Enlarge(qm::GameObject* panel) {
    // Positions are worked out from the new height rather than added to the old ones, so a second
    // run gives the same layout. With a height of 1200, top is 600: the header's centre goes to y
    // = 530 and the close button to (400, 550). A header, title or close button that isn't found
    // is passed over.
    auto* frame = panel->GetComponent<qm::Image>();
    if (!frame) return;
    frame->size = kPanelSize;
    const float top = kPanelSize.y / 2;
    qm::Transform& t = panel->transform();
    if (auto* g = t.Find("Header")) {
        g->transform().SetLocalPosition({0, top - 70, 0});
        if (auto* img = g->GetComponent<qm::Image>()) img->size = {kPanelSize.x - 80, 110};
    }
    if (auto* g = t.Find("Title")) g->transform().SetLocalPosition({0, top - 70, 0});
    if (auto* g = t.Find("Close")) g->transform().SetLocalPosition({kPanelSize.x / 2 - 50, top - 50, 0});
}

qm::Button* Claim(qm::GameObject* parent, const Control& c, float x, qm::Color text) {
    qm::Button* b = Btn(parent, c, "ui/round", {x, 0}, kClaimSize);
    LocLabel(b->gameObject(), "Label", c.caption, {0, 0}, kClaimSize - Vec2{30, 20}, UiKit::kMinButtonFont, text);
    return b;
}

// A claim by video: the video mark at its left end.
qm::Button* VideoClaim(HomeBtn* hb, qm::GameObject* parent, const Control& c, float x) {
    const AdMarksAt marks{{-kClaimSize.x / 2 + 46, 0}, {64, 64}, {0, 0}, {110, 110}};
    return AdButton(*hb, parent, c, {x, 0}, kClaimSize, marks, [&](qm::GameObject* g) {
        LocLabel(g, "Label", c.caption, {30, 0}, kClaimSize - Vec2{110, 20}, UiKit::kMinButtonFont, Palette::kInk);
    });
}

SignInBtn* DayCell(qm::GameObject* panel, int day, int32_t reward) {
    const int i = day - 1;
    qm::Image* bg = Img(panel, std::to_string(day), "sign/cell", {kColumnX[i % 3], kRowY[i / 3]}, kCellSize);
    qm::GameObject* g = bg->gameObject();
    auto* cell = g->AddComponent<SignInBtn>();
    cell->day = LocLabel(g, "Day", "sign_day_" + std::to_string(day), {0, 88}, {200, 56}, 36, Palette::kWoodDark)
                    ->ref<qm::Text>();
    cell->money = Img(g, "Money", "sign/note_" + std::to_string(reward), {0, 4}, {130, 96})->ref<qm::Image>();
    cell->num = Label(g, "Num", SignInBtn::Amount(reward), {0, -82}, {200, 56}, 42, Palette::kInk)->ref<qm::Text>();
    cell->num->bold = true;
    qm::Image* stamp = Img(g, "Received", "sign/stamp", {48, -20}, {120, 120});
    stamp->gameObject()->SetActive(false);
    cell->received = stamp->gameObject()->ref();
    return cell;
}

SignInBtn* GiftCell(qm::GameObject* panel) {
    qm::Image* bg = Img(panel, "7", "sign/cell7", {0, kGiftCellY}, kGiftCellSize);
    qm::GameObject* g = bg->gameObject();
    auto* cell = g->AddComponent<SignInBtn>();
    cell->day = LocLabel(g, "Day", "sign_day_7", {-180, 40}, {300, 60}, 42, Palette::kWoodDark)->ref<qm::Text>();
    cell->num = LocLabel(g, "Num", "sign_mystery", {-180, -34}, {300, 60}, 36, Palette::kInk)->ref<qm::Text>();
    cell->box = Img(g, "Box", "sign/gift", {170, 0}, {160, 150})->ref<qm::Image>();
    cell->noChecked = Img(g, "NoChecked", "sign/mystery", {290, 60}, {72, 72})->gameObject()->ref();
    // Claimed, the gift day shows the one stamp every claimed day shows: its claimed mark is that stamp.
    qm::Image* stamp = Img(g, "Received", "sign/stamp", {20, -10}, {120, 120});
    stamp->gameObject()->SetActive(false);
    cell->received = stamp->gameObject()->ref();
    cell->check = cell->received;
    return cell;
}

}  // namespace

void BuildSignInPanel(const GameRoots& r) {
    MainManager* mm = r.controllers->GetComponentInChildren<MainManager>(true);
    HomeBtn* hb = r.controllers->GetComponentInChildren<HomeBtn>(true);
    SignIn* si = r.controllers->GetComponentInChildren<SignIn>(true);
    qm::GameObject* panel = mm->sign.get();
    if (ControllerKit::Lacks({{"MainManager.sign", panel}})) return;
    Enlarge(panel);

    si->six = Sprite("sign/cell_done");
    si->seven = Sprite("sign/cell7_done");
    si->money = Sprite("sign/money_done");
    si->box = Sprite("sign/gift_open");
    for (int day = 1; day <= Catalogue::kSignInDays; ++day)
        si->signBtn[static_cast<size_t>(day - 1)] =
            DayCell(panel, day, Catalogue::kSignInMoney[static_cast<size_t>(day - 1)])->gameObject()->ref();
    si->signBtn[Catalogue::kSignInDays] = GiftCell(panel)->gameObject()->ref();
    // In Arabic the week runs from the right, and the gift cell and the claims read right to left.
    // Right to left the cross goes to the top left, as on every other panel.
    panel->AddComponent<MirrorInArabic>()->keep = {"Header", "Title"};
    si->signBtn[6]->AddComponent<MirrorInArabic>();

    qm::GameObject* six = Node(panel, "SixBtn", {0, kControlsY, 0});
    Claim(six, kControls.claim, -190, Palette::kWhite);
    VideoClaim(hb, six, kControls.doubled, 190);
    six->AddComponent<MirrorInArabic>();
    si->sixBtn = six->ref();
    qm::GameObject* seven = Node(panel, "SevenBtn", {0, kControlsY, 0});
    Claim(seven, kControls.plainSeven, -190, Palette::kCream);
    VideoClaim(hb, seven, kControls.gift, 190);
    seven->AddComponent<MirrorInArabic>();
    seven->SetActive(false);
    si->sevenBtn = seven->ref();
    qm::Button* done = Btn(panel, kControls.checkedIn, "ui/round", {0, kControlsY}, {480, 140});
    LocLabel(done->gameObject(), "Label", kControls.checkedIn.caption, {0, 0}, {440, 120}, 42, Palette::kCream);
    done->gameObject()->SetActive(false);
    si->checkedIn = done->gameObject()->ref();

    // The hint floats up from the middle of the calendar and fades.
    qm::Image* hint = Img(panel, "Text", "ui/round", {0, 0}, {600, 110}, Palette::kInk);
    LocLabel(hint->gameObject(), "Label", "sign_hint", {0, 0}, {560, 96}, 42, Palette::kCream);
    hint->gameObject()->SetActive(false);
    si->text = hint->gameObject()->ref();

    // The seventh day's gift: the item's picture over the panel.
    if (qm::GameObject* gift = mm->signGet.get()) {
        qm::Image* pic = Img(gift, "Bg", "panel/item_0", {0, 40}, {300, 300});
        si->bg = pic->ref<qm::Image>();
        LocLabel(gift, "Stored", "gift_stored", {0, -250}, {640, 90}, 44, Palette::kWoodDark);
    }
}

}  // namespace SceneBuilder
