#pragma once
// Lays a panel's row out right to left while the language is Arabic: the direct children swap
// sides (x becomes -x), and swap back when the language changes again. Children named in `keep`
// (a close button, a header) stay where they are.
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"

class MirrorInArabic : public qm::ComponentOf<MirrorInArabic> {
public:
    std::vector<std::string> keep;
    float axis = 0;  // the children swap sides about this x
    // When set, the children of these objects swap sides instead of this object's own: objects
    // that are hidden until needed, mirrored before they are first shown.
    std::vector<qm::Ref<qm::GameObject>> groups;
    void OnEnable() override { Update(); }
    void Update() override;

private:
    bool mirrored_ = false;
};
