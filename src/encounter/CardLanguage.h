#pragma once
// Rewrites what the item card composes (the item's name, type and condition, the sale button's
// amount, a buyer's match count) when the language changes while the card is open, so that none of
// it stays in the language before beside labels in the new one.
#include <cstdint>
#include <optional>

#include "platform/GameObject.h"
#include "shell/Crew.h"

class CardLanguage : public qm::ComponentOf<CardLanguage> {
public:
    struct Uses {
        DataManager& data;
        MainManager& main;
        MainBtn& counter;
        WarehouseBtn& storage;
        Localization& language;
    };
    void Join(const Crew& crew) {
        uses_.emplace(Uses{crew.data, crew.main, crew.counter, crew.storage, crew.language});
    }
    void Update() override;

private:
    std::optional<Uses> uses_;
    int language_ = -1;
    uint64_t seenFrame_ = 0;  // the frame of the last step, to tell a card shown again from one kept open
};
