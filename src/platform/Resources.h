#pragma once
// Built-in resources by path ("money/100"): templates the scene registers and game code copies later.
#include <string>

#include "platform/GameObject.h"

namespace qm {

class Resources {
public:
    // Registers (or replaces) the template under path; it reads as missing once the template is gone.
    static void Add(const std::string& path, GameObject* original);
    // The template under path, or null.
    static GameObject* Find(const std::string& path);
};

}  // namespace qm
