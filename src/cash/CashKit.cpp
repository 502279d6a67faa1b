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
#include "shell/AudioManager.h"
#include "shell/GameCamera.h"
#include "shell/MainManager.h"
#include "shell/Screens.h"

namespace CashKit {

namespace {
const char* kGivenKey = "GivenOut";

template <class V>
auto* At(V& v, int i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)].get() : nullptr;
}

std::vector<std::string> GivenList() {
    std::vector<std::string> out;
    std::istringstream in(Prefs::GetString(kGivenKey));
    std::string k;
    while (std::getline(in, k, ','))
        if (!k.empty()) out.push_back(k);
    return out;
}

void WriteGiven(const std::vector<std::string>& keys) {
    if (keys.empty()) {
        Prefs::DeleteKey(kGivenKey);
        return;
    }
    std::string s;
    for (const auto& k : keys) s += (s.empty() ? "" : ",") + k;
    Prefs::SetString(kGivenKey, s);
}
}  // namespace

void Haptic() {
    if (qm::Haptics* h = qm::Engine::Get().haptics) h->Selection();
}

std::string Dollars(int32_t cents) { return "$" + PlainDollar(cents); }

void SetNum(const std::string& text) {
    if (MainManager::Instance)
        if (auto* t = MainManager::Instance->num.get()) t->text = text;
}

void SetTotal(const std::string& text) {
    if (MainManager::Instance)
        if (auto* t = MainManager::Instance->total.get()) t->text = text;
}

void HideGlows() {
    if (ControllerKit::Lacks({{"MainManager", MainManager::Instance}})) return;
    for (auto& g : MainManager::Instance->glow)
        if (auto* o = g.get()) o->SetActive(false);
}

void Pulse(int index) {
    if (ControllerKit::Lacks({{"MainManager", MainManager::Instance}})) return;
    qm::GameObject* plate = At(MainManager::Instance->tags, index);
    if (!plate) return;
    auto seq = plate->world().tweener().NewSequence(*plate);
    seq.Append(qm::DOScale(*plate, 1.2f, 0.2f));
    seq.Append(qm::DOScale(*plate, 1.0f, 0.2f));
}

int32_t DrawerCount(int index) {
    if (ControllerKit::Lacks({{"DataManager", DataManager::Instance}}) || !Denominations::Valid(index)) return 0;
    return DataManager::Instance->ReadMoneyNumData(Denominations::Key(index));
}

void Refresh(int index) {
    if (MainManager::Instance && Denominations::Valid(index))
        MainManager::Instance->RefreshCompartment(index, DrawerCount(index));
}

int64_t DrawerTotal() {
    int64_t sum = 0;
    for (int i = 0; i < Denominations::kCount; ++i)
        sum += static_cast<int64_t>(DrawerCount(i)) * Denominations::Cents(i);
    return sum;
}

int32_t* HandOverCounter(int index) {
    MainManager* mm = MainManager::Instance;
    if (ControllerKit::Lacks({{"MainManager", mm}}) || !Denominations::Valid(index)) return nullptr;
    int32_t* counters[Denominations::kPiles] = {&mm->banknote, &mm->specie1, &mm->specie2,
                                                &mm->specie3,  &mm->specie4, &mm->specie5};
    return counters[Denominations::At(index).pile];
}

qm::GameObject* PlaceWrong(qm::Vec3 worldPos) {
    MainManager* mm = MainManager::Instance;
    qm::GameObject* tpl = mm ? mm->wrong.get() : nullptr;
    if (ControllerKit::Lacks({{"MainManager", mm}, {"MainManager.wrong", tpl}})) return nullptr;
    qm::GameObject* parent = Screens::Instance ? Screens::Instance->main.get() : nullptr;
    return tpl->world().Instantiate(tpl, parent, worldPos, {0, 0, 0});
}

void PlaceOverpaid(qm::Vec3 worldPos) {
    if (qm::GameObject* cross = PlaceWrong(worldPos))
        if (auto* mark = cross->GetComponent<WrongMark>()) mark->seconds = kRefusalSeconds;
    MainManager* mm = MainManager::Instance;
    qm::GameObject* tpl = mm ? mm->gameObject()->world().resources().Find(kPayExactlyNote) : nullptr;
    if (ControllerKit::Lacks({{kPayExactlyNote, tpl}})) return;
    qm::GameObject* parent = Screens::Instance ? Screens::Instance->main.get() : nullptr;
    qm::GameObject* note = tpl->world().Instantiate(tpl, parent, worldPos, {0, 0, 0});
    if (auto* mark = note->GetComponent<WrongMark>()) mark->seconds = kRefusalSeconds;
}

void PlaceNoteBeside(const char* path, qm::GameObject* piece) {
    if (!piece) return;
    qm::GameObject* tpl = piece->world().resources().Find(path);
    if (ControllerKit::Lacks({{path, tpl}})) return;
    auto* plate = tpl->GetComponentInChildren<qm::SpriteRenderer>(true);
    auto* box = piece->GetComponent<qm::Collider2D>();
    if (!plate || !box) return;
    // Just above the piece, so the finger on it leaves the note in view.
    constexpr float kGap = 0.12f, kHalfWidth = 5.35f;
    const qm::Vec2 half = plate->DrawSize() * 0.5f;
    float x0, y0, x1, y1;
    box->WorldRect(x0, y0, x1, y1);
    const float x = std::clamp((x0 + x1) / 2, -kHalfWidth + half.x, kHalfWidth - half.x);
    const float y = y1 + kGap + half.y;
    qm::GameObject* parent = Screens::Instance ? Screens::Instance->main.get() : nullptr;
    qm::GameObject* note = tpl->world().Instantiate(tpl, parent, {x, y, 0}, {0, 0, 0});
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
            keys.erase(it);
            break;
        }
    WriteGiven(keys);
}

void ClearGiven() { Prefs::DeleteKey(kGivenKey); }

void RestoreInterruptedPayment() {
    if (Prefs::HasKey("OpenDeal")) {
        Ledger::UndoOpenDeal();
    } else if (Prefs::HasKey(kGivenKey)) {
        for (const auto& key : GivenList()) {
            int i = -1;
            if (Denominations::IndexOf(key, i)) Ledger::CallBack(i);  // a damaged entry names no piece
        }
        Ledger::DealAbandoned();
    }
    ClearGiven();
    Prefs::DeleteKey("Dib");
    Prefs::DeleteKey("Total");
}

void SetOrder(qm::GameObject* piece, int order) {
    if (!piece) return;
    if (auto* sr = piece->GetComponent<qm::SpriteRenderer>()) sr->sortingOrder = order;
    for (auto& ch : piece->transform().children())
        if (auto* t = ch->GetComponent<qm::Text>()) t->sortingOrder = order;
}

}  // namespace CashKit
