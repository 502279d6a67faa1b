#include "data/Needs.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace Needs {

bool Lacks(std::initializer_list<Need> needs, const char* file, int line, const char* function) {
    std::string missing;
    for (const Need& n : needs)
        if (!n.what) missing += (missing.empty() ? "" : ", ") + std::string(n.name);
    if (missing.empty()) return false;
    std::string path = file;
    if (const size_t src = path.rfind("src/"); src != std::string::npos) path = path.substr(src + 4);
    const std::string site = path + ":" + std::to_string(line);
    // Once per call site and game, so a frame step that keeps failing does not flood the log.
    if (qm::Engine::Get().loggedOnce.insert(site).second) {
        qm::Log::Error(std::string(function) + " (" + site + "): no " + missing);
    }
    return true;
}

}  // namespace Needs
