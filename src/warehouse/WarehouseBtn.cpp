/*
 * Runs the storage screen: builds its row of rooms, spreads the saved stock over their shelf and
 * floor groups, and refreshes them when the stock changes. BuildAndShow makes the rooms, wakes
 * them so that their groups enrol in MainManager, and only then places articles. Later changes go
 * through UpdateW, which rebuilds everything, or RefreshAfterSale, which moves the remaining
 * articles down. Both clear or hide first and finish in a delayed call, since destroyed articles
 * still occupy their slots until the frame ends. Awake also publishes the fields, operations and
 * tap targets by name in the world's registry.
 */
#include "warehouse/WarehouseBtn.h"

#include <algorithm>

#include "data/AmountText.h"
#include "data/Localization.h"
#include "data/Prefs.h"
#include "data/Save.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "shell/ControllerKit.h"
#include "shell/EncounterText.h"
#include "shell/Geometry.h"
#include "shell/MainManager.h"
#include "shell/Screens.h"
#include "warehouse/PutOnTheFloor.h"
#include "warehouse/PutOnTheShelf.h"
#include "warehouse/SlotFill.h"
#include "warehouse/SpriteDrag.h"

WarehouseBtn* WarehouseBtn::Instance = nullptr;

namespace {
using Geometry::kRoomWidth;
// Shared by the rebuild and the sale refresh, so the slots look empty for the same time after
// either.
constexpr double kRefreshDelay = 0.2;
constexpr int32_t kMaxWarehouseCount = WarehouseBtn::kMaxWarehouseCount;

// The root's x at which room k + 1 is in view (a plain 0 for the first, not -0).
float Stop(int k) { return 0.0f - kRoomWidth * static_cast<float>(k); }

}  // namespace

void WarehouseBtn::Awake() {
    Instance = this;
    RegisterFields();
    RegisterTargets();
    RegisterRepair();
    Shuffle(progress);
}

void WarehouseBtn::OnDestroy() {
    // Leaves the pointer alone if another instance has taken it over since.
    if (Instance == this) Instance = nullptr;
}

void WarehouseBtn::RegisterFields() {
    auto& r = gameObject()->world().registry();
    // Given with every entry, because the entries hold addresses of this object's fields or a bare
    // this.
    auto o = weak_from_this();
    const std::string k = "WarehouseBtn.";
    r.Add(k + "x", o, &x);
    for (auto [name, g] : {std::pair{"bg", &bg},
                           {"expansion", &expansion},
                           {"expansionWarehouse", &expansionWarehouse},
                           {"repair", &repair},
                           {"failure", &failure},
                           {"success", &success},
                           {"doubleSell", &doubleSell},
                           {"ad", &ad},
                           {"p", &this->p},
                           {"warehouseHome", &warehouseHome},
                           {"backHome", &backHome},
                           {"warehouseMain", &warehouseMain},
                           {"backMain", &backMain},
                           {"backWarehouse", &backWarehouse}})
        r.Add(k + name, o, g);
    for (auto [name, v] : {std::pair{"count", &count},
                           {"number", &number},
                           {"balance", &balance},
                           {"count1", &count1},
                           {"number1", &number1},
                           {"balance1", &balance1},
                           {"profit", &profit},
                           {"num", &num}})
        r.Add(k + name, o, v);
    r.Add(k + "img", o, &img);
    r.Add(k + "repairItem", o, &repairItem);
    r.Add(k + "obj", o, &obj);
    r.Add(k + "image", o, &image);
    r.Add(k + "num1", o, &num1);
    r.Add(k + "num2", o, &num2);
    r.Add(k + "isHalf", o, &isHalf);
    r.Add(k + "coinNum", o, &coinNum);
    r.AddOperation(k + "ExpansionOpen", o, [this] { ExpansionOpen(); });
    r.AddOperation(k + "ExpansionClose", o, [this] { ExpansionClose(); });
    r.AddOperation(k + "Expansion", o, [this] { Expansion(); });
    r.AddOperation(k + "SellOut", o, [this] { SellOut(); });
    r.AddOperation(k + "SellOutClose", o, [this] { SellOutClose(); });
    r.AddOperation(k + "Sell", o, [this] { Sell(); });
    // The edge arrows, wired while the row of rooms (and its pan) still sleeps; shown only with it.
    r.AddOperation(k + "PreviousRoom", o, [] {
        if (SpriteDrag::Instance) SpriteDrag::Instance->Previous();
    });
    r.AddOperation(k + "NextRoom", o, [] {
        if (SpriteDrag::Instance) SpriteDrag::Instance->Next();
    });
}

void WarehouseBtn::RegisterTargets() {
    auto& r = gameObject()->world().registry();
    auto o = weak_from_this();
    r.AddTarget("small", o, [this](const std::string& n) { return ArticleInSlot(false, n); });
    r.AddTarget("big", o, [this](const std::string& n) { return ArticleInSlot(true, n); });
    r.AddTarget("sign", o, [this](const std::string&) { return expansion.get(); });
}

// Finds the article by its slot number, counted from 1 across all rooms of one family. Each group
// is searched for a child of that name, so the result doesn't depend on the order in which the
// groups enrolled. Null for a malformed number, an empty slot or an article that is not active in
// the scene.
qm::GameObject* WarehouseBtn::ArticleInSlot(bool big, const std::string& number) const {
    MainManager& mm = uses_->main;
    auto n = SlotFill::ParseNumber(number);
    if (!n || *n < 1) return nullptr;
    // Written out again from the parsed value, so "007" finds the slot named "7".
    const std::string name = std::to_string(*n);
    auto look = [&](qm::GameObject* group) -> qm::GameObject* {
        if (!group) return nullptr;
        qm::GameObject* slot = group->transform().Find(name);
        qm::GameObject* article = slot ? SlotFill::ArticleOf(*slot) : nullptr;
        // One hidden while the storage refills is not there for the player.
        return article && article->activeInHierarchy() ? article : nullptr;
    };
    if (big) {
        for (auto& g : mm.release)
            if (auto* a = look(g ? g->gameObject() : nullptr)) return a;
    } else {
        for (auto& g : mm.put)
            if (auto* a = look(g ? g->gameObject() : nullptr)) return a;
    }
    return nullptr;
}

qm::GameObject* WarehouseBtn::Root() const { return uses_->screens.warehouse.get(); }

// Takes the price in cents. A language without its own wording yields nothing, so a caller has to
// handle the empty result.
std::optional<std::string> WarehouseBtn::QuickSellText(int32_t cents) const {
    std::string prefix;
    switch (uses_->language.languageIsChinese) {
        case Language::CN: prefix = "快速卖出 \r\n$"; break;
        case Language::EN: prefix = "QUICK SELL \r\n$"; break;
        case Language::AR: prefix = "بيع سريع \r\n$"; break;
        default: return std::nullopt;
    }
    return prefix + PlainDollar(cents);
}

void WarehouseBtn::PlayEffect(size_t i) const { EncounterText::SpawnEffect(uses_->screens, static_cast<int>(i)); }

int32_t WarehouseBtn::WarehouseCount() {
    const int32_t stored = Prefs::GetInt("WarehouseCount", 2);
    // The count includes the sign's place at the end of the row, so the minimum of 2 means one
    // real room. A stored value out of range is corrected for this call only and is not written
    // back.
    const int32_t rooms = std::clamp(stored, 2, kMaxWarehouseCount);
    if (rooms != stored)
        qm::Log::Warn("WarehouseCount " + std::to_string(stored) + " is out of range; using " + std::to_string(rooms));
    return rooms;
}

void WarehouseBtn::PutOnTheShelf() {
    MainManager& mm = uses_->main;
    count = static_cast<int32_t>(uses_->save.gameData.smallObjects.size());
    // With 8 slots to a room, 19 articles give number 2 and balance 3: rooms 1 and 2 are filled
    // and room 3 gets three. Exactly 16 give balance 0, so room 3 gets none. The groups read these
    // fields in Put, so they must be set before the loop.
    number = count / Geometry::kShelfSlots;
    balance = count % Geometry::kShelfSlots;
    // With less than a full room only the first room has anything to show.
    size_t groups = number == 0 ? std::min<size_t>(1, mm.put.size()) : mm.put.size();
    for (size_t i = 0; i < groups; ++i)
        if (auto* g = mm.put[i].get()) g->Put();
}

void WarehouseBtn::PutOnTheFloor() {
    MainManager& mm = uses_->main;
    count1 = static_cast<int32_t>(uses_->save.gameData.bigObjects.size());
    // Worked out like the shelf's split but from the big stock; the floor groups read number1 and
    // balance1 in their own Put.
    number1 = count1 / Geometry::kFloorSlots;
    balance1 = count1 % Geometry::kFloorSlots;
    size_t groups = number1 == 0 ? std::min<size_t>(1, mm.release.size()) : mm.release.size();
    for (size_t i = 0; i < groups; ++i)
        if (auto* g = mm.release[i].get()) g->Put();
}

// Rebuilds both families from the save, whatever changed in it. It costs a new copy of every
// article; RefreshAfterSale is the cheaper way when exactly one entry has left.
void WarehouseBtn::UpdateW() {
    MainManager& mm = uses_->main;
    mm.HideFrames();
    for (auto& g : mm.put)
        if (auto* s = g.get()) s->DestroyPut();
    for (auto& g : mm.release)
        if (auto* f = g.get()) f->DestroyPut();
    if (auto* card = mm.information.get()) card->SetActive(false);
    // The old articles go at the end of this frame; placing has to find the slots empty.
    gameObject()->world().Invoke(weak_from_this(), kRefreshDelay, [this] {
        PutOnTheShelf();
        PutOnTheFloor();
    });
}

// Here k is the sold entry's zero-based place in its family's list, as it was before the sale. The
// entry must be gone from the save by the time the delayed part runs, because CloseGap reads the
// list as already shortened.
void WarehouseBtn::RefreshAfterSale(bool big, int32_t k) {
    MainManager* mm = &uses_->main;
    // Only the sold article goes; the others are hidden for the same time a rebuild would leave the
    // slots empty, and then the ones behind it each move one slot down. As in a rebuild, only the lit
    // frame needs hiding.
    std::vector<qm::GameObject*> shelves, floors;
    // The sold slot's group: slot n sits in the room numbered (n - 1) / per + 1, child (n - 1) % per.
    const int per = big ? Geometry::kFloorSlots : Geometry::kShelfSlots;
    // For the small family, k = 9 gives room 2 and child 1, the slot named "10".
    const int32_t room = k / per + 1;
    qm::GameObject* soldGroup = nullptr;
    for (auto& g : mm->put)
        if (auto* s = g.get()) {
            shelves.push_back(s->gameObject());
            if (!big && s->index == room) soldGroup = s->gameObject();
        }
    for (auto& g : mm->release)
        if (auto* f = g.get()) {
            floors.push_back(f->gameObject());
            if (big && f->index == room) soldGroup = f->gameObject();
        }
    const std::string soldName = std::to_string(k + 1);
    qm::GameObject* soldSlot =
        soldGroup && soldGroup->transform().childCount() > k % per ? soldGroup->transform().GetChild(k % per) : nullptr;
    // The position is only a shortcut: the slot's name must agree before its article is taken.
    qm::GameObject* sold = soldSlot && soldSlot->name == soldName ? SlotFill::ArticleOf(*soldSlot) : nullptr;
    // The fallback searches by name and sees only active articles, so it has to run before the
    // groups are hidden below.
    if (!sold) sold = ArticleInSlot(big, soldName);
    if (sold) gameObject()->world().Destroy(sold);
    mm->HideFrames();
    for (const auto* list : {&shelves, &floors})
        for (qm::GameObject* g : *list) SlotFill::Hide(*g);
    if (auto* c = mm->information.get()) c->SetActive(false);
    // The group lists are gathered afresh inside the call, as the raw pointers collected above may
    // not outlive the delay.
    gameObject()->world().Invoke(weak_from_this(), kRefreshDelay, [this, big, k] {
        MainManager* m = &uses_->main;
        std::vector<qm::GameObject*> sh, fl;
        for (auto& g : m->put)
            if (auto* s = g.get()) sh.push_back(s->gameObject());
        for (auto& g : m->release)
            if (auto* f = g.get()) fl.push_back(f->gameObject());
        // Has to come before Show, since CloseGap moves only articles whose group is still hidden,
        // and before the refill, which would put new copies into the gap. After selling k = 1 of
        // four, the article in slot 3 moves to slot 2 and the one in slot 4 to slot 3, leaving
        // slot 4 empty.
        SlotFill::CloseGap(big ? fl : sh, big, k, uses_->data, uses_->save.gameData);
        for (const auto* list : {&sh, &fl})
            for (qm::GameObject* g : *list) SlotFill::Show(*g);
        // Counts as a refill sets them, and a copy for any slot still empty.
        PutOnTheShelf();
        PutOnTheFloor();
        // Comes last: articles may have crossed into another room and the refill appends its
        // copies at the end, so only now can each room's list be put in slot order.
        SlotFill::Relist(sh, fl);
    });
}

// Opens the storage, building the row on the first visit. Without a root object nothing is
// changed, so the screen that was showing stays.
void WarehouseBtn::BuildAndShow() {
    Screens& hb = uses_->screens;
    qm::GameObject* root = Root();
    if (ControllerKit::Lacks({{"HomeBtn.warehouse", root}})) return;
    // Rooms are built once per scene; afterwards only an expansion adds one.
    if (root->transform().childCount() < 2) {
        const int32_t rooms = WarehouseCount();
        // For a count of 3 this makes two rooms, at x 0 and one room width. The sign then stands
        // at two widths, and the stops are 0 and minus one and two widths.
        for (int32_t i = 0; i <= rooms - 2; ++i) {
            qm::GameObject* room = gameObject()->world().Instantiate(bg.get(), root);
            if (!room) break;
            // Overwritten on each pass, so it ends up referring to the last room built.
            expansionWarehouse = room->ref();
            room->transform().SetLocalPosition({kRoomWidth * static_cast<float>(i), 0, 0});
            // Stops are added in room order, so an index into posArray is also the room's place in
            // the row, which SpriteDrag counts on when it steps.
            hb.posArray.push_back(Stop(i));
        }
        if (auto* sign = expansion.get())
            sign->transform().SetLocalPosition({kRoomWidth * static_cast<float>(rooms - 1), 0, 0});
        // One stop more than there are rooms, so the row can also come to rest at the sign.
        hb.posArray.push_back(Stop(rooms - 1));
    }
    if (auto* m = hb.main.get()) m->SetActive(false);
    if (auto* h = hb.home.get()) h->SetActive(false);
    root->SetActive(true);
    // The new rooms wake now that they are shown: groups and slots register before anything is placed.
    gameObject()->world().FlushAwake();
    // On a later visit the filled slots are skipped, so only stock without an article yet gets a
    // new copy.
    PutOnTheShelf();
    PutOnTheFloor();
}
