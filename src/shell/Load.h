#pragma once
// The loading screen: the bar measures 4 seconds, then the game scene loads.
#include "platform/GameObject.h"
#include "platform/Image.h"

class Load : public qm::ComponentOf<Load> {
public:
    qm::Ref<qm::Image> progress;
    qm::Ref<qm::GameObject> scroll;
    void Start() override;
};
