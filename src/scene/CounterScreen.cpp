#include "data/DataManager.h"
#include "home/HomeBtn.h"
#include "scene/Layout.h"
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
// Compartment centres (local to the counter strip): banknotes in the upper row, coins below, and
// under them the band where the money panel sits, above the buyer's mat.
constexpr float kNoteRowY = -4.05f, kCoinRowY = -6.85f;
constexpr Vec2 kNoteCompartment{1.95f, 2.7f}, kCoinCompartment{1.95f, 2.4f};
Vec3 CompartmentPos(int i) {
    if (Denominations::IsBanknote(i)) return {-4.2f + 2.1f * static_cast<float>(i), kNoteRowY, 0};
    return {-4.2f + 2.1f * static_cast<float>(i - Denominations::kBanknotes), kCoinRowY, 0};
}
}  // namespace

void BuildCounterScreen(const GameRoots& r) {
    MainManager* mm = r.controllers->GetComponentInChildren<MainManager>(true);
    HomeBtn* hb = r.controllers->GetComponentInChildren<HomeBtn>(true);
    (void)hb;
    qm::GameObject* m = r.main;
    const float half = Layout::Counter::kStripHalfHeight;

    // The shop behind the counter, the counter board and the drawer below it.
    WorldSprite(m, "BackWall", "art/backwall", {0, half / 2, 0}, {11.2f, half}, -20);
    WorldSprite(m, "Shelves", "art/shop_shelves", {0, 6.2f, 0}, {10.4f, 6.0f}, -18);
    WorldSprite(m, "Window", "art/shop_window", {3.2f, 10.6f, 0}, {3.6f, 3.0f}, -17);
    WorldSprite(m, "CounterBoard", "art/counter", {0, -0.8f, 0}, {11.2f, 2.2f}, 5);
    WorldSprite(m, "DrawerBody", "art/drawer", {0, -half / 2 - 1.0f, 0}, {11.2f, half - 2.0f}, -5);
    WorldSprite(m, "CashBand", "art/cash_band", {0, -11.62f, 0}, {10.7f, 2.3f}, -4);

    // The ten compartments, named by their drawer keys.
    const auto& keys = DataManager::DrawerKeys();
    for (int i = 0; i < Denominations::kCount; ++i) {
        const std::string& key = keys[static_cast<size_t>(i)];
        Vec3 pos = CompartmentPos(i);
        bool note = Denominations::IsBanknote(i);
        Vec2 size = note ? kNoteCompartment : kCoinCompartment;
        auto* slot = WorldSprite(m, key, "drawer/slot", pos, size, -3);
        auto* col = slot->gameObject()->AddComponent<qm::Collider2D>();
        col->SetSize(size);
        // The value at the top, always; the stack in the middle; the count badge at the foot.
        const float top = size.y / 2, foot = -size.y / 2;
        qm::GameObject* face = Node(slot->gameObject(), "Face", {0, top - 0.32f, 0});
        WorldSprite(face, "Plate", "ui/round", {}, {1.5f, 0.5f}, 0, Palette::kCream);
        WorldLabel(face, "Value", MoneyLook::Of(i).face, {0, 0.01f, 0}, {150, 50}, 40, Palette::kInk)->bold = true;
        const Vec3 middle{0, (top - 0.6f + foot + 0.5f) / 2, 0};
        const Vec2 stackSize = note ? Vec2{1.05f, 1.6f} : Vec2{1.35f, 1.35f};
        auto* stack = WorldSprite(slot->gameObject(), "Stack", MoneyLook::PieceSprite(i) + (note ? "_stack" : "_pile"),
                                  middle, stackSize, -2);
        auto* outline = WorldSprite(slot->gameObject(), "Target", std::string("drawer/empty_") + key, middle,
                                    note ? Vec2{0.95f, 1.5f} : stackSize, -1);
        auto* glow = WorldSprite(slot->gameObject(), "Glow", "drawer/glow", {0, 0, 0}, size + Vec2{0.2f, 0.2f}, -1,
                                 Palette::kGold);
        glow->gameObject()->SetActive(false);
        qm::GameObject* plate = Node(slot->gameObject(), "Tag", {0.45f, foot + 0.3f, 0});
        WorldSprite(plate, "Plate", "ui/round", {}, {0.9f, 0.42f}, 0, Palette::kWoodDark);
        WorldLabel(plate, "Times", "×", {-0.27f, 0.01f, 0}, {40, 40}, 30, Palette::kCreamDark);
        qm::Text* count = WorldLabel(plate, key, "0", {0.22f, 0, 0}, {70, 40}, 32, Palette::kCream);
        count->align = qm::Text::Align::Left;
        mm->tagText.push_back(count->ref<qm::Text>());
        mm->moneySprite.push_back(stack->gameObject()->ref());
        mm->target.push_back(outline->ref<qm::SpriteRenderer>());
        mm->tags.push_back(plate->ref());
        mm->glow.push_back(glow->gameObject()->ref());
    }

    // The amount line on the counter. The money panel shows the amounts with their own captions, so
    // the line itself stays unseen.
    qm::Text* num = WorldLabel(m, "Num", "", {2.6f, -0.55f, 0}, {300, 70}, 54, Palette::kCream);
    qm::Text* total = WorldLabel(m, "Total", "", {2.6f, -1.2f, 0}, {300, 50}, 34, Palette::kCreamDark);
    for (qm::Text* t : {num, total}) t->color.a = 0;
    mm->num = num->ref<qm::Text>();
    mm->total = total->ref<qm::Text>();

    // The day strip near the top of the shop view.
    qm::GameObject* day = Node(m, "DayStrip", {-0.8f, 12.5f, 0});  // below the balance bar, clear of the sign-in button
    WorldSprite(day, "Back", "ui/round", {}, {7.6f, 1.2f}, 10, Palette::kWoodDark);
    mm->dayNum = WorldLabel(day, "DayNum", "", {-2.7f, 0, 0}, {200, 80}, 44, Palette::kCream)->ref<qm::Text>();
    for (int i = 0; i < 5; ++i) {
        qm::GameObject* cell = Node(day, "Cell" + std::to_string(i), {-1.0f + 1.1f * static_cast<float>(i), 0, 0});
        cell->transform().SetLocalScale({0.01f, 0.01f, 1});
        auto* img = cell->AddComponent<qm::Image>();
        img->worldSpace = true;
        img->sortingOrder = 11;
        img->raycastTarget = false;
        img->sprite = Sprite("day/later");
        img->size = {80, 80};
        mm->dayImg.push_back(img->ref<qm::Image>());
        qm::Text* t = WorldLabel(day, "DayText" + std::to_string(i), "", cell->transform().localPosition(), {80, 80},
                                 30, Palette::kCream);
        mm->dayText.push_back(t->ref<qm::Text>());
    }
    day->SetActive(false);
    mm->day = day->ref();

    // The hand-over zone on the counter top.
    qm::GameObject* zone = Node(m, "Cashier", {-1.65f, -0.6f, 0});
    zone->tag = "Cashier";
    auto* box = zone->AddComponent<qm::Collider2D>();
    box->SetSize({3.9f, 1.8f});
    mm->box = box->ref<qm::Collider2D>();
}

}  // namespace SceneBuilder
