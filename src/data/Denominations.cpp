/*
 * Checks the denomination table at compile time and provides the string-based lookups over it. The
 * asserts stop the build if an edit to the table breaks what index-based code counts on.
 */
#include "data/Denominations.h"

namespace Denominations {

namespace {
constexpr int32_t StartingDrawer() {
    int32_t sum = 0;
    // Cents: 3000 + 1000 + 500 in banknotes, then 100 from each of the five coin kinds, 5000 in
    // all.
    for (const Denomination& d : kTable) sum += d.cents * d.startCount;
    return sum;
}
static_assert(StartingDrawer() == 5000, "a new drawer holds as much as the starting balance");
static_assert(IndexOfCents(1) == kCount - 1, "the last piece is a cent, so every amount can be laid out");
constexpr bool BanknotesFirst() {
    // kBanknotes counts only the leading run of banknotes, so one placed after a coin would be
    // missed by it and is caught here.
    for (int i = kBanknotes; i < kCount; ++i)
        if (IsBanknote(i)) return false;
    return true;
}
static_assert(BanknotesFirst(), "banknotes first, then coins: index ranges rely on it");
}  // namespace

std::array<std::string, kCount> KeyArray() {
    std::array<std::string, kCount> a;
    for (int i = 0; i < kCount; ++i) a[static_cast<size_t>(i)] = std::string(At(i).key);
    return a;
}

const std::string& Key(int index) {
    // Static, so the returned reference stays valid for a bad index too.
    static const std::string none;
    return Valid(index) ? kKeys[static_cast<size_t>(index)] : none;
}

bool IndexOf(std::string_view key, int& index) {
    for (int i = 0; i < kCount; ++i)
        if (At(i).key == key) {
            index = i;
            return true;
        }
    return false;
}

}  // namespace Denominations
