// Buying the shop's decorations one piece at a time, for the counter and for the shop front.
#include "data/DataManager.h"
#include "data/Ledger.h"
#include "data/MoneyMath.h"
#include "data/Prefs.h"
#include "data/PrefsRange.h"
#include "home/HomeBtn.h"
#include "platform/TweenExt.h"
#include "platform/World.h"
#include "shell/AudioManager.h"
#include "shell/ControllerKit.h"
#include "shell/EncounterText.h"
#include "shell/MainManager.h"
#include "warehouse/WarehouseBtn.h"

namespace {

using ControllerKit::Play;
using ControllerKit::SetShown;
// These keys hold the saved progress of the two sets. Renaming one would leave the count already
// stored under it unread.
const char* CountKey(bool homeSet) { return homeSet ? "DecorationHome" : "Decoration"; }

}  // namespace

// The list's size is the upper bound, which lets RestoreDecoration index the pieces by this count
// without a check of its own.
int32_t HomeBtn::DecorationCount(bool homeSet) const {
    const auto& pieces = homeSet ? decorationHome : decoration;
    return Prefs::GetInRange(CountKey(homeSet), 0, 0, static_cast<int32_t>(pieces.size()));
}

void HomeBtn::ShowDecorationBtn() {
    SetShown(decorationBtn, DecorationCount(false) != static_cast<int32_t>(decoration.size()));
}

void HomeBtn::RestoreDecoration() {
    const int32_t bought = DecorationCount(false);
    for (int32_t i = 0; i < bought; ++i) SetShown(decoration[static_cast<size_t>(i)], true);
    ShowDecorationBtn();
}

void HomeBtn::Decoration() { BuyDecoration(false); }
void HomeBtn::DecorationHome() { BuyDecoration(true); }

// n is both the number already bought and the index of the piece now for sale. With n = 2 the
// price is 2 * 8000 + 12000 = 28000 cents, piece 2 appears, 3 is stored and the button then shows
// the price for 3, 360 dollars.
void HomeBtn::BuyDecoration(bool homeSet) {
    Play("click");
    DataManager& dm = uses_->data;
    // A balance below zero ends here without the coin offer; a balance of exactly zero goes on and
    // gets it.
    if (dm.ReadCoinData() < 0) return;
    const auto& pieces = homeSet ? decorationHome : decoration;
    const int32_t count = static_cast<int32_t>(pieces.size());
    const int32_t n = DecorationCount(homeSet);
    // With the whole set bought, n equals the list's size and would index past its end further
    // down.
    if (n >= count) return;
    const int32_t price = DecorationCents(n);
    if (dm.ReadCoinData() < price) {
        WatchAdFor(Need::Decoration, price);
    } else {
        Play("show");
        Ledger::Decoration(price);
        // The ledger takes the price in cents, the storage the same amount in dollars: 28000 and
        // 280.
        uses_->storage.TakeOut(DecorationDollars(n));
        RefreshCoin();

        qm::World& w = gameObject()->world();
        if (qm::GameObject* piece = pieces[static_cast<size_t>(n)].get()) {
            piece->SetActive(true);
            if (effect.size() > 3)
                if (qm::GameObject* fx = effect[3].get())
                    w.Instantiate(fx, piece->transform().parent(), piece->transform().position(), {0, 0, 0});
        }
        // Stored even if the piece or its effect object is gone, since the price has been charged
        // by now.
        Prefs::SetInt(CountKey(homeSet), n + 1);
        if (auto* t = (homeSet ? decorationHomeText : decorationText).get()) t->text = DecorationPrice(n + 1);
        Prefs::SetInt("Percentage", SatAdd(dm.ReadPercentageData(), 1));

        // Read back after the increase, so the note shows the step just made: a stored 12 reads
        // "11%-->12%". The subtraction is done in 64 bits so that it cannot overflow. If no prefix
        // is found for the language, the message keeps its former text but still floats.
        const int32_t pct = Prefs::GetInt("Percentage");
        qm::Text* msg = homeText.get();
        if (const char* prefix = EncounterText::Pick(uses_->language, "修理成功后价值+",
                                                     "Value after successful repair", "القيمة بعد الإصلاح الناجح");
            prefix && msg)
            msg->text = prefix + std::to_string(static_cast<int64_t>(pct) - 1) + "%-->" + std::to_string(pct) + "%";
        if (effect.size() > 2)
            if (qm::GameObject* fx = effect[2].get()) w.Instantiate(fx, nullptr);
        FloatMessage();
    }
    // The count is read again because the purchase above may have stored the last piece; after a
    // refused purchase it is unchanged and the button stays.
    if (DecorationCount(homeSet) == count) SetShown(homeSet ? decorationHomeBtn : decorationBtn, false);
}

void HomeBtn::ShowMessage(const std::string& text) {
    if (qm::Text* msg = homeText.get()) msg->text = text;
    FloatMessage();
}

void HomeBtn::FloatMessage() {
    qm::Text* msg = homeText.get();
    if (!msg) return;
    qm::GameObject* g = msg->gameObject();
    g->SetActive(true);
    qm::DOFade(*msg, 0.0f, 2.5f);
    // The callback runs 2.5 seconds later, so it captures the reference and looks the text up
    // again instead of keeping a raw pointer to an object that may be gone.
    qm::Ref<qm::Text> ref = homeText;
    qm::DOLocalMoveY(*g, 600.0f, 2.5f).OnComplete([ref] {
        qm::Text* t = ref.get();
        if (!t) return;
        // Undoes the rise and the fade, so the next message starts opaque at height 500 and climbs
        // to 600 again.
        t->gameObject()->transform().SetLocalPosition({0, 500, 0});
        t->color = qm::Color{1, 1, 1, 1};
        t->gameObject()->SetActive(false);
    });
}
