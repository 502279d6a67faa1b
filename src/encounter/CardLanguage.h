#pragma once
// Rewrites what the item card composes (the item's name, type and condition, the sale button's
// amount, a buyer's match count) when the language changes while the card is open, so that none of
// it stays in the language before beside labels in the new one.
#include <cstdint>

#include "platform/GameObject.h"

class CardLanguage : public qm::ComponentOf<CardLanguage> {
public:
    void Update() override;

private:
    int language_ = -1;
    uint64_t seenFrame_ = 0;  // the frame of the last step, to tell a card shown again from one kept open
};
