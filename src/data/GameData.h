#pragma once
// The warehouse stock and the item deck, saved and loaded as a whole.
// The six lists of a family are parallel: entry k of each is stock item k.
#include <cstdint>
#include <string>
#include <vector>

struct GameData {
    std::vector<int32_t> smallObjects;  // catalogue index
    std::vector<int32_t> smallType;
    std::vector<int32_t> smallPrice;    // current value, cents
    std::vector<int32_t> smallIncome;   // cents paid, 0 for a gift
    std::vector<bool> isSmallRepair;
    std::vector<bool> isSmall;          // repair offer closed
    std::vector<int32_t> bigObjects;
    std::vector<int32_t> bigType;
    std::vector<int32_t> bigPrice;
    std::vector<int32_t> bigIncome;
    std::vector<bool> isBigRepair;
    std::vector<bool> isBig;
    std::vector<int32_t> testArray;     // the item deck: catalogue indices still to draw

    // Indices and type numbers outside these ranges would index past the catalogue.
    static constexpr int32_t kCatalogueSize = 49;
    static constexpr int32_t kTypeCount = 8;

    bool operator==(const GameData&) const = default;

    // One compact object, the thirteen members in declaration order.
    std::string ToJson() const;
    // Overwrites the members present in text and keeps the others. On any error
    // (bad JSON, a member of the wrong type or range, families whose lists
    // would differ in length) the record is left as it was and *err says why.
    bool MergeJson(const std::string& text, std::string* err);
};
