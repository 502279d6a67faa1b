#pragma once
#include <string>

#include "platform/GameObject.h"

// A piece handed out onto the counter: a tap takes it back into its compartment.
class Reset : public qm::ComponentOf<Reset> {
public:
    qm::Vec3 oldPos;
    std::string moneyName;
    int32_t index = 0;
    void OnMouseDown() override;
};
