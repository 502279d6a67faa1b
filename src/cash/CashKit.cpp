/*
 * Helpers for the cash drawer that keep no state in memory: they write the counter's texts, read
 * and total the drawer counts, place timed refusal notes and track the pieces handed out. That
 * list lives in Prefs as one comma-separated string, so recording or forgetting a piece reads the
 * whole list, changes it and writes it back. RestoreInterruptedPayment uses the list to return
 * pieces after a payment was cut short, and clears it afterwards. Scene objects are looked up on
 * each call and absent ones are skipped.
 */
#include "cash/CashKit.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "cash/WrongMark.h"
#include "data/AmountText.h"
#include "data/DataManager.h"
#include "data/Denominations.h"
#include "data/Ledger.h"
#include "data/MoneyMath.h"
#include "data/Prefs.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/TweenExt.h"
#include "platform/World.h"
#include "shell/MainManager.h"
#include "shell/Screens.h"

namespace CashKit {

namespace {
const char* kGivenKey = "GivenOut";

// Gives null for a negative index, one past the end or an empty reference, so callers need a
// single test. The sign is checked before the cast, which would turn -1 into a huge number.
template <class V>
auto* At(V& v, int i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)].get() : nullptr;
}

// Order and repeats are kept, since two pieces of one denomination are two entries. Empty parts
// are dropped: "a,,b" gives two keys.
std::vector<std::string> GivenList() {
    std::vector<std::string> out;
    std::istringstream in(Prefs::GetString(kGivenKey));
    std::string k;
    while (std::getline(in, k, ','))
        if (!k.empty()) out.push_back(k);
    return out;
}

void WriteGiven(const std::vector<std::string>& keys) {
    // An empty list removes the key instead of storing an empty string, because
    // RestoreInterruptedPayment takes the key's presence to mean that pieces were out.
    if (keys.empty()) {
        Prefs::DeleteKey(kGivenKey);
        return;
    }
    std::string s;
    for (const auto& k : keys) s += (s.empty() ? "" : ",") + k;
    Prefs::SetString(kGivenKey, s);
}
}  // namespace

void Haptic(qm::Engine& engine) {
    if (qm::Haptics* h = engine.haptics) h->Selection();
}

std::string Dollars(int32_t cents) { return "$" + PlainDollar(cents); }

void SetNum(MainManager& main, const std::string& text) {
    if (auto* t = main.num.get()) t->text = text;
}

void SetTotal(MainManager& main, const std::string& text) {
    if (auto* t = main.total.get()) t->text = text;
}

void HideGlows(MainManager& main) {
    for (auto& g : main.glow)
        if (auto* o = g.get()) o->SetActive(false);
}

void Pulse(MainManager& main, int index) {
    qm::GameObject* plate = At(main.tags, index);
    if (!plate) return;
    auto seq = plate->world().tweener().NewSequence(*plate);
    seq.Append(qm::DOScale(*plate, 1.2f, 0.2f));
    seq.Append(qm::DOScale(*plate, 1.0f, 0.2f));
}

int32_t DrawerCount(DataManager& data, int index) {
    if (!Denominations::Valid(index)) return 0;
    return data.ReadMoneyNumData(Denominations::Key(index));
}

void Refresh(MainManager& main, DataManager& data, int index) {
    if (Denominations::Valid(index)) main.RefreshCompartment(index, DrawerCount(data, index));
}

int64_t DrawerTotal(DataManager& data) {
    int64_t sum = 0;
    // The count is widened before the multiplication; widening the product would be too late. For
    // example, 300000 pieces of 10000 cents make 3000000000, above the 32-bit limit of 2147483647.
    for (int i = 0; i < Denominations::kCount; ++i)
        sum += static_cast<int64_t>(DrawerCount(data, i)) * Denominations::Cents(i);
    return sum;
}

// Returns a pointer into main, so the caller changes the counter itself; null for an invalid
// index.
int32_t* HandOverCounter(MainManager& main, int index) {
    if (!Denominations::Valid(index)) return nullptr;
    // The order must match the pile numbers: pile 0 is banknote, piles 1 to 5 are specie1 to
    // specie5. Denominations with the same pile share one counter.
    int32_t* counters[Denominations::kPiles] = {&main.banknote, &main.specie1, &main.specie2,
                                                &main.specie3,  &main.specie4, &main.specie5};
    return counters[Denominations::At(index).pile];
}

// Returns the new marker, or null when the template is missing, so callers must test the result.
qm::GameObject* PlaceWrong(MainManager& main, Screens& screens, qm::Vec3 worldPos) {
    qm::GameObject* tpl = main.wrong.get();
    if (ControllerKit::Lacks({{"MainManager.wrong", tpl}})) return nullptr;
    return tpl->world().Instantiate(tpl, screens.main.get(), worldPos, {0, 0, 0});
}

void PlaceOverpaid(MainManager& main, Screens& screens, qm::Vec3 worldPos) {
    // The time is set on the copy, leaving the template's own untouched. A missing marker does not
    // stop the note below from being placed.
    if (qm::GameObject* cross = PlaceWrong(main, screens, worldPos))
        if (auto* mark = cross->GetComponent<WrongMark>()) mark->seconds = kRefusalSeconds;
    qm::GameObject* tpl = main.gameObject()->world().resources().Find(kPayExactlyNote);
    if (ControllerKit::Lacks({{kPayExactlyNote, tpl}})) return;
    qm::GameObject* note = tpl->world().Instantiate(tpl, screens.main.get(), worldPos, {0, 0, 0});
    if (auto* mark = note->GetComponent<WrongMark>()) mark->seconds = kRefusalSeconds;
}

void PlaceNoteBeside(Screens& screens, const char* path, qm::GameObject* piece) {
    if (!piece) return;
    qm::GameObject* tpl = piece->world().resources().Find(path);
    if (ControllerKit::Lacks({{path, tpl}})) return;
    auto* plate = tpl->GetComponentInChildren<qm::SpriteRenderer>(true);
    auto* box = piece->GetComponent<qm::Collider2D>();
    if (!plate || !box) return;
    // Just above the piece, so the finger on it leaves the note in view.
    constexpr float kGap = 0.12f, kHalfWidth = 5.35f;
    // Half the plate's size is read from the template, because the position must be known before
    // the copy is made.
    const qm::Vec2 half = plate->DrawSize() * 0.5f;
    float x0, y0, x1, y1;
    box->WorldRect(x0, y0, x1, y1);
    // Keeps the whole plate inside the width, not just its centre: with a half width of 1.5 the
    // centre stays within -3.85 to 3.85, so a piece at 4.5 gets its note at 3.85. The plate may be
    // at most 10.7 wide, as std::clamp needs its lower bound not above the upper.
    const float x = std::clamp((x0 + x1) / 2, -kHalfWidth + half.x, kHalfWidth - half.x);
    const float y = y1 + kGap + half.y;
    qm::GameObject* note = tpl->world().Instantiate(tpl, screens.main.get(), {x, y, 0}, {0, 0, 0});
    if (auto* mark = note->GetComponent<WrongMark>()) mark->seconds = kRefusalSeconds;
}

qm::GameObject* FirstChild(qm::GameObject* piece) {
    return piece && piece->transform().childCount() > 0 ? piece->transform().GetChild(0) : nullptr;
}

qm::Collider2D* MoveCollider(qm::GameObject* piece, qm::GameObject* child) {
    if (child)
        if (auto* c = child->GetComponent<qm::Collider2D>()) return c;
    return piece ? piece->GetComponent<qm::Collider2D>() : nullptr;
}

void RecordGiven(const std::string& key) {
    auto keys = GivenList();
    keys.push_back(key);
    WriteGiven(keys);
}

void ForgetGiven(const std::string& key) {
    auto keys = GivenList();
    for (auto it = keys.begin(); it != keys.end(); ++it)
        if (*it == key) {
            // One piece comes back at a time, so just the first match goes: "a,b,a" without "a"
            // leaves "b,a". The loop must stop here, since erase invalidates the iterator.
            keys.erase(it);
            break;
        }
    WriteGiven(keys);
}

void ClearGiven() { Prefs::DeleteKey(kGivenKey); }

void RestoreInterruptedPayment() {
    // Just one branch runs, so pieces are not called back from the list on top of the ledger's own
    // undo.
    if (Prefs::HasKey("OpenDeal")) {
        Ledger::UndoOpenDeal();
    } else if (Prefs::HasKey(kGivenKey)) {
        for (const auto& key : GivenList()) {
            int i = -1;
            if (Denominations::IndexOf(key, i)) Ledger::CallBack(i);  // a damaged entry names no piece
        }
        Ledger::DealAbandoned();
    }
    // Cleared after the branches, which still need the list, and also when neither of them ran.
    ClearGiven();
    Prefs::DeleteKey("Dib");
    Prefs::DeleteKey("Total");
}

// The value gets the same order number as the piece. Only Text on direct children is reached;
// deeper ones keep their order.
void SetOrder(qm::GameObject* piece, int order) {
    if (!piece) return;
    if (auto* sr = piece->GetComponent<qm::SpriteRenderer>()) sr->sortingOrder = order;
    for (auto& ch : piece->transform().children())
        if (auto* t = ch->GetComponent<qm::Text>()) t->sortingOrder = order;
}

}  // namespace CashKit
