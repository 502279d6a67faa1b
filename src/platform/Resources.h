#pragma once
// Built-in resources by path ("money/100"): templates the scene registers and game code copies later.
// Each world keeps its own.
#include <map>
#include <string>

#include "platform/GameObject.h"

namespace qm {

class Resources {
public:
    // Registers (or replaces) the template under path; it reads as missing once the template is gone.
    void Add(const std::string& path, GameObject* original);
    // The template under path, or null.
    GameObject* Find(const std::string& path);

private:
    std::map<std::string, Ref<GameObject>> table_;
};

}  // namespace qm
