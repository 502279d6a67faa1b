// The cash: money templates, the drawer's hand-out behaviour, the hand-over pieces.
#include "cash/CashKit.h"
#include "cash/Drag.h"
#include "cash/Money.h"
#include "cash/MoneyMove.h"
#include "cash/PieceLayout.h"
#include "cash/TakeMoney.h"
#include "cash/WrongMark.h"
#include "data/DataManager.h"
#include "encounter/MainBtn.h"
#include "platform/LocalizationPackage.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "scene/MoneyLook.h"
#include "scene/Palette.h"
#include "scene/SceneBuilder.h"
#include "scene/UiKit.h"
#include "shell/MainManager.h"

namespace SceneBuilder {

using namespace UiKit;
using qm::Vec2;
using qm::Vec3;

namespace {

constexpr Vec2 kFrameMargin{0.16f, 0.16f};

// The call-off control, in pixels under the counter's world canvas: beside the buyer's mat, in view
// while the drawer is up on every screen shape.
constexpr Vec2 kCallOffPos{-380, -1170};
constexpr Vec2 kCallOffSize{270, 130};

// One piece of money outside the scene: picture, trigger collider sized to it, zone test; its first
// child is the highlight frame shown while it is held, its second the value it carries.
qm::GameObject* PieceTemplate(qm::World& w, int i, const std::string& key) {
    qm::GameObject* t = w.CreateTemplate(key);
    Vec2 size = MoneyLook::PieceSize(i);
    auto* sr = t->AddComponent<qm::SpriteRenderer>();
    sr->sprite = Sprite(MoneyLook::PieceSprite(i));
    sr->size = size;
    sr->sortingOrder = 21;
    auto* col = t->AddComponent<qm::Collider2D>();
    col->SetSize(size);
    // Found by a press anywhere around it, shared with its neighbours by nearness.
    col->SetTouchSize({PieceLayout::kTouch, PieceLayout::kTouch});
    t->AddComponent<Drag>();
    auto* frame = WorldSprite(t, "Frame", "drawer/glow", {}, size + kFrameMargin, 19, Palette::kGold);
    frame->gameObject()->SetActive(false);
    const Vec2 at = MoneyLook::FaceCentre(i);
    const Vec2 box = Denominations::IsBanknote(i) ? MoneyLook::kNoteBand : size * 100.0f;
    qm::Text* face =
        WorldLabel(t, "Value", MoneyLook::Of(i).face, {at.x, at.y, 0}, box, MoneyLook::FaceSize(i), Palette::kInk);
    face->bold = true;
    face->wrap = false;
    face->sortingOrder = sr->sortingOrder;
    return t;
}

// A short note on a dark plate that reads and fades like the cross (WrongMark); `centre` is the
// plate's centre from the note's origin.
void BuildNote(qm::World& w, const std::string& name, const char* key, const char* path, Vec2 size, Vec3 centre) {
    qm::GameObject* note = w.CreateTemplate(name);
    WorldSprite(note, "Plate", "ui/round", centre, size, 60, Palette::kInk);
    qm::Text* t = WorldLabel(note, "Label", "", centre, {size.x * 100 - 30, size.y * 100 - 14}, 44, Palette::kCream);
    t->sortingOrder = 61;
    t->bold = true;
    t->gameObject()->AddComponent<qm::LocalizedText>()->key = key;
    note->AddComponent<WrongMark>();
    w.resources().Add(path, note);
}

// The note beside the cross of a piece worth more than is owed: its origin is the cross's centre,
// its plate lies to the right of the cross.
constexpr Vec2 kNoteSize{3.9f, 0.84f};
constexpr float kNoteGap = 0.55f;

void BuildNotes(qm::World& w) {
    BuildNote(w, "PayExactly", "pay_exactly", CashKit::kPayExactlyNote, kNoteSize, {kNoteGap + kNoteSize.x / 2, 0, 0});
    // Over a piece on the mat: centred on the origin, wide enough for the longest language.
    constexpr Vec2 kMatNoteSize{6.4f, 0.84f};
    BuildNote(w, "TakeTopFirst", "take_top_first", CashKit::kTakeTopNote, kMatNoteSize, {});
    BuildNote(w, "TakeSmallerFirst", "take_smaller_first", CashKit::kTakeSmallerNote, kMatNoteSize, {});
}

}  // namespace

void BuildCashContent(const GameRoots& r) {
    qm::World& w = r.controllers->world();
    MainManager* mm = r.controllers->GetComponentInChildren<MainManager>(true);
    Money* money = r.controllers->GetComponentInChildren<Money>(true);
    MainBtn* mb = r.controllers->GetComponentInChildren<MainBtn>(true);
    const auto& keys = DataManager::DrawerKeys();

    money->moneyBackpack = Node(r.main, "MoneyBackpack")->ref();

    money->moneyTemplate.clear();
    for (int i = 0; i < Denominations::kCount; ++i) {
        const std::string& key = keys[static_cast<size_t>(i)];
        // The buyer's cash: banknotes tagged "Money", coins untagged.
        qm::GameObject* cash = PieceTemplate(w, i, key);
        if (Denominations::IsBanknote(i)) cash->tag = "Money";
        cash->AddComponent<MoneyMove>();
        money->moneyTemplate.push_back(cash->ref());

        // What the player hands out: the same piece.
        w.resources().Add("money/" + key, PieceTemplate(w, i, key));
    }

    // Each compartment hands out its own pieces.
    for (auto& t : mm->target)
        if (qm::SpriteRenderer* sr = t.get())
            if (qm::GameObject* compartment = sr->gameObject()->transform().parent())
                compartment->AddComponent<TakeMoney>();

    // The hand-over zone takes money only while money is owed.
    if (auto* box = mm->box.get()) box->enabled = false;

    // The red cross of a refused move.
    qm::GameObject* wrong = w.CreateTemplate("Wrong");
    auto* cross = wrong->AddComponent<qm::SpriteRenderer>();
    cross->sprite = Sprite("icon/close");
    cross->size = {0.9f, 0.9f};
    cross->color = Palette::kRed;
    cross->sortingOrder = 60;
    wrong->AddComponent<WrongMark>();
    mm->wrong = wrong->ref();
    BuildNotes(w);

    // The way out of a hand-over the drawer cannot cover.
    constexpr Control kCallOff{"CallOff", "call_off", "", Palette::kRed, "MainBtn.CallOff"};
    qm::Button* callOff = Btn(r.worldCanvasMain, kCallOff, "ui/round", kCallOffPos, kCallOffSize);
    auto* img = callOff->gameObject()->GetComponent<qm::Image>();
    img->worldSpace = true;
    img->sortingOrder = 60;
    qm::Text* label = LocLabel(callOff->gameObject(), "Label", kCallOff.caption, {0, 0}, kCallOffSize - Vec2{20, 12},
                               40, Palette::kCream);
    label->worldSpace = true;
    label->sortingOrder = 61;
    label->bold = true;
    callOff->gameObject()->SetActive(false);
    mb->callOff = callOff->gameObject()->ref();
}

}  // namespace SceneBuilder
