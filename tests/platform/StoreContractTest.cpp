// The key-value contract, run against both stores; the SQLite store must also
// give the same answers after a commit and a reopen.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>

#include "PersistTempDir.h"
#include "platform/MemoryStore.h"
#include "platform/SqliteStore.h"

namespace {

using qm::KeyValueStore;
using Value = KeyValueStore::Value;

// One step of a case. Only SetInt uses i and only SetString uses s; Commit ignores the key as
// well.
struct Op {
    enum Kind { SetInt, SetString, Delete, Commit } kind;
    std::string key;
    int32_t i = 0;
    std::string s;
};

// These short builders let a case read as a list of steps, with the unused fields left at 0 or
// empty.
Op I(std::string k, int32_t v) { return {Op::SetInt, std::move(k), v, {}}; }
Op S(std::string k, std::string v) { return {Op::SetString, std::move(k), 0, std::move(v)}; }
Op D(std::string k) { return {Op::Delete, std::move(k), 0, {}}; }
Op C() { return {Op::Commit, {}, 0, {}}; }

struct Case {
    const char* name;
    std::vector<Op> ops;
    // Being a map, it lists its keys in sorted order, which ExpectContent relies on when it
    // compares them with Keys().
    std::map<std::string, Value> expect;  // the whole content afterwards
};

// The explicit length keeps the zero byte; without it the string would end at "a".
const std::string kNul("a\0b", 3);

// A C() in the middle of a case matters: later steps then act on a row already saved rather than
// on a pending change. In "DeleteThenSet", signNum is saved as 3, deleted and set to 0, and must
// end as a stored 0, not as a missing key. "Delete" also removes a key that never existed, which
// must do no harm.
std::vector<Case> Cases() {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    return {
        {"Empty", {}, {}},
        {"IntsAndStrings",
         {I("Coin", 5000), S("signData", "2024/1/1 0:00:00"), I("Level", 0)},
         {{"Coin", 5000}, {"Level", 0}, {"signData", std::string("2024/1/1 0:00:00")}}},
        {"Overwrite", {I("Coin", 1), I("Coin", 2), C(), I("Coin", 3)}, {{"Coin", 3}}},
        {"KindChanges", {I("x", 7), S("x", "seven"), S("y", "y"), I("y", 8)}, {{"x", std::string("seven")}, {"y", 8}}},
        {"Delete", {I("Dib", 30), I("Total", 40), C(), D("Dib"), D("Total"), D("never")}, {}},
        {"DeleteThenSet", {I("signNum", 3), C(), D("signNum"), I("signNum", 0)}, {{"signNum", 0}}},
        {"SetThenDeleteUncommitted", {I("a", 1), D("a"), S("b", "x"), D("b")}, {}},
        {"ExtremeInts", {I("min", kMin), I("max", kMax), I("zero", 0)}, {{"max", kMax}, {"min", kMin}, {"zero", 0}}},
        {"OddStrings",
         {S("empty", ""), S("nul", kNul), S("utf8", "读档成功 التعويض"), S("", "blank key")},
         {{"", std::string("blank key")},
          {"empty", std::string()},
          {"nul", kNul},
          {"utf8", std::string("读档成功 التعويض")}}},
        {"CaseSensitive", {I("coin", 1), I("Coin", 2)}, {{"Coin", 2}, {"coin", 1}}},
    };
}

void Apply(KeyValueStore& store, const std::vector<Op>& ops) {
    for (const Op& op : ops) {
        switch (op.kind) {
            case Op::SetInt: store.SetInt(op.key, op.i); break;
            case Op::SetString: store.SetString(op.key, op.s); break;
            case Op::Delete: store.DeleteKey(op.key); break;
            case Op::Commit: store.Commit(); break;
        }
    }
}

// Checks the whole content, not just the expected keys, so a leftover key fails the comparison of
// key lists. The order is by bytes: "Coin" comes before "coin".
void ExpectContent(const KeyValueStore& store, const std::map<std::string, Value>& expect) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : expect) keys.push_back(k);
    EXPECT_EQ(store.Keys(), keys);  // sorted, and nothing else stored
    for (const auto& [k, v] : expect) {
        SCOPED_TRACE("key \"" + k + "\"");
        EXPECT_TRUE(store.HasKey(k));
        EXPECT_EQ(store.Get(k), std::optional<Value>(v));
        if (const int32_t* i = std::get_if<int32_t>(&v)) {
            // Neither -99 nor "def" is a value in the cases, so getting one back shows that the
            // default was used.
            EXPECT_EQ(store.GetInt(k, -99), *i);
            EXPECT_EQ(store.GetString(k, "def"), "def");  // other kind reads as the default
        } else {
            EXPECT_EQ(store.GetString(k, "def"), std::get<std::string>(v));
            EXPECT_EQ(store.GetInt(k, -99), -99);
        }
    }
    // "Dib" and "never" are keys that the "Delete" case removes, so this also catches a deleted
    // key that still answers.
    for (const char* absent : {"Voice", "never", "Dib"}) {
        if (expect.count(absent)) continue;
        EXPECT_FALSE(store.HasKey(absent));
        EXPECT_EQ(store.Get(absent), std::nullopt);
        EXPECT_EQ(store.GetInt(absent), 0);
        EXPECT_EQ(store.GetInt(absent, 1), 1);
        EXPECT_EQ(store.GetString(absent), "");
    }
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Empty on purpose: it only carries the Case, and each test below runs once for every case.
class StoreContract : public testing::TestWithParam<Case> {};

TEST_P(StoreContract, MemoryStore) {
    qm::MemoryStore store;
    Apply(store, GetParam().ops);
    ExpectContent(store, GetParam().expect);
}

// The first check comes before the final commit, so pending changes must already be readable. The
// scope then closes the store, and the reopened one has to give the same answers from the file
// alone.
TEST_P(StoreContract, SqliteStoreBeforeAndAfterReopen) {
    PersistTempDir dir;
    std::string err;
    {
        auto store = qm::SqliteStore::Open(dir.Path(), &err);
        ASSERT_TRUE(store) << err;
        Apply(*store, GetParam().ops);
        ExpectContent(*store, GetParam().expect);
        store->Commit();
        EXPECT_FALSE(store->HasPendingChanges());
    }
    auto reopened = qm::SqliteStore::Open(dir.Path(), &err);
    ASSERT_TRUE(reopened) << err;
    ExpectContent(*reopened, GetParam().expect);
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Ops, StoreContract, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
