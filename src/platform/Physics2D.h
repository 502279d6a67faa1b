#pragma once
// Trigger-enter events between box colliders: each frame, pairs that start to overlap tell both sides.
#include <set>
#include <utility>
#include <vector>

#include "platform/GameObject.h"

namespace qm {

class World;
class Collider2D;

class Physics2D {
public:
    explicit Physics2D(World& w) : world_(w) {}
    void Step();
    // Colliders register themselves when they wake and leave when destroyed, so a step looks only at them.
    void Add(Collider2D* c) { colliders_.push_back(c); }
    void Remove(Collider2D* c);

private:
    World& world_;
    std::vector<Collider2D*> colliders_;  // wake order
    std::set<std::pair<uint64_t, uint64_t>> touching_;
};

}  // namespace qm
