#pragma once
// Spreads the pieces lying in one pile on the counter or the buyer's mat into a fan, so each
// can be seen and counted. Only the pictures move: the pieces, and the boxes that take touches and
// find compartments, keep their places.
#include <cstdint>
#include <vector>

#include "platform/GameObject.h"

namespace qm {
class SpriteRenderer;
}

class MoneyFan : public qm::ComponentOf<MoneyFan> {
public:
    qm::Vec2 noteStep{0.16f, 0.12f};  // each further banknote of a pile, world units
    qm::Vec2 coinStep{0.07f, 0.0f};   // each further coin of a pile, besides the pile's own rise
    void Update() override;

private:
    // What the fan was last laid out from: each spread piece, its pile kind and where it stood.
    // The fan is laid out again only when this changes (a piece came, went, moved or was renamed).
    struct Seen {
        uint64_t id, worldVersion;
        int kind;
        bool operator==(const Seen&) const = default;
    };
    struct Pile {
        int kind;
        long column;
        float frontY;
        int count;
    };
    std::vector<Seen> seen_, now_;
    std::vector<qm::GameObject*> pieces_;
    std::vector<qm::SpriteRenderer*> renderers_;  // of the pieces in seen_
    std::vector<Pile> piles_;
};
