#pragma once
// A hand-over that takes every value, up to four pieces of one, from a drawer that holds them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/Prefs.h"

namespace EveryValue {

// Drawer key and pieces handed out, largest first.
inline const std::vector<std::pair<std::string, int>> kOut = {{"10000", 1}, {"5000", 1}, {"1000", 3}, {"500", 2},
                                                              {"100", 4},   {"50", 1},   {"25", 3},   {"10", 2},
                                                              {"5", 2},     {"1", 4}};

// Fills the drawer with two pieces more of each than are handed out; returns the amount that leaves
// one cent owed once all of them are.
inline int32_t FillDrawer() {
    int32_t owed = 1;
    for (const auto& [key, n] : kOut) {
        owed += std::stoi(key) * n;
        Prefs::SetInt(key, n + 2);
    }
    return owed;
}

}  // namespace EveryValue
