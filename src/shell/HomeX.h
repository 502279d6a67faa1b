#pragma once
// The x a control stood at when first seen. Controls that move aside come back to it every frame
// before deciding again; their edge anchor keeps y.
#include "platform/GameObject.h"

struct HomeX {
    // Puts the control back at its home x and returns its local position.
    qm::Vec3 Restore(qm::Transform& t) {
        qm::Vec3 p = t.localPosition();
        if (!captured) {
            x = p.x;
            captured = true;
        }
        p.x = x;
        t.SetLocalPosition(p);
        return p;
    }
    bool captured = false;
    float x = 0;
};
