// The encounter's bonuses that a rewarded video pays for: the special offer, the discount, the double
// offer and the daily bonus. Each button only asks for the video; its reward does the work.
#include "ads/RewardRequest.h"
#include "cash/Money.h"
#include "data/AmountText.h"
#include "data/DataManager.h"
#include "data/Ledger.h"
#include "data/MoneyMath.h"
#include "data/Prefs.h"
#include "encounter/MainBtn.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "shell/ControllerKit.h"
#include "shell/EncounterText.h"
#include "shell/MainManager.h"
#include "shell/Screens.h"
#include "warehouse/WarehouseBtn.h"

using EncounterText::Pick;
using EncounterText::Play;
using EncounterText::SetShown;
using EncounterText::SetText;

namespace {
using ControllerKit::At;
using ControllerKit::Lacks;
using ControllerKit::ShownSelf;
}  // namespace

void MainBtn::RegisterOffers() {
    auto& r = gameObject()->world().registry();
    auto o = weak_from_this();
    const std::string p = "MainBtn.";
    r.AddOperation(p + "Vip", o, [this] { Vip(); });
    r.AddOperation(p + "Discount", o, [this] { Discount(); });
    r.AddOperation(p + "Double", o, [this] { Double(); });
    r.AddOperation(p + "DailyBtn", o, [this] { DailyBtn(); });
    r.AddOperation(p + "CallPolice", o, [this] { CallPolice(); });
    r.AddOperation(p + "Catch", o, [this] { Catch(); });
    r.AddOperation(p + "CatchDouble", o, [this] { CatchDouble(); });
}

void MainBtn::Vip() { RewardRequest::Ask(AdType::Welcome); }
void MainBtn::Discount() { RewardRequest::Ask(AdType::Discount); }
void MainBtn::Double() { RewardRequest::Ask(AdType::Double); }
void MainBtn::DailyBtn() { RewardRequest::Ask(AdType::Daily); }

// A reward only acts on the offer it was asked for: a special-offer guest still without its item.
void MainBtn::VipAd() {
    Screens& hb = uses_->screens;
    if (!AtCounter() || hb.isDie || !deal.Open() || Who() != Guest::SpecialOffer || article) return;
    Play("click");
    Buy();
}

void MainBtn::DiscountAd() {
    Screens& hb = uses_->screens;
    MainManager& mm = uses_->main;
    Money& m = uses_->money;
    // Once per asking price, and only while it is still open to haggling.
    if (!AtCounter() || hb.isDie || !deal.Open() || !ShownSelf(mm.discount)) return;
    Play("click");
    m.finallyMoney = m.finallyMoney / 2;
    SetText(mm.thievesText, PlainDollar(m.finallyMoney));
    SetShown(mm.discount, false);
}

void MainBtn::DoubleAd() {
    Screens& hb = uses_->screens;
    MainManager& mm = uses_->main;
    DataManager& dm = uses_->data;
    Money& m = uses_->money;
    if (!AtCounter() || hb.isDie || !deal.Open() || item != GuestKind::Buyer || !ShownSelf(mm.dou)) return;
    Play("click");
    const int32_t offer = At(dm.giveMoney, articleNum);
    const int32_t doubled = SatMul(offer, 2);
    if (const char* prefix = Pick(uses_->language, "我想买<color=#FF544A>", "I want to buy<color=#FF544A> ",
                                  "أريد شراء<color=#FF544A> "))
        SetText(mm.buyText, std::string(prefix) + EncounterText::TypeName(uses_->data, typeNum) + "</color>\r\n" +
                                PlainDollar(doubled));
    SetShown(mm.dou, false);
    // The buyer pays what the bubble promises and hands over one more offer's worth of cash, so the
    // change due stays what it was.
    m.finallyMoney = doubled;
    m.money = SatAdd(At(dm.collectMoney, articleNum), offer);
}

void MainBtn::DailyBtnAd() {
    MainManager& mm = uses_->main;
    // The bonus is paid once per summary: the first reward closes it.
    if (!mm.isSettlement) return;
    mm.isSettlement = false;
    EncounterText::SpawnEffect(uses_->screens, 0);
    Play("coin");
    Ledger::DailyBonus(mm.profit);
    uses_->screens.RefreshCoin();
    mm.ClosePanel(mm.dailyCloseTween);
    NextGuest();
}
