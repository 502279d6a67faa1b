/*
 * Publishes the component's fields and button handlers to the world's registry, fills the home
 * screen at start, and opens and closes the sign-in and coin offer panels. Awake sets the two
 * static instances and registers; Start then draws prices, balance and bought pieces from stored
 * values. The handlers reach the rest of the game through uses_, which Join fills, so Join has to
 * come before a button is pressed. The coin offer keeps its reason in need_ and needCents_, and
 * ShowNeed turns them into text again when the reason, the balance or the language changes.
 */
#include "home/HomeBtn.h"

#include "ads/RewardRequest.h"
#include "data/AmountText.h"
#include "data/DataManager.h"
#include "data/MoneyMath.h"
#include "data/Prefs.h"
#include "home/SignIn.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "shell/AudioManager.h"
#include "shell/ControllerKit.h"
#include "shell/MainManager.h"

HomeBtn* HomeBtn::Instance = nullptr;

void HomeBtn::Awake() {
    Instance = this;
    Screens::Instance = this;
    auto& r = gameObject()->world().registry();
    // The registry gets this weak reference beside raw field pointers and lambdas that hold this;
    // those are valid only while the component lives.
    auto o = weak_from_this();
    const std::string p = "HomeBtn.";
    r.Add(p + "type", o, &type);
    r.Add(p + "fineness", o, &fineness);
    r.Add(p + "valuation", o, &valuation);
    r.Add(p + "mode", o, &mode);
    r.Add(p + "size", o, &size);
    r.Add(p + "main", o, &main);
    r.Add(p + "home", o, &home);
    r.Add(p + "warehouse", o, &warehouse);
    r.Add(p + "isDie", o, &isDie);
    r.Add(p + "decoration", o, &decoration);
    r.Add(p + "decorationHome", o, &decorationHome);
    r.Add(p + "btn", o, &btn);
    r.Add(p + "decorationBtn", o, &decorationBtn);
    r.Add(p + "decorationHomeBtn", o, &decorationHomeBtn);
    r.Add(p + "sign", o, &sign);
    r.Add(p + "decorationText", o, &decorationText);
    r.Add(p + "decorationHomeText", o, &decorationHomeText);
    r.Add(p + "homeText", o, &homeText);
    r.Add(p + "posArray", o, &posArray);
    r.AddOperation(p + "Set", o, [this] { Set(); });
    r.AddOperation(p + "SetClose", o, [this] { SetClose(); });
    r.AddOperation(p + "WatchAd", o, [this] { WatchAd(); });
    r.AddOperation(p + "WatchAdClose", o, [this] { WatchAdClose(); });
    r.AddOperation(p + "Sign", o, [this] { Sign(); });
    r.AddOperation(p + "SignClose", o, [this] { SignClose(); });
    r.AddOperation(p + "SignGetClose", o, [this] { SignGetClose(); });
    r.AddOperation(p + "Decoration", o, [this] { Decoration(); });
    r.AddOperation(p + "DecorationHome", o, [this] { DecorationHome(); });
    r.AddOperation(p + "Music", o, [this] { Music(); });
    r.AddOperation(p + "Sound", o, [this] { Sound(); });
    r.AddOperation(p + "Shock", o, [this] { Shock(); });
    r.AddOperation(p + "LanguageBtn", o, [this] { LanguageBtn(); });
    r.AddOperation(p + "AddCoin", o, [this] { AddCoin(); });
    RegisterScreens();
}

namespace {
using ControllerKit::Play;
}  // namespace

void HomeBtn::SetClose() {
    Play("click");
    MainManager& mm = uses_->main;
    mm.ClosePanel(mm.setCloseTween);
}

// Clears the reason on opening, so an offer the player opens directly does not show the line of an
// earlier refused purchase.
void HomeBtn::WatchAd() {
    Play("click");
    MainManager& mm = uses_->main;
    mm.OpenPanel(mm.watchAd.get(), mm.watchAdOpenTween);
    need_ = Need::None;
    needCents_ = 0;
    ShowNeed();
}

// The reason is set after WatchAd, because WatchAd resets it to None; the other way round the line
// would stay empty. The amount is the full price, not the shortfall, since ShowNeed compares it
// with the whole balance.
void HomeBtn::WatchAdFor(Need what, int32_t cents) {
    WatchAd();
    need_ = what;
    needCents_ = cents;
    ShowNeed();
}

std::string HomeBtn::NeedText() const {
    // Indexed by the numeric value of Need, so the order here must follow the enum, and a new
    // reason needs its key at the same position. The empty key for None yields no line.
    static const char* const kKeys[] = {"", "need_decoration", "need_seller", "need_robber", "need_room"};
    const char* key = kKeys[static_cast<int>(need_)];
    if (!*key) return "";
    std::string line = engine().localization.Lookup(key);
    const size_t at = line.find("{0}");
    // The 3 is the length of the placeholder. A translation without it is shown unchanged, with no
    // amount.
    if (at != std::string::npos) line.replace(at, 3, "$" + PlainDollar(needCents_));
    return line;
}

void HomeBtn::ShowNeed() {
    if (qm::Text* t = needText.get()) {
        // Once a video has earned enough, the line would only tell the player to do what is done.
        const bool covered = need_ != Need::None && uses_ && uses_->data.ReadCoinData() >= needCents_;
        // A balance equal to the price counts as covered, matching BuyDecoration, which refuses
        // only a smaller one. An empty text also hides the object below.
        t->text = covered ? "" : NeedText();
        t->gameObject()->SetActive(!t->text.empty());
    }
}

void HomeBtn::WatchAdClose() {
    Play("click");
    MainManager& mm = uses_->main;
    mm.ClosePanel(mm.watchAdCloseTween);
}

void HomeBtn::Sign() {
    Play("click");
    MainManager& mm = uses_->main;
    mm.OpenPanel(mm.sign.get(), mm.signOpenTween);
    SignIn& si = uses_->signIn;
    auto show = [](const qm::Ref<qm::GameObject>& g, bool on) {
        if (auto* p = g.get()) p->SetActive(on);
    };
    // Already signed in today: neither claim button is offered, only the mark that it is done.
    if (si.isSameDay) {
        show(si.sixBtn, false);
        show(si.sevenBtn, false);
        show(si.checkedIn, true);
        return;
    }
    // A sign number of 5 still shows sixBtn; 6 is the first that shows sevenBtn instead.
    const bool seventh = si.GetSignNum() > 5;
    show(si.sixBtn, !seventh);
    show(si.sevenBtn, seventh);
    show(si.checkedIn, false);
}

void HomeBtn::SignClose() {
    Play("click");
    MainManager& mm = uses_->main;
    mm.ClosePanel(mm.signCloseTween);
}

void HomeBtn::SignGetClose() {
    Play("click");
    MainManager& mm = uses_->main;
    mm.ClosePanel(mm.signGetCloseTween);
}

// Unlike the panel's other buttons it plays no click.
void HomeBtn::AddCoin() { RewardRequest::Ask(AdType::AddCoin); }

void HomeBtn::OnDestroy() {
    // Compared with this first, so that destroying an older component does not clear the pointer a
    // newer one has set in its Awake.
    if (Instance == this) Instance = nullptr;
    if (Screens::Instance == this) Screens::Instance = nullptr;
}

// The price in cents, from the same constants as DecorationDollars so that the charge and the
// shown price agree. With 3 bought it is 3 * 8000 + 12000 = 36000 cents, shown as 360 dollars.
int32_t HomeBtn::DecorationCents(int32_t n) { return SatAdd(SatMul(n, kDecorationStep * 100), kDecorationBase * 100); }

std::string HomeBtn::DecorationPrice(int32_t n) const { return uses_->main.GetStringByNum(DecorationDollars(n)); }

// The balance is held in cents, so 12345 is displayed as 123.45 dollars. ShowNeed follows because
// the new balance may have reached the amount the offer was opened for.
void HomeBtn::RefreshCoin() {
    MainManager& mm = uses_->main;
    if (auto* t = mm.coinNum.get()) t->text = mm.GetStringByNum(uses_->data.ReadCoinData() * 0.01);
    ShowNeed();
}

void HomeBtn::Start() {
    // Outside the game scene (a test's bare HomeBtn) there is no balance, price or music to show.
    if (!uses_) {
        qm::Log::Error("HomeBtn::Start: no MainManager, DataManager: not in the game scene, nothing shown");
        return;
    }
    if (!musicName.empty()) {
        int r = engine().random.Range(0, static_cast<int>(musicName.size()));
        uses_->audio.PlayMusic(musicName[static_cast<size_t>(r)]);
    }
    if (auto* t = decorationText.get()) t->text = DecorationPrice(DecorationCount(false));
    if (auto* t = decorationHomeText.get()) t->text = DecorationPrice(DecorationCount(true));
    RefreshCoin();
    int32_t bought = DecorationCount(true);
    // Pieces are bought in list order, so the count alone tells which to show: 3 bought means
    // entries 0, 1 and 2. The counter's set is left to RestoreDecoration.
    for (int32_t i = 0; i < bought && static_cast<size_t>(i) < decorationHome.size(); ++i)
        if (auto* g = decorationHome[static_cast<size_t>(i)].get()) g->SetActive(true);
    if (auto* b = decorationHomeBtn.get()) b->SetActive(bought != static_cast<int32_t>(decorationHome.size()));
}
