#include "data/PrefsRange.h"

#include <set>
#include <utility>

#include "data/Prefs.h"
#include "platform/Log.h"

namespace Prefs {

int32_t GetInRange(const std::string& key, int32_t def, int32_t lo, int32_t hi) {
    const int32_t v = GetInt(key, def);
    if (v >= lo && v <= hi) return v;
    const int32_t near = v < lo ? lo : hi;
    // Values are read at every use; one line per bad value is enough to find it.
    static std::set<std::pair<std::string, int32_t>> logged;
    if (logged.emplace(key, v).second)
        qm::Log::Warn("stored \"" + key + "\" = " + std::to_string(v) + " is outside " + std::to_string(lo) + "…" +
                      std::to_string(hi) + "; read as " + std::to_string(near));
    return near;
}

}  // namespace Prefs
