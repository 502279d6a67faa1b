#pragma once
// The warehouse stock and the item deck, saved and loaded as a whole.
// The six lists of a family are parallel: entry k of each is stock item k.
#include <cstdint>
#include <string>
#include <vector>

struct GameData {
    std::vector<int32_t> smallObjects;  // catalogue index
    std::vector<int32_t> smallType;
    std::vector<int32_t> smallPrice;   // current value, cents
    std::vector<int32_t> smallIncome;  // cents paid, 0 for a gift
    std::vector<bool> isSmallRepair;
    std::vector<bool> isSmall;  // repair offer closed
    std::vector<int32_t> bigObjects;
    std::vector<int32_t> bigType;
    std::vector<int32_t> bigPrice;
    std::vector<int32_t> bigIncome;
    std::vector<bool> isBigRepair;
    std::vector<bool> isBig;
    std::vector<int32_t> testArray;  // the item deck: catalogue indices still to draw

    // Indices and type numbers outside these ranges would index past the catalogue.
    static constexpr int32_t kCatalogueSize = 49;
    static constexpr int32_t kTypeCount = 8;

    bool operator==(const GameData&) const = default;

    // One compact object, the thirteen members in declaration order.
    std::string ToJson() const;
    // What a merge could not take over: one line per family or deck left as it was.
    struct MergeReport {
        std::vector<std::string> rejected;  // the part kept as it was, and why
        std::vector<std::string> filled;    // lists absent from the text and derived instead
    };

    // Overwrites the members present in text and keeps the others. Families and the deck are taken
    // over one by one: a family whose object list is present but some other list absent keeps
    // its items, the absent list kept as it was when it still matches in length, else derived
    // (type from the catalogue, value from its valuation, paid 0, flags false); a family or deck
    // with a member of the wrong type or range, or lists of different lengths, stays as it was
    // and is named in report->rejected. Returns false, with the record untouched and *err saying
    // why, only when the text is not a JSON object at all. bigPrices picks the valuation set of
    // the later game.
    bool MergeJson(const std::string& text, std::string* err, MergeReport* report = nullptr, bool bigPrices = false);
};
