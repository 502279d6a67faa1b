#pragma once
// What the shelf and floor groups share: filling their slots from one stock family and emptying them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/GameObject.h"

class DataManager;
class MainManager;
class Save;
class WarehouseBtn;
struct GameData;

namespace SlotFill {

// What a shelf or floor group works with. The room template's groups are handed it once the scene is
// built, and every room is a copy of it, so its groups have it too.
struct Group {
    MainManager& main;
    WarehouseBtn& storage;
    DataManager& data;
    Save& save;
};

// Slot number from a slot's name, or nothing for a name that is not a whole decimal number.
std::optional<int32_t> ParseNumber(const std::string& text);
// Catalogue index from an article's name (the number before the 7-character copy suffix).
std::optional<int32_t> ArticleIndex(const std::string& name);

// Places an article in each of the first `considered` slots of `group` that is empty and whose
// stock index exists in the family. `article` and `nameNum` are the group's fields of the same name;
// the articles are copies of the catalogue's templates in `data`, the family is taken from `record`.
void Fill(qm::GameObject& group, int considered, bool big, qm::Ref<qm::GameObject>& article, int32_t& nameNum,
          const DataManager& data, GameData& record);
// Destroys the article of every slot of `group` and forgets the room's articles.
void Clear(qm::GameObject& group);

// The article a slot holds (its second child, unless it is going), or null.
qm::GameObject* ArticleOf(qm::GameObject& slot);
// Hides the group with its articles: the slots read as empty to the player and to every tap until
// Show shows the group again. The lit frame is the caller's to hide; the room's list of articles is
// brought up to date by Relist.
void Hide(qm::GameObject& group);
void Show(qm::GameObject& group);
// After stock entry k of the family left: each hidden article behind its slot moves one slot down,
// into the slot that a new copy would take and placed as that copy would be. `groups` are the
// family's groups in room order.
void CloseGap(const std::vector<qm::GameObject*>& groups, bool big, int32_t k, const DataManager& data,
              GameData& record);
// Lists each room's articles again as the groups place them: the shelf groups' slots in order,
// then the floor groups'.
void Relist(const std::vector<qm::GameObject*>& shelves, const std::vector<qm::GameObject*>& floors);

}  // namespace SlotFill
