#include "data/GameData.h"

#include <limits>
#include <nlohmann/json.hpp>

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
            return Fail(err, where + " = " + e.dump() + " is outside " + std::to_string(lo) + ".." +
                                 std::to_string(hi));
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

struct IntMember {
    const char* name;
    std::vector<int32_t> GameData::*field;
    int32_t lo, hi;
};
struct BoolMember {
    const char* name;
    std::vector<bool> GameData::*field;
};

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

const IntMember kIntMembers[] = {
    {"smallObjects", &GameData::smallObjects, 0, GameData::kCatalogueSize - 1},
    {"smallType", &GameData::smallType, 0, GameData::kTypeCount - 1},
    {"smallPrice", &GameData::smallPrice, kMin, kMax},
    {"smallIncome", &GameData::smallIncome, kMin, kMax},
    {"bigObjects", &GameData::bigObjects, 0, GameData::kCatalogueSize - 1},
    {"bigType", &GameData::bigType, 0, GameData::kTypeCount - 1},
    {"bigPrice", &GameData::bigPrice, kMin, kMax},
    {"bigIncome", &GameData::bigIncome, kMin, kMax},
    {"testArray", &GameData::testArray, 0, GameData::kCatalogueSize - 1},
};
const BoolMember kBoolMembers[] = {
    {"isSmallRepair", &GameData::isSmallRepair},
    {"isSmall", &GameData::isSmall},
    {"isBigRepair", &GameData::isBigRepair},
    {"isBig", &GameData::isBig},
};

bool CheckFamily(const char* family, std::initializer_list<std::pair<const char*, size_t>> lists, std::string* err) {
    const size_t first = lists.begin()->second;
    for (const auto& [name, size] : lists) {
        if (size == first) continue;
        std::string why = std::string("the ") + family + " lists differ in length:";
        for (const auto& [n, s] : lists) why += std::string(" ") + n + " " + std::to_string(s);
        return Fail(err, why);
    }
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

bool GameData::MergeJson(const std::string& text, std::string* err) {
    const Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return Fail(err, "the stock text is not valid JSON");
    if (!j.is_object()) return Fail(err, "the stock text is not a JSON object");

    GameData merged = *this;
    for (const IntMember& m : kIntMembers) {
        auto it = j.find(m.name);
        if (it != j.end() && !ReadInts(*it, m.name, m.lo, m.hi, merged.*m.field, err)) return false;
    }
    for (const BoolMember& m : kBoolMembers) {
        auto it = j.find(m.name);
        if (it != j.end() && !ReadBools(*it, m.name, merged.*m.field, err)) return false;
    }
    const GameData& g = merged;
    if (!CheckFamily("small",
                     {{"smallObjects", g.smallObjects.size()},
                      {"smallType", g.smallType.size()},
                      {"smallPrice", g.smallPrice.size()},
                      {"smallIncome", g.smallIncome.size()},
                      {"isSmallRepair", g.isSmallRepair.size()},
                      {"isSmall", g.isSmall.size()}},
                     err) ||
        !CheckFamily("big",
                     {{"bigObjects", g.bigObjects.size()},
                      {"bigType", g.bigType.size()},
                      {"bigPrice", g.bigPrice.size()},
                      {"bigIncome", g.bigIncome.size()},
                      {"isBigRepair", g.isBigRepair.size()},
                      {"isBig", g.isBig.size()}},
                     err))
        return false;
    *this = std::move(merged);
    return true;
}
