/*
 * Turns the stock record into compact JSON text and merges such text back into a record. MergeJson
 * first tries CompactSource, a strict reader for the shape ToJson writes, and falls back to the
 * JSON library for other text. Both sources offer the same Ints and Bools, so MergeAll and
 * MergeFamily work on either. A family's six lists are taken over together or not at all, the deck
 * is judged separately, and what was refused or filled in goes to the MergeReport.
 */
#include "data/GameData.h"

#include "data/CatalogueTables.h"
#include "data/StockFamily.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>
#include <utility>

namespace {

using Json = nlohmann::ordered_json;

// Returns false in every case, so a caller can store the reason and leave in one statement; err
// may be null.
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
        // The library keeps non-negative integers as unsigned. They are compared before the cast,
        // because 18446744073709551615 would become -1 as int64_t. This branch does not look at
        // lo, so lo must not be above 0, and hi must not be negative.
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
    // Assigned only after the last element has passed, so a failed read leaves out as it was.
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
// These names must match those in ToJson and in CompactSource's table; a name that differs would
// count as an absent member and not as an error.
const FamilyMembers kFamilies[] = {
    {"small", "smallObjects", "smallType", "smallPrice", "smallIncome", "isSmallRepair", "isSmall", false},
    {"big", "bigObjects", "bigType", "bigPrice", "bigIncome", "isBigRepair", "isBig", true},
};

// The members of the parsed text, read as lists of a range (false and *why when they are not).
struct JsonSource {
    // Only a reference, so the parsed document has to outlive the source.
    const Json& j;
    bool Ints(const char* name, int32_t lo, int32_t hi, std::vector<int32_t>& out, bool& present,
              std::string* why) const {
        auto it = j.find(name);
        present = it != j.end();
        // An absent member is a success with present false and out untouched; the caller decides
        // what to do about it.
        return !present || ReadInts(*it, name, lo, hi, out, why);
    }
    bool Bools(const char* name, std::vector<bool>& out, bool& present, std::string* why) const {
        auto it = j.find(name);
        present = it != j.end();
        return !present || ReadBools(*it, name, out, why);
    }
};

// Takes one family over from the text, or leaves it and says why.
template <class Source>
bool MergeFamily(const Source& src, const FamilyMembers& m, GameData& into, GameData::MergeReport& report,
                 bool bigPrices) {
    // kept stands for the lists of the record itself, f for a scratch copy that starts with the
    // same contents. A member absent from the text therefore keeps its old list, and a refusal
    // further down leaves the record unchanged.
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
        return src.Ints(name, lo, hi, out, present, &why);
    };
    auto bools = [&](const char* name, std::vector<bool>& out, bool& present) {
        return src.Bools(name, out, present, &why);
    };
    bool hasObjects, hasType, hasPrice, hasIncome, hasRepaired, hasClosed;
    // Reading stops at the first member that fails, so why names that one and the later has...
    // flags stay unset. They may be used only after the return below.
    const bool read = ints(m.objects, 0, GameData::kCatalogueSize - 1, f.objects, hasObjects) &&
                      ints(m.type, 0, GameData::kTypeCount - 1, f.type, hasType) &&
                      // A value or a price paid below zero is no figure an item can have.
                      ints(m.price, 0, kMax, f.price, hasPrice) && ints(m.income, 0, kMax, f.income, hasIncome) &&
                      bools(m.repaired, f.repaired, hasRepaired) && bools(m.closed, f.closed, hasClosed);
    if (!read) {
        report.rejected.push_back("the " + std::string(m.family) + " items: " + why);
        return false;
    }

    const size_t n = f.objects.size();
    // Suppose the text holds just smallObjects with 3 items while the record had 2. The type then
    // comes from the catalogue, the price from the valuation table, the income becomes 0 and both
    // flags false, and each derived list is named in report.filled. A list that is present is not
    // touched, even if its length is wrong; the check below refuses it.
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
        // Indexing by o relies on the range check made when the objects were read.
        derive(hasPrice, f.price, m.price, [&](int32_t o) { return valuation[static_cast<size_t>(o)]; });
        derive(hasIncome, f.income, m.income, [](int32_t) { return int32_t{0}; });
        derive(hasRepaired, f.repaired, m.repaired, [](int32_t) { return false; });
        derive(hasClosed, f.closed, m.closed, [](int32_t) { return false; });
    }
    const std::pair<const char*, size_t> sizes[] = {{m.objects, f.objects.size()},   {m.type, f.type.size()},
                                                    {m.price, f.price.size()},       {m.income, f.income.size()},
                                                    {m.repaired, f.repaired.size()}, {m.closed, f.closed.size()}};
    // With 3 objects and 2 types the family is refused, and the message gives all six lengths. If
    // the text has no objects, its other lists are measured against the items already in the
    // record.
    for (const auto& [name, size] : sizes) {
        if (size == n) continue;
        std::string lengths;
        for (const auto& [nm, sz] : sizes) lengths += std::string(" ") + nm + " " + std::to_string(sz);
        report.rejected.push_back("the " + std::string(m.family) + " items: the lists differ in length:" + lengths);
        return false;
    }
    // From here on nothing can be refused, so the six lists change together and stay parallel.
    kept.objects = std::move(f.objects);
    kept.type = std::move(f.type);
    kept.price = std::move(f.price);
    kept.income = std::move(f.income);
    kept.repaired = std::move(f.repaired);
    kept.closed = std::move(f.closed);
    return true;
}

// The text as ToJson writes it (no spaces, only the record's own members, each at most once, every
// value in range) read without building a document; anything else is left to the full parser.
class CompactSource {
public:
    // The whole text is parsed here, and Ints and Bools may be used only if ok() is true, since a
    // failed parse can leave half-filled lists. The text is not copied and must stay alive during
    // the parse.
    explicit CompactSource(std::string_view text) : t_(text) { ok_ = Parse(); }
    bool ok() const { return ok_; }
    // The range arguments are ignored because Parse has already applied those in members_. The two
    // must agree, or the same value would be judged differently by the two readers.
    bool Ints(const char* name, int32_t, int32_t, std::vector<int32_t>& out, bool& present, std::string*) const {
        const Member* m = Find(name);
        present = m && m->present;
        if (present) out = m->ints;
        return true;
    }
    bool Bools(const char* name, std::vector<bool>& out, bool& present, std::string*) const {
        const Member* m = Find(name);
        present = m && m->present;
        if (present) out = m->flags;
        return true;
    }

private:
    struct Member {
        const char* name;
        bool flag;  // a list of true and false
        int32_t lo, hi;
        bool present = false;
        std::vector<int32_t> ints;
        std::vector<bool> flags;
    };
    static constexpr int32_t kLast = GameData::kCatalogueSize - 1, kLastType = GameData::kTypeCount - 1;
    // A member that ToJson writes but this table lacks would send every such text to the full
    // parser.
    Member members_[13] = {
        {"smallObjects", false, 0, kLast}, {"smallType", false, 0, kLastType}, {"smallPrice", false, 0, kMax},
        {"smallIncome", false, 0, kMax},   {"isSmallRepair", true, 0, 0},      {"isSmall", true, 0, 0},
        {"bigObjects", false, 0, kLast},   {"bigType", false, 0, kLastType},   {"bigPrice", false, 0, kMax},
        {"bigIncome", false, 0, kMax},     {"isBigRepair", true, 0, 0},        {"isBig", true, 0, 0},
        {"testArray", false, 0, kLast},
    };
    std::string_view t_;
    size_t p_ = 0;
    bool ok_ = false;

    const Member* Find(std::string_view name) const {
        for (const Member& m : members_)
            if (name == m.name) return &m;
        return nullptr;
    }
    bool Eat(char c) {
        if (p_ >= t_.size() || t_[p_] != c) return false;
        ++p_;
        return true;
    }
    // Moves on only after a full match, so List can try "false" at the same place after "true" has
    // failed. p_ never passes the end of the text, which substr requires.
    bool Word(std::string_view w) {
        if (t_.substr(p_, w.size()) != w) return false;
        p_ += w.size();
        return true;
    }
    // Takes at most ten digits, enough for 2147483647 and far from overflowing n. An eleventh
    // digit, a leading zero as in 007, a fraction or an exponent ends the fast path, and the full
    // parser then judges the value.
    bool Int(const Member& m, int32_t& v) {
        const bool minus = Eat('-');
        const size_t start = p_;
        int64_t n = 0;
        while (p_ < t_.size() && t_[p_] >= '0' && t_[p_] <= '9' && p_ - start < 10) n = n * 10 + (t_[p_++] - '0');
        const size_t digits = p_ - start;
        if (digits == 0 || (digits > 1 && t_[start] == '0')) return false;
        if (p_ < t_.size() && ((t_[p_] >= '0' && t_[p_] <= '9') || t_[p_] == '.' || t_[p_] == 'e' || t_[p_] == 'E'))
            return false;
        if (minus) n = -n;
        if (n < m.lo || n > m.hi) return false;
        v = static_cast<int32_t>(n);
        return true;
    }
    bool List(Member& m) {
        if (!Eat('[')) return false;
        // An empty list is complete here. In the loop each comma must be followed by a value, so
        // "[1,]" fails.
        if (Eat(']')) return true;
        do {
            if (m.flag) {
                if (Word("true"))
                    m.flags.push_back(true);
                else if (Word("false"))
                    m.flags.push_back(false);
                else
                    return false;
            } else {
                int32_t v = 0;
                if (!Int(m, v)) return false;
                m.ints.push_back(v);
            }
        } while (Eat(','));
        return Eat(']');
    }
    bool Parse() {
        if (!Eat('{')) return false;
        if (Eat('}')) return p_ == t_.size();
        do {
            if (!Eat('"')) return false;
            const size_t end = t_.find('"', p_);
            if (end == std::string_view::npos) return false;
            const Member* found = Find(t_.substr(p_, end - p_));
            // An unknown name or a second use of one is left to the full parser. A name with an
            // escape in it also ends here, as it matches no entry.
            if (!found || found->present) return false;
            // Find gives a const pointer; its offset in the table leads to the entry that can be
            // written.
            Member& m = members_[found - members_];
            p_ = end + 1;
            if (!Eat(':')) return false;
            m.present = true;
            if (!List(m)) return false;
        } while (Eat(','));
        // Text after the closing brace, even a line break, makes the parse fail.
        return Eat('}') && p_ == t_.size();
    }
};

template <class Source>
void MergeAll(const Source& src, GameData& into, GameData::MergeReport& r, bool bigPrices) {
    // The result is not needed: a refused family is already in the report and must not keep the
    // other family or the deck from being read.
    for (const FamilyMembers& m : kFamilies) MergeFamily(src, m, into, r, bigPrices);
    bool present = false;
    std::string why;
    std::vector<int32_t> deck;
    if (!src.Ints("testArray", 0, GameData::kCatalogueSize - 1, deck, present, &why))
        r.rejected.push_back("the deck: " + why);
    else if (present)
        into.testArray = std::move(deck);
}

template <class List>
void PutList(std::string& out, const char* name, const List& list) {
    out += '"';
    out += name;
    out += "\":[";
    // Room for the longest text of every value and its comma, written in place and cut to length:
    // a save after each sale writes every list of a big stock.
    constexpr size_t kWidest = std::is_same_v<List, std::vector<bool>> ? 6 : 12;  // "false," / "-2147483648,"
    const size_t start = out.size();
    // The extra character is for the closing bracket. For 7 and 12 this makes 25 characters of
    // room; "7,12]" uses 5 and the resize at the end cuts off the rest.
    out.resize(start + list.size() * kWidest + 1);
    char* p = out.data() + start;
    char* const end = out.data() + out.size();
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) *p++ = ',';
        if constexpr (std::is_same_v<List, std::vector<bool>>) {
            if (list[i]) {
                std::memcpy(p, "true", 4);
                p += 4;
            } else {
                std::memcpy(p, "false", 5);
                p += 5;
            }
        } else {
            // The room reserved above fits every int32_t, so the conversion cannot run out of
            // space and its error code is not looked at.
            p = std::to_chars(p, end, list[i]).ptr;
        }
    }
    *p++ = ']';
    out.resize(static_cast<size_t>(p - out.data()));
}

}  // namespace

// The text must stay free of spaces, or CompactSource refuses it and each load goes through the
// full parser.
std::string GameData::ToJson() const {
    // As the JSON library writes the object with these members in declaration order, compact.
    std::string out;
    const size_t n = smallObjects.size() + bigObjects.size();
    // An item takes up to 60 characters: four numbers of 12 and two flags of 6, commas included.
    // Names, quotes, colons, brackets, braces and the commas between members come to 200, within
    // the 256.
    out.reserve(256 + n * 60 + testArray.size() * 12);  // as PutList asks, so it never grows
    out += '{';
    PutList(out, "smallObjects", smallObjects);
    out += ',';
    PutList(out, "smallType", smallType);
    out += ',';
    PutList(out, "smallPrice", smallPrice);
    out += ',';
    PutList(out, "smallIncome", smallIncome);
    out += ',';
    PutList(out, "isSmallRepair", isSmallRepair);
    out += ',';
    PutList(out, "isSmall", isSmall);
    out += ',';
    PutList(out, "bigObjects", bigObjects);
    out += ',';
    PutList(out, "bigType", bigType);
    out += ',';
    PutList(out, "bigPrice", bigPrice);
    out += ',';
    PutList(out, "bigIncome", bigIncome);
    out += ',';
    PutList(out, "isBigRepair", isBigRepair);
    out += ',';
    PutList(out, "isBig", isBig);
    out += ',';
    PutList(out, "testArray", testArray);
    out += '}';
    return out;
}

// False means that the text is no JSON object, and only then is err set. A refused family or deck
// still returns true, so a caller who needs to know must pass a report. bigPrices selects the
// valuation table for prices that have to be filled in.
bool GameData::MergeJson(const std::string& text, std::string* err, MergeReport* report, bool bigPrices) {
    MergeReport local;
    MergeReport& r = report ? *report : local;
    // What the game wrote itself reads without a document; the full parser explains everything else.
    if (const CompactSource compact(text); compact.ok()) {
        MergeAll(compact, *this, r, bigPrices);
        return true;
    }
    // Without exceptions, bad text gives a discarded value, which the next line tests.
    const Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return Fail(err, "the stock text is not valid JSON");
    if (!j.is_object()) return Fail(err, "the stock text is not a JSON object");

    MergeAll(JsonSource{j}, *this, r, bigPrices);
    return true;
}
