#pragma once
#include <optional>

#include "platform/GameObject.h"
#include "shell/Crew.h"

class SpriteDrag;

enum class Specification : int32_t { Small = 0, Big = 1 };

// A warehouse article: a tap opens its item card. Presses and drags also pan the row, so the
// player can drag from anywhere in the room.
class Click : public qm::ComponentOf<Click> {
public:
    Specification specification = Specification::Small;
    int32_t index = 0;  // the item's type number

    // What a tap works with. The article templates are handed these once the scene is built, and
    // every article in a slot is a copy of one, so it has them too.
    struct Uses {
        DataManager& data;
        Encounter& encounter;
        MainManager& main;
        WarehouseBtn& storage;
        Save& save;
        SpriteDrag& pan;
    };
    void Join(const Crew& crew, SpriteDrag& pan) {
        uses_.emplace(Uses{crew.data, crew.encounter, crew.main, crew.storage, crew.save, pan});
    }
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    void ClickBtn();

private:
    std::optional<Uses> uses_;
    // Where the press went down (world x), and whether it landed on an interface element instead.
    float pressX_ = 0;
    bool pressed_ = false;
    bool pressOverUi_ = false;
};
