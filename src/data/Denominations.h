#pragma once
// The ten denominations of the cash drawer, largest first. The index is what every compartment,
// template, list and counter is chosen by; every list of keys or values in the game is filled from
// this one table.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Denominations {

enum class Kind { Banknote, Coin };

struct Denomination {
    int32_t cents;
    std::string_view key;  // the drawer key: the value in decimal, as persisted
    Kind kind;
    // Which hand-over counter of MainManager (and which list of Money) takes the piece:
    // 0 banknote, 1-5 specie1 ... specie5.
    int pile;
    int32_t startCount;  // pieces in the drawer of a new game (5000 cents in all, as the starting "Coin")
};

inline constexpr int kCount = 10;
inline constexpr int kPiles = 6;  // banknote, specie1 ... specie5

inline constexpr std::array<Denomination, kCount> kTable = {{
    {10000, "10000", Kind::Banknote, 0, 0},
    {5000, "5000", Kind::Banknote, 0, 0},
    {1000, "1000", Kind::Banknote, 0, 3},
    {500, "500", Kind::Banknote, 0, 2},
    {100, "100", Kind::Banknote, 0, 5},
    {50, "50", Kind::Coin, 1, 2},
    {25, "25", Kind::Coin, 2, 4},
    {10, "10", Kind::Coin, 3, 10},
    {5, "5", Kind::Coin, 4, 20},
    {1, "1", Kind::Coin, 5, 100},
}};

constexpr bool Valid(int index) { return index >= 0 && index < kCount; }
constexpr const Denomination& At(int index) { return kTable[static_cast<size_t>(index)]; }
constexpr bool IsBanknote(int index) { return Valid(index) && At(index).kind == Kind::Banknote; }
// Cents of a denomination; 0 for an index that names none.
constexpr int32_t Cents(int index) { return Valid(index) ? At(index).cents : 0; }

// The index of a value in cents, or -1.
constexpr int IndexOfCents(int32_t cents) {
    for (int i = 0; i < kCount; ++i)
        if (At(i).cents == cents) return i;
    return -1;
}

// A drawer key gives its index; any other text leaves `index` as it was (returns false).
bool IndexOf(std::string_view key, int& index);

// The table's columns as arrays, for the lists that hold them.
constexpr std::array<int32_t, kCount> CentsArray() {
    std::array<int32_t, kCount> a{};
    for (int i = 0; i < kCount; ++i) a[static_cast<size_t>(i)] = At(i).cents;
    return a;
}
std::array<std::string, kCount> KeyArray();

inline constexpr std::array<int32_t, kCount> kCents = CentsArray();
inline const std::array<std::string, kCount> kKeys = KeyArray();
// Banknotes come first: indices below this are banknotes, the rest coins.
inline constexpr int kBanknotes = [] {
    int n = 0;
    while (n < kCount && At(n).kind == Kind::Banknote) ++n;
    return n;
}();

// The drawer key of a denomination; empty for an index that names none.
const std::string& Key(int index);

}  // namespace Denominations
