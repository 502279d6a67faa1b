/*
 * Shows the price and two running amounts beside the drawer while money is counted. Of derives the
 * phase from the controllers; Update shows or hides the panel to match, picks the amounts for that
 * phase and rewrites the texts when something shown has changed. The panel keeps no tally of its
 * own: the amounts come from Money and DataManager. Join must come before the first Update that
 * has a body.
 */
#include "cash/MoneyPanel.h"

#include "cash/Money.h"
#include "data/AmountText.h"
#include "data/DataManager.h"
#include "platform/Engine.h"
#include "shell/ControllerKit.h"
#include "shell/Encounter.h"
#include "shell/MainManager.h"
#include "shell/Screens.h"

MoneyPanel* MoneyPanel::Instance = nullptr;

void MoneyPanel::Awake() { Instance = this; }

void MoneyPanel::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

MoneyPanel::Phase MoneyPanel::Of(MainManager& mm, Screens& hb, Encounter& mb) {
    qm::GameObject* main = hb.main.get();
    const qm::Text* num = mm.num.get();
    // The amount line is written when counting starts and cleared when it completes; the drawer
    // is in view (the strip is raised) the whole time.
    if (!main || !main->activeInHierarchy() || !num || num->text.empty() || main->transform().position().y <= 0)
        return Phase::None;
    // For a buyer, isBuy separates taking in the payment from giving change; for other guests
    // nothing is counted until it is set.
    if (mb.item == GuestKind::Buyer) return mm.isBuy ? Phase::Change : Phase::TakeIn;
    return mm.isBuy ? Phase::PayOut : Phase::None;
}

void MoneyPanel::Update() {
    qm::GameObject* b = body.get();
    if (ControllerKit::Lacks({{"MoneyPanel.body", b}})) return;
    const Phase phase = Of(uses_->main, uses_->screens, uses_->encounter);
    b->SetActive(phase != Phase::None);
    for (auto& r : hideWhileCounting)
        if (qm::GameObject* g = r.get(); g && g->activeSelf() != (phase == Phase::None))
            g->SetActive(phase == Phase::None);
    DataManager* dm = &uses_->data;
    Money* m = &uses_->money;
    if (phase == Phase::None) return;
    const int32_t price = m->finallyMoney;
    int32_t middle = 0, last = 0;
    const char* keys[3] = {"mp_price", "", ""};
    switch (phase) {
        case Phase::PayOut:
            keys[1] = "mp_paid_out";
            keys[2] = "mp_still_owed";
            last = dm->ReadDibData();
            // In this phase Dib is what is still owed: a price of 1000 with 300 left means 700
            // paid out.
            middle = price - last;
            break;
        case Phase::TakeIn:
            keys[1] = "mp_taken_in";
            keys[2] = "mp_change_due";
            middle = dm->ReadTotalData();
            // MoneyDrag writes Dib once the payment is complete, so until then the change comes
            // from the amount laid out: 2000 - 1350 gives 650.
            last = m->newMoney - price;
            break;
        case Phase::Change:
            keys[1] = "mp_taken_in";
            keys[2] = "mp_change_due";
            middle = dm->ReadTotalData();
            last = dm->ReadDibData();
            break;
        case Phase::None: break;
    }
    const std::array<int32_t, 3> amounts = {price, middle, last < 0 ? 0 : last};
    auto& loc = engine().localization;
    // The language is compared too, since switching it changes the captions while the amounts stay
    // the same.
    if (phase == shownPhase_ && amounts == shownAmounts_ && loc.language() == shownLanguage_) return;
    shownPhase_ = phase;
    shownAmounts_ = amounts;
    shownLanguage_ = loc.language();
    for (size_t i = 0; i < 3; ++i) {
        if (auto* c = captions[i].get()) c->text = loc.Lookup(keys[i]);
        if (auto* v = values[i].get()) v->text = "$" + PlainDollar(amounts[i]);
    }
}
