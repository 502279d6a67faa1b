#include "cash/MoneyFan.h"

#include <cmath>
#include <string_view>

#include "data/Denominations.h"
#include "platform/SpriteRenderer.h"

namespace {
// A piece's pile: its kind and the column and rough height it rests at (pieces in flight make
// piles of their own and are not spread).
constexpr float kColumn = 0.05f;  // columns are at least this far apart
// How far a pile rises from its first piece to its last: banknotes 0.03 a note, coins 0.1 a coin
// (their three piles in a column lie 0.7 apart).
constexpr float kNoteReach = 1.2f, kCoinReach = 0.55f;

// Banknotes of every value share one pile (kind -1); each coin value has its own column (its index).
int KindOf(const std::string& name) {
    int i = -1;
    const std::string_view key = std::string_view(name).substr(0, name.size() - 7);  // less "(Clone)"
    return Denominations::IndexOf(key, i) && !Denominations::IsBanknote(i) ? i : -1;
}
}  // namespace

void MoneyFan::Update() {
    now_.clear();
    pieces_.clear();
    for (auto& c : transform().children()) {
        qm::GameObject* g = c.get();
        if (!g->activeSelf() || g->isDestroyed() || g->name.size() < 8) continue;
        now_.push_back({g->id(), g->transform().worldVersion(), KindOf(g->name)});
        pieces_.push_back(g);
    }
    if (now_ == seen_) return;
    seen_.swap(now_);
    // A piece keeps its components for life, so the pictures found last time serve while it stays.
    renderers_.resize(seen_.size());
    for (size_t n = 0; n < seen_.size(); ++n)
        if (n >= now_.size() || now_[n].id != seen_[n].id)
            renderers_[n] = pieces_[n]->GetComponent<qm::SpriteRenderer>();

    // Each piece joins the first pile of its kind and column, in laying order, whose first piece
    // lies within a pile's height of it.
    piles_.clear();
    for (size_t n = 0; n < pieces_.size(); ++n) {
        qm::GameObject* g = pieces_[n];
        const int kind = seen_[n].kind;
        const qm::Vec3 at = g->transform().position();
        const long column = std::lround(at.x / kColumn);
        const float reach = kind >= 0 ? kCoinReach : kNoteReach;
        Pile* pile = nullptr;
        for (Pile& p : piles_)
            if (p.kind == kind && p.column == column && std::fabs(p.frontY - at.y) <= reach) {
                pile = &p;
                break;
            }
        if (!pile) pile = &piles_.emplace_back(Pile{kind, column, at.y, 0});
        const qm::Vec2 step = kind >= 0 ? coinStep : noteStep;
        const float i = static_cast<float>(pile->count++);
        if (qm::SpriteRenderer* sr = renderers_[n]) sr->offset = {step.x * i, step.y * i};
    }
}
