#pragma once
#include <vector>

#include "platform/GameObject.h"

// A warehouse room: the articles placed in it.
class Bg : public qm::ComponentOf<Bg> {
public:
    std::vector<qm::Ref<qm::GameObject>> obj;
    void Awake() override;
};
