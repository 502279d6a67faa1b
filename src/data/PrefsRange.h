#pragma once
// Reading a stored integer that must lie in a range: a value outside it (a damaged or hand-edited
// store) reads as the nearest valid one, and the first sighting of each such value is logged.
#include <cstdint>
#include <string>

namespace Prefs {

int32_t GetInRange(const std::string& key, int32_t def, int32_t lo, int32_t hi);
// A stored on/off switch: 0 or 1, read with default 1.
inline bool GetSwitch(const std::string& key) { return GetInRange(key, 1, 0, 1) == 1; }

}  // namespace Prefs
