#include "cash/MoneyFan.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "data/Denominations.h"
#include "platform/SpriteRenderer.h"

namespace {
// A piece's pile: its key and the column and rough height it rests at (pieces in flight make
// piles of their own and are not spread).
constexpr float kColumn = 0.05f;  // columns are at least this far apart
// How far a pile rises from its first piece to its last: banknotes 0.03 a note, coins 0.1 a coin
// (their three piles in a column lie 0.7 apart).
constexpr float kNoteReach = 1.2f, kCoinReach = 0.55f;

bool IsCoin(const std::string& key) {
    int i = -1;
    return Denominations::IndexOf(key, i) && !Denominations::IsBanknote(i);
}
}  // namespace

void MoneyFan::Update() {
    std::map<std::string, std::vector<qm::GameObject*>> byKey;
    for (auto& c : transform().children()) {
        qm::GameObject* g = c.get();
        if (!g->activeSelf() || g->isDestroyed() || g->name.size() < 8) continue;
        // Banknotes of every value share one pile; each coin value has its own column.
        const std::string key = g->name.substr(0, g->name.size() - 7);
        byKey[IsCoin(key) ? key : "note"].push_back(g);
    }
    for (auto& [key, pieces] : byKey) {
        const bool coin = IsCoin(key);
        const qm::Vec2 step = coin ? coinStep : noteStep;
        const float reach = coin ? kCoinReach : kNoteReach;
        // Pieces in one column within a pile's height of each other, in laying order.
        std::map<long, std::vector<qm::GameObject*>> columns;
        for (qm::GameObject* g : pieces) columns[std::lround(g->transform().position().x / kColumn)].push_back(g);
        for (auto& [x, column] : columns) {
            std::vector<std::vector<qm::GameObject*>> piles;
            for (qm::GameObject* g : column) {
                const float y = g->transform().position().y;
                bool placed = false;
                for (auto& pile : piles)
                    if (std::fabs(pile.front()->transform().position().y - y) <= reach) {
                        pile.push_back(g);
                        placed = true;
                        break;
                    }
                if (!placed) piles.push_back({g});
            }
            for (auto& pile : piles)
                for (size_t i = 0; i < pile.size(); ++i) {
                    const qm::Vec2 off{step.x * static_cast<float>(i), step.y * static_cast<float>(i)};
                    if (auto* sr = pile[i]->GetComponent<qm::SpriteRenderer>()) sr->offset = off;
                }
        }
    }
}
