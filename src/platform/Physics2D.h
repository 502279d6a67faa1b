#pragma once
// Trigger-enter events between box colliders: each frame, pairs that start to overlap tell both sides.
#include <set>
#include <utility>

#include "platform/GameObject.h"

namespace qm {

class World;

class Physics2D {
public:
    explicit Physics2D(World& w) : world_(w) {}
    void Step();

private:
    World& world_;
    std::set<std::pair<uint64_t, uint64_t>> touching_;
};

}  // namespace qm
