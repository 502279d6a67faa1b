#pragma once
// The small notice that tells the player progress cannot be saved right now, and why. It shows while
// the store's commits (or the stock file's replacement after them) fail and goes once one succeeds.
#include <string>

#include "platform/GameObject.h"
#include "platform/StorageFault.h"
#include "platform/Text.h"

class SaveNotice : public qm::ComponentOf<SaveNotice> {
public:
    qm::Ref<qm::GameObject> notice;  // the pill, hidden while saving works
    qm::Ref<qm::Text> text;
    qm::Ref<qm::GameObject> dot;  // leads the text: on the left, on the right in Arabic

    void Awake() override;
    void Update() override;

    // The notice's text for a cause in a language (0 Chinese, 1 English, 2 Arabic); empty for None.
    std::string TextFor(qm::StorageFault fault, int language) const;

private:
    qm::StorageFault shown_ = qm::StorageFault::None;
    int language_ = -1;
};
