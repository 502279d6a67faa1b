/*
 * Turns an amount in cents into banknote and coin objects, and lets scripts find those pieces, the
 * drawer's compartments and the hand-over zone by name. GenerateMoney splits the amount by
 * denomination, plans the columns, then sends the pieces through Sort to Place, which copies a
 * template; the copies are kept in six lists. Those lists, index and newMoney are shared with
 * MoneyDrag, which takes the pieces in. Join has to run before a payment flies or a compartment or
 * the zone is looked up.
 */
#include "cash/Money.h"

#include "cash/CashKit.h"
#include "cash/MoneyDrag.h"
#include "cash/MoneyMove.h"
#include "cash/PieceLayout.h"
#include "cash/Reset.h"
#include "data/Denominations.h"
#include "platform/Collider2D.h"
#include "platform/Input.h"
#include "platform/Registry.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "shell/Encounter.h"
#include "shell/MainManager.h"

Money* Money::Instance = nullptr;

void Money::Awake() {
    Instance = this;
    // Before the drawer display first reads: a payment cut short by closing the game is undone.
    CashKit::RestoreInterruptedPayment();
    RegisterFields();
    RegisterTargets();
}

void Money::Join(const Crew& crew, CountingHint& hint) {
    uses_.emplace(Uses{crew.main});
    for (auto& t : moneyTemplate)
        if (auto* move = t ? t->GetComponent<MoneyMove>() : nullptr)
            move->Join(MoneyDrag::Uses{crew.main, crew.data, *this, crew.language, crew.screens, hint});
}

void Money::OnDestroy() {
    // A newer Money may already have taken Instance in its Awake, and is then left in place.
    if (Instance == this) Instance = nullptr;
}

void Money::RegisterFields() {
    auto& r = gameObject()->world().registry();
    auto o = weak_from_this();
    const std::string p = "Money.";
    r.Add(p + "moneyBackpack", o, &moneyBackpack);
    r.Add(p + "money", o, &money);
    r.Add(p + "index", o, &index);
    r.Add(p + "newMoney", o, &newMoney);
    r.Add(p + "finallyMoney", o, &finallyMoney);
    r.Add(p + "num", o, &num);
    r.Add(p + "moneyNum", o, &moneyNum);
    r.Add(p + "coin", o, &coin);
    r.Add(p + "distance", o, &distance);
    r.Add(p + "moneyTemplate", o, &moneyTemplate);
    r.Add(p + "banknote", o, &banknote);
    r.Add(p + "specie1", o, &specie1);
    r.Add(p + "specie2", o, &specie2);
    r.Add(p + "specie3", o, &specie3);
    r.Add(p + "specie4", o, &specie4);
    r.Add(p + "specie5", o, &specie5);
}

namespace {

bool Live(qm::GameObject* g) { return g && !g->isDestroyed() && g->activeInHierarchy(); }

bool NamedAs(qm::GameObject* g, const std::string& key) { return g->name == key + "(Clone)"; }

// Of the candidates, the first whose centre is not covered by another collider, so that a tap there
// reaches it; else the first.
qm::GameObject* Uncovered(const std::vector<qm::GameObject*>& candidates) {
    for (qm::GameObject* g : candidates) {
        auto* col = g->GetComponent<qm::Collider2D>();
        float x0, y0, x1, y1;
        col->WorldRect(x0, y0, x1, y1);
        qm::Input& in = g->world().input();
        qm::Vec2 s = in.WorldToScreen({(x0 + x1) / 2, (y0 + y1) / 2, 0});
        if (in.RaycastWorld(s) == col) return g;
    }
    return candidates.empty() ? nullptr : candidates.front();
}

}  // namespace

void Money::RegisterTargets() {
    auto& r = gameObject()->world().registry();
    auto o = weak_from_this();
    r.AddTarget("drawer", o, [this](const std::string& key) -> qm::GameObject* {
        int i = -1;
        MainManager& mm = uses_->main;
        // A name that is no denomination, or one whose index lies past the end of target, finds
        // nothing.
        if (!Denominations::IndexOf(key, i) || static_cast<size_t>(i) >= mm.target.size()) return nullptr;
        qm::SpriteRenderer* t = mm.target[static_cast<size_t>(i)].get();
        return t ? t->gameObject()->transform().parent() : nullptr;
    });
    r.AddTarget("cash", o, [this](const std::string& key) -> qm::GameObject* {
        std::vector<qm::GameObject*> ready;
        for (qm::GameObject* g : Pieces()) {
            if (!Live(g) || !NamedAs(g, key)) continue;
            auto* md = g->GetComponent<MoneyDrag>();
            auto* col = g->GetComponent<qm::Collider2D>();
            // MoneyDrag is attached on landing and stays disabled on a banknote with others laid
            // after it, so pieces in flight and notes further down drop out here.
            if (md && md->enabled && md->Ready() && col && col->enabled) ready.push_back(g);
        }
        return Uncovered(ready);
    });
    r.AddTarget("given", o, [this](const std::string& key) -> qm::GameObject* {
        std::vector<qm::GameObject*> lying;
        qm::GameObject* bp = moneyBackpack.get();
        if (ControllerKit::Lacks({{"Money.moneyBackpack", bp}})) return nullptr;
        for (auto& ch : bp->transform().children()) {
            qm::GameObject* g = ch.get();
            if (!Live(g) || !NamedAs(g, key)) continue;
            auto* rs = g->GetComponent<Reset>();
            auto* col = g->GetComponent<qm::Collider2D>();
            // The payment's pieces are children of the same object, so a matching name is not
            // enough: the piece must have a Reset that reports Lying.
            if (rs && rs->Lying() && col && col->enabled) lying.push_back(g);
        }
        return Uncovered(lying);
    });
    r.AddTarget("zone", o, [this](const std::string&) -> qm::GameObject* {
        qm::Collider2D* box = uses_->main.box.get();
        return box ? box->gameObject() : nullptr;
    });
}

std::vector<qm::Ref<qm::GameObject>>& Money::Pile(int d) {
    // The order must match Denominations::At(d).pile: 0 is banknote, 1 to 5 are specie1 to
    // specie5.
    std::vector<qm::Ref<qm::GameObject>>* piles[Denominations::kPiles] = {&banknote, &specie1, &specie2,
                                                                          &specie3,  &specie4, &specie5};
    return *piles[Denominations::At(d).pile];
}

// Entries that no longer resolve are skipped; a piece already marked destroyed may still be
// returned, which is why callers test isDestroyed.
std::vector<qm::GameObject*> Money::Pieces() const {
    std::vector<qm::GameObject*> out;
    for (const auto* list : {&banknote, &specie1, &specie2, &specie3, &specie4, &specie5})
        for (const auto& r : *list)
            if (qm::GameObject* g = r.get()) out.push_back(g);
    return out;
}

void Money::GenerateMoney() {
    banknote.clear();
    specie1.clear();
    specie2.clear();
    specie3.clear();
    specie4.clear();
    specie5.clear();
    if (money < 0) money = 0;  // nothing to lay out for a negative amount
    // The loop below divides money down to a remainder, so the full amount is kept here; MoneyDrag
    // compares the takings with it to tell when the payment is complete.
    newMoney = money;
    moneyNum = 0;
    // The mat is planned for the whole payment first, so each value gets its column at once.
    std::array<int, Denominations::kCount> counts{};
    std::array<float, Denominations::kCount> widths{};
    int32_t rest = money;
    // Takes as many of a value as fit and passes the remainder on: with neighbouring values of 500
    // and 100, an amount of 700 gives one and two pieces. A value without a template or collider
    // keeps width 0 in the plan.
    for (int d = 0; d < Denominations::kCount; ++d) {
        counts[static_cast<size_t>(d)] = rest / arr[static_cast<size_t>(d)];
        rest %= arr[static_cast<size_t>(d)];
        if (static_cast<size_t>(d) < moneyTemplate.size())
            if (qm::GameObject* tpl = moneyTemplate[static_cast<size_t>(d)].get())
                if (auto* col = tpl->GetComponent<qm::Collider2D>()) widths[static_cast<size_t>(d)] = col->size().x;
    }
    mat_ = PieceLayout::PlanMat(counts, widths);
    for (int d = 0; d < Denominations::kCount; ++d) {
        num = money / arr[static_cast<size_t>(d)];
        if (num > 0) {
            for (int sub = 0; sub < num; ++sub) {
                // moneyNum runs on across the values while sub restarts at 0, so notes of a later
                // value get a higher order than those of an earlier one.
                moneyNum = moneyNum + 1;
                Sort(d, sub, moneyNum);
            }
            // Position of the last banknote laid, the one MoneyDrag starts from: five notes give
            // 4, none gives -1. Coins leave it unchanged because they go to other lists.
            index = static_cast<int32_t>(banknote.size()) - 1;
            money = money % arr[static_cast<size_t>(d)];
        }
    }
}

// A piece starts on the counter where its flight (up 0.5, then across 2 and down 11.5) ends on its
// place on the mat.
void Money::Sort(int d, int sub, int count) {
    if (!Denominations::Valid(d)) return;
    const float dis = CashKit::Dis();
    const qm::Vec2 onMat = PieceLayout::MatSlot(mat_, d, sub);
    distance = onMat.y - PieceLayout::MatSlot(mat_, d, 0).y;
    // The flight's net movement is 2 across and 11 down (0.5 - 11.5), undone here: a slot at (1,
    // -11.3) starts from (-1, -0.3 + dis).
    const qm::Vec3 at{onMat.x - 2.0f, onMat.y + 11.0f + dis, 0};
    if (Denominations::IsBanknote(d))
        Instantiate(at, d, count);
    else
        Instantiation(at, d, sub);
}

qm::GameObject* Money::Place(int d, qm::Vec3 worldPos, int order) {
    if (d < 0 || static_cast<size_t>(d) >= moneyTemplate.size()) return nullptr;
    qm::GameObject* tpl = moneyTemplate[static_cast<size_t>(d)].get();
    if (ControllerKit::Lacks({{"Money.moneyTemplate", tpl}})) return nullptr;
    qm::GameObject* g = tpl->world().Instantiate(tpl, moneyBackpack.get(), worldPos, {0, 0, 0});
    coin = g->ref();
    CashKit::SetOrder(g, order);
    // When the columns do not fit at full size, PlanMat spaces them for notes shrunk to noteScale,
    // so the notes must take that scale to match. Coins keep theirs.
    if (Denominations::IsBanknote(d) && mat_.noteScale < 1) {
        const float s = mat_.noteScale;
        g->transform().SetLocalScale({s, s, 1});
    }
    return g;
}

void Money::Instantiate(qm::Vec3 at, int d, int count) {
    qm::GameObject* g = Place(d, at, count + 21);
    if (!g) return;
    // MoneyMove turns the collider back on when the note lands.
    if (auto* col = g->GetComponent<qm::Collider2D>()) col->enabled = false;
    banknote.push_back(g->ref());
}

void Money::Instantiation(qm::Vec3 at, int d, int sub) {
    qm::GameObject* g = Place(d, at, sub + 21);
    // Pile looks d up in the denomination table without checking it, so d is checked first.
    if (!g || !Denominations::Valid(d)) return;
    Pile(d).push_back(g->ref());
}
