#include "data/GameData.h"

#include "data/CatalogueTables.h"
#include "data/StockFamily.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace {

using Json = nlohmann::ordered_json;

bool Fail(std::string* err, const std::string& why) {
    if (err) *err = why;
    return false;
}

// lo/hi bound the values a member may hold.
bool ReadInts(const Json& j, const char* name, int32_t lo, int32_t hi, std::vector<int32_t>& out, std::string* err) {
    if (!j.is_array()) return Fail(err, std::string("member ") + name + " is not a list");
    std::vector<int32_t> values;
    values.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        const std::string where = std::string(name) + "[" + std::to_string(i) + "]";
        if (!e.is_number_integer()) return Fail(err, where + " is not an integer");
        bool inRange;
        int64_t v = 0;
        if (e.is_number_unsigned()) {
            const uint64_t u = e.get<uint64_t>();
            inRange = u <= static_cast<uint64_t>(hi);
            v = inRange ? static_cast<int64_t>(u) : 0;
        } else {
            v = e.get<int64_t>();
            inRange = v >= lo && v <= hi;
        }
        if (!inRange)
            return Fail(err,
                        where + " = " + e.dump() + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
        values.push_back(static_cast<int32_t>(v));
    }
    out = std::move(values);
    return true;
}

bool ReadBools(const Json& j, const char* name, std::vector<bool>& out, std::string* err) {
    if (!j.is_array()) return Fail(err, std::string("member ") + name + " is not a list");
    std::vector<bool> values;
    values.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_boolean())
            return Fail(err, std::string(name) + "[" + std::to_string(i) + "] is not true or false");
        values.push_back(j[i].get<bool>());
    }
    out = std::move(values);
    return true;
}

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// One family's six parallel lists, by member name.
struct FamilyMembers {
    const char* family;
    const char* objects;
    const char* type;
    const char* price;
    const char* income;
    const char* repaired;
    const char* closed;
    bool big;
};
const FamilyMembers kFamilies[] = {
    {"small", "smallObjects", "smallType", "smallPrice", "smallIncome", "isSmallRepair", "isSmall", false},
    {"big", "bigObjects", "bigType", "bigPrice", "bigIncome", "isBigRepair", "isBig", true},
};

// Takes one family over from the text, or leaves it and says why.
bool MergeFamily(const Json& j, const FamilyMembers& m, GameData& into, GameData::MergeReport& report, bool bigPrices) {
    StockFamily kept = StockFamily::Of(into, m.big);
    GameData scratch;
    StockFamily f = StockFamily::Of(scratch, m.big);
    f.objects = kept.objects;
    f.type = kept.type;
    f.price = kept.price;
    f.income = kept.income;
    f.repaired = kept.repaired;
    f.closed = kept.closed;

    std::string why;
    auto ints = [&](const char* name, int32_t lo, int32_t hi, std::vector<int32_t>& out, bool& present) {
        auto it = j.find(name);
        present = it != j.end();
        return !present || ReadInts(*it, name, lo, hi, out, &why);
    };
    auto bools = [&](const char* name, std::vector<bool>& out, bool& present) {
        auto it = j.find(name);
        present = it != j.end();
        return !present || ReadBools(*it, name, out, &why);
    };
    bool hasObjects, hasType, hasPrice, hasIncome, hasRepaired, hasClosed;
    const bool read = ints(m.objects, 0, GameData::kCatalogueSize - 1, f.objects, hasObjects) &&
                      ints(m.type, 0, GameData::kTypeCount - 1, f.type, hasType) &&
                      ints(m.price, kMin, kMax, f.price, hasPrice) && ints(m.income, kMin, kMax, f.income, hasIncome) &&
                      bools(m.repaired, f.repaired, hasRepaired) && bools(m.closed, f.closed, hasClosed);
    if (!read) {
        report.rejected.push_back("the " + std::string(m.family) + " items: " + why);
        return false;
    }

    const size_t n = f.objects.size();
    if (hasObjects) {
        // An absent list that no longer matches the items is derived the way a new item gets it.
        auto derive = [&](bool present, auto& list, const char* name, auto make) {
            if (present || list.size() == n) return;
            list.clear();
            for (size_t k = 0; k < n; ++k) list.push_back(make(f.objects[k]));
            report.filled.push_back(name);
        };
        const auto& valuation = bigPrices ? Catalogue::kBigValuation : Catalogue::kValuation;
        derive(hasType, f.type, m.type, [](int32_t o) { return static_cast<int32_t>(Catalogue::TypeOfItem(o)); });
        derive(hasPrice, f.price, m.price, [&](int32_t o) { return valuation[static_cast<size_t>(o)]; });
        derive(hasIncome, f.income, m.income, [](int32_t) { return int32_t{0}; });
        derive(hasRepaired, f.repaired, m.repaired, [](int32_t) { return false; });
        derive(hasClosed, f.closed, m.closed, [](int32_t) { return false; });
    }
    const std::pair<const char*, size_t> sizes[] = {{m.objects, f.objects.size()},   {m.type, f.type.size()},
                                                    {m.price, f.price.size()},       {m.income, f.income.size()},
                                                    {m.repaired, f.repaired.size()}, {m.closed, f.closed.size()}};
    for (const auto& [name, size] : sizes) {
        if (size == n) continue;
        std::string lengths;
        for (const auto& [nm, sz] : sizes) lengths += std::string(" ") + nm + " " + std::to_string(sz);
        report.rejected.push_back("the " + std::string(m.family) + " items: the lists differ in length:" + lengths);
        return false;
    }
    kept.objects = std::move(f.objects);
    kept.type = std::move(f.type);
    kept.price = std::move(f.price);
    kept.income = std::move(f.income);
    kept.repaired = std::move(f.repaired);
    kept.closed = std::move(f.closed);
    return true;
}

}  // namespace

std::string GameData::ToJson() const {
    Json j = Json::object();
    // Built member by member so the order is the declaration order.
    j["smallObjects"] = smallObjects;
    j["smallType"] = smallType;
    j["smallPrice"] = smallPrice;
    j["smallIncome"] = smallIncome;
    j["isSmallRepair"] = isSmallRepair;
    j["isSmall"] = isSmall;
    j["bigObjects"] = bigObjects;
    j["bigType"] = bigType;
    j["bigPrice"] = bigPrice;
    j["bigIncome"] = bigIncome;
    j["isBigRepair"] = isBigRepair;
    j["isBig"] = isBig;
    j["testArray"] = testArray;
    return j.dump();
}

bool GameData::MergeJson(const std::string& text, std::string* err, MergeReport* report, bool bigPrices) {
    const Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return Fail(err, "the stock text is not valid JSON");
    if (!j.is_object()) return Fail(err, "the stock text is not a JSON object");

    MergeReport local;
    MergeReport& r = report ? *report : local;
    for (const FamilyMembers& m : kFamilies) MergeFamily(j, m, *this, r, bigPrices);
    if (auto it = j.find("testArray"); it != j.end()) {
        std::string why;
        std::vector<int32_t> deck;
        if (ReadInts(*it, "testArray", 0, kCatalogueSize - 1, deck, &why))
            testArray = std::move(deck);
        else
            r.rejected.push_back("the deck: " + why);
    }
    return true;
}
