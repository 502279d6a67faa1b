#pragma once
// One family of the stock record (the small items on the shelves or the big ones on the floor) as
// six parallel lists, so shelf and floor code can be written once.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/GameData.h"

struct StockFamily {
    std::vector<int32_t>& objects;  // catalogue index
    std::vector<int32_t>& type;
    std::vector<int32_t>& price;   // current value, cents
    std::vector<int32_t>& income;  // cents paid
    std::vector<bool>& repaired;
    std::vector<bool>& closed;  // repair offer closed

    static StockFamily Of(GameData& d, bool big) {
        if (big) return {d.bigObjects, d.bigType, d.bigPrice, d.bigIncome, d.isBigRepair, d.isBig};
        return {d.smallObjects, d.smallType, d.smallPrice, d.smallIncome, d.isSmallRepair, d.isSmall};
    }

    size_t Count() const { return objects.size(); }
    // Every list holds entry k (a loaded record always has equal lengths; this keeps a damaged one safe).
    bool Has(int32_t k) const {
        if (k < 0) return false;
        size_t n = std::min({objects.size(), type.size(), price.size(), income.size(), repaired.size(), closed.size()});
        return static_cast<size_t>(k) < n;
    }
    // A new item enters at the end: not repaired, its repair offer not closed.
    void Append(int32_t object, int32_t typeNumber, int32_t value, int32_t paid) {
        objects.push_back(object);
        type.push_back(typeNumber);
        price.push_back(value);
        income.push_back(paid);
        repaired.push_back(false);
        closed.push_back(false);
    }
    // Puts an entry back at stock index k (at the end when k lies past it); later items move down one.
    void Insert(int32_t k, int32_t object, int32_t typeNumber, int32_t value, int32_t paid, bool isRepaired,
                bool isClosed) {
        auto at = [k](auto& v, auto x) {
            const size_t i = k < 0 ? v.size() : std::min(static_cast<size_t>(k), v.size());
            v.insert(v.begin() + static_cast<std::ptrdiff_t>(i), x);
        };
        at(objects, object);
        at(type, typeNumber);
        at(price, value);
        at(income, paid);
        at(repaired, isRepaired);
        at(closed, isClosed);
    }
    // Removes entry k from all six lists; later items move up one place.
    void Erase(int32_t k) {
        if (!Has(k)) return;
        auto at = [k](auto& v) { v.erase(v.begin() + k); };
        at(objects);
        at(type);
        at(price);
        at(income);
        at(repaired);
        at(closed);
    }
};
