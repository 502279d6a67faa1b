#include "warehouse/SlotFill.h"

#include <charconv>
#include <unordered_map>

#include "data/DataManager.h"
#include "data/GameData.h"
#include "data/StockFamily.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "warehouse/Bg.h"

namespace SlotFill {

namespace {
constexpr size_t kCopySuffix = 7;  // "(Clone)"

Bg* RoomOf(qm::GameObject& group) {
    qm::GameObject* room = group.transform().parent();
    return room ? room->GetComponent<Bg>() : nullptr;
}

// Where a copy of `tmpl` goes in `slot`, in world space.
qm::Vec3 PlaceIn(qm::GameObject& slot, const qm::GameObject& tmpl) {
    return slot.transform().position() + tmpl.transform().localPosition();
}
}  // namespace

std::optional<int32_t> ParseNumber(const std::string& text) {
    int32_t v = 0;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, v);
    // The parse must use up the whole text: "12" gives 12, while "12a" or a number too large for
    // 32 bits gives nothing.
    if (text.empty() || r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return v;
}

std::optional<int32_t> ArticleIndex(const std::string& name) {
    // Only the length of the suffix is checked: "17(Clone)" gives 17, and a name of seven
    // characters or fewer gives nothing.
    if (name.size() <= kCopySuffix) return std::nullopt;
    return ParseNumber(name.substr(0, name.size() - kCopySuffix));
}

void Fill(qm::GameObject& group, int considered, bool big, qm::Ref<qm::GameObject>& article, int32_t& nameNum,
          const DataManager& data, GameData& record) {
    const DataManager* dm = &data;
    StockFamily stock = StockFamily::Of(record, big);
    // The room is looked up only for a copy placed: most refills find every slot of a group filled.
    Bg* room = nullptr;
    bool roomKnown = false;
    qm::World& world = group.world();
    const int slots = group.transform().childCount();
    for (int i = 0; i < considered && i < slots; ++i) {
        qm::GameObject* slot = group.transform().GetChild(i);
        if (slot->transform().childCount() != 1) continue;  // holds an article already (or lost its frame)
        auto number = ParseNumber(slot->name);
        if (!number) continue;
        nameNum = *number - 1;
        if (!stock.Has(nameNum)) continue;
        const int32_t item = stock.objects[static_cast<size_t>(nameNum)];
        if (item < 0 || static_cast<size_t>(item) >= dm->oldArticle.size()) continue;
        qm::GameObject* tmpl = dm->oldArticle[static_cast<size_t>(item)].get();
        if (!tmpl) continue;
        qm::GameObject* copy = world.Instantiate(tmpl, slot, PlaceIn(*slot, *tmpl), {0, 0, 0});
        article = copy->ref();
        if (!roomKnown) {
            room = RoomOf(group);
            roomKnown = true;
        }
        if (room) room->obj.push_back(copy->ref());
        if (stock.repaired[static_cast<size_t>(nameNum)] && static_cast<size_t>(item) < dm->newArticle.size())
            if (auto* sr = copy->GetComponent<qm::SpriteRenderer>())
                sr->sprite = dm->newArticle[static_cast<size_t>(item)];
    }
}

void Clear(qm::GameObject& group) {
    qm::World& world = group.world();
    // The frame at child 0 stays, because Fill accepts only slots that have exactly one child.
    for (auto& slot : group.transform().children())
        if (slot->transform().childCount() > 1) world.Destroy(slot->transform().GetChild(1));
    if (Bg* room = RoomOf(group)) room->obj.clear();
}

qm::GameObject* ArticleOf(qm::GameObject& slot) {
    if (slot.transform().childCount() < 2) return nullptr;
    qm::GameObject* a = slot.transform().GetChild(1);
    return a->isDestroyed() ? nullptr : a;
}

namespace {
// The slots of a group that is not going, each with its article (or null), without asking every
// article about all its parents.
template <class F>
void EachSlot(qm::GameObject& group, F f) {
    if (group.isDestroyed()) return;
    for (auto& slot : group.transform().children()) {
        qm::GameObject* a = nullptr;
        if (!slot->destroyedItself() && slot->transform().childCount() >= 2) {
            a = slot->transform().GetChild(1);
            if (a->destroyedItself()) a = nullptr;
        }
        f(*slot, a);
    }
}
}  // namespace

void Hide(qm::GameObject& group) { group.SetActive(false); }

void Show(qm::GameObject& group) { group.SetActive(true); }

void CloseGap(const std::vector<qm::GameObject*>& groups, bool big, int32_t k, const DataManager& data,
              GameData& record) {
    const DataManager* dm = &data;
    StockFamily stock = StockFamily::Of(record, big);
    // Slots by number: slot n shows stock entry n - 1.
    std::vector<qm::GameObject*> slots;
    std::vector<qm::GameObject*> articles;
    for (qm::GameObject* g : groups)
        EachSlot(*g, [&](qm::GameObject& slot, qm::GameObject* a) {
            auto n = ParseNumber(slot.name);
            if (!n || *n < 1) return;
            const auto at = static_cast<size_t>(*n);
            if (slots.size() <= at) {
                slots.resize(at + 1, nullptr);
                articles.resize(at + 1, nullptr);
            }
            slots[at] = &slot;
            articles[at] = a;
        });
    for (size_t n = static_cast<size_t>(k) + 1; n + 1 < slots.size(); ++n) {
        qm::GameObject* to = slots[n];
        qm::GameObject* from = slots[n + 1];
        if (!to || !from || to->transform().childCount() != 1) continue;
        qm::GameObject* a = articles[n + 1];
        // Only an article hidden with its group for the sale moves; the entry it shows is now entry n - 1.
        if (!a || from->transform().parent()->activeSelf() || !stock.Has(static_cast<int32_t>(n) - 1)) continue;
        const int32_t item = stock.objects[n - 1];
        if (item < 0 || static_cast<size_t>(item) >= dm->oldArticle.size()) continue;
        const qm::GameObject* tmpl = dm->oldArticle[static_cast<size_t>(item)].get();
        if (!tmpl) continue;
        a->transform().SetParent(to, false);
        a->transform().SetPosition(PlaceIn(*to, *tmpl));
        a->transform().SetEulerAngles({0, 0, 0});
    }
}

void Relist(const std::vector<qm::GameObject*>& shelves, const std::vector<qm::GameObject*>& floors) {
    // Each room's list written over in place: an entry that already holds its article is left as it
    // is (compared by owner, without taking a reference), the rest replaced, the tail cut.
    std::unordered_map<Bg*, size_t> next;  // the room's next entry
    auto list = [&](qm::GameObject& group) {
        Bg* room = RoomOf(group);
        if (room) next.emplace(room, 0);
        return room;
    };
    for (const auto* groups : {&shelves, &floors})
        for (qm::GameObject* g : *groups)
            if (Bg* room = list(*g)) {
                size_t& at = next[room];
                EachSlot(*g, [&](qm::GameObject& slot, qm::GameObject* a) {
                    if (!a) return;
                    const std::shared_ptr<qm::GameObject>& held = slot.transform().children()[1];
                    auto& obj = room->obj;
                    if (at == obj.size())
                        obj.push_back(a->ref());
                    else if (obj[at].weak().owner_before(held) || held.owner_before(obj[at].weak()))
                        obj[at] = a->ref();
                    ++at;
                });
            }
    for (auto& [room, at] : next) room->obj.resize(at);
}

}  // namespace SlotFill
