#pragma once
#include "platform/GameObject.h"

namespace qm {

class Camera : public ComponentOf<Camera> {
public:
    float orthographicSize = 9.6f;  // half of the visible height, world units
    Color background{0.16f, 0.12f, 0.10f, 1};
    // The last camera to wake becomes its world's camera (World::camera) until it goes.
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace qm
