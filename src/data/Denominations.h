#pragma once
// The ten denominations of the cash drawer, largest first: index, cents, drawer key.
#include <array>
#include <cstdint>
#include <string>

namespace Denominations {

inline constexpr int kCount = 10;
inline constexpr std::array<int32_t, kCount> kCents = {10000, 5000, 1000, 500, 100, 50, 25, 10, 5, 1};
inline const std::array<std::string, kCount> kKeys = {"10000", "5000", "1000", "500", "100",
                                                      "50",    "25",   "10",   "5",   "1"};
inline constexpr int kBanknotes = 5;  // indices 0-4 are banknotes, 5-9 coins

// A drawer key gives its index; any other text leaves `index` as it was (returns false).
inline bool IndexOf(const std::string& key, int& index) {
    for (int i = 0; i < kCount; ++i)
        if (kKeys[static_cast<size_t>(i)] == key) {
            index = i;
            return true;
        }
    return false;
}
inline bool IsBanknote(int index) { return index >= 0 && index < kBanknotes; }

}  // namespace Denominations
