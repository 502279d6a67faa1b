#pragma once
// What the item card shows: recorded when the card opens (a tapped article, a buyer's match or the
// purchase card) and read by everything the card offers (quick sale, repair, doubled sale). It is
// the card's own, apart from the guest's deal, so nothing a guest does while the card is open moves it.
#include <cstdint>

struct CardSelection {
    bool big = false;         // floor family (big items) or shelf family (small items)
    int32_t stockIndex = -1;  // position in that family's lists
    int32_t item = -1;        // its catalogue index

    bool Valid() const { return stockIndex >= 0; }
};
