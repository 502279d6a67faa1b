#include "warehouse/SlotFill.h"

#include <charconv>

#include "data/DataManager.h"
#include "data/Save.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "shell/ControllerKit.h"
#include "warehouse/Bg.h"
#include "data/StockFamily.h"

namespace SlotFill {

namespace {
constexpr size_t kCopySuffix = 7;  // "(Clone)"

Bg* RoomOf(qm::GameObject& group) {
    qm::GameObject* room = group.transform().parent();
    return room ? room->GetComponent<Bg>() : nullptr;
}
}  // namespace

std::optional<int32_t> ParseNumber(const std::string& text) {
    int32_t v = 0;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, v);
    if (text.empty() || r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return v;
}

std::optional<int32_t> ArticleIndex(const std::string& name) {
    if (name.size() <= kCopySuffix) return std::nullopt;
    return ParseNumber(name.substr(0, name.size() - kCopySuffix));
}

void Fill(qm::GameObject& group, int considered, bool big, qm::Ref<qm::GameObject>& article, int32_t& nameNum) {
    DataManager* dm = DataManager::Instance;
    if (ControllerKit::Lacks({{"DataManager", dm}, {"Save", Save::Instance}})) return;
    StockFamily stock = StockFamily::Of(Save::Instance->gameData, big);
    Bg* room = RoomOf(group);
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
        qm::Vec3 at = slot->transform().position() + tmpl->transform().localPosition();
        qm::GameObject* copy = world.Instantiate(tmpl, slot, at, {0, 0, 0});
        article = copy->ref();
        if (room) room->obj.push_back(copy->ref());
        if (stock.repaired[static_cast<size_t>(nameNum)] && static_cast<size_t>(item) < dm->newArticle.size())
            if (auto* sr = copy->GetComponent<qm::SpriteRenderer>())
                sr->sprite = dm->newArticle[static_cast<size_t>(item)];
    }
}

void Clear(qm::GameObject& group) {
    qm::World& world = group.world();
    for (auto& slot : group.transform().children())
        if (slot->transform().childCount() > 1) world.Destroy(slot->transform().GetChild(1));
    if (Bg* room = RoomOf(group)) room->obj.clear();
}

}  // namespace SlotFill
