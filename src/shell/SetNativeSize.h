#pragma once
#include "platform/GameObject.h"

// Gives its image the natural size of its sprite.
class SetNativeSize : public qm::ComponentOf<SetNativeSize> {
public:
    void Start() override { NativeSize(); }
    void NativeSize();
};
